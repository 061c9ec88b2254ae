// The per-frame update: strike flashes on the sent keyboard, the chord name, the roman
// box and the melody guide, and in Thru the followed chord and its journey points.
#include "engine/harmony/ChordTables.h"
#include "engine/voicing/VoicingTables.h"
#include "tests/plugin/LiveWindow.h"

#include <random>

using namespace zevo::test;

TEST (FrameUpdate, ANewStrikeFlashesFor90msButNeverOnTheFirstFrameOrForStampZero)
{
    LiveWindow live;
    auto& p = live.p;
    p.noteOnStamp[64].store (5000); // struck before the window opened
    live.frame();
    EXPECT_FALSE (LiveWindow::lit (live.window.sentRava, 64)) << "the first frame only copies the stamps";

    // On and off in one block: nothing sounds, the stamp moved.
    p.noteOnStamp[60].store (6000);
    live.frame();
    EXPECT_TRUE (LiveWindow::lit (live.window.sentRava, 60));
    live.advance (89);
    live.frame();
    EXPECT_TRUE (LiveWindow::lit (live.window.sentRava, 60));
    live.advance (1);
    live.frame();
    EXPECT_FALSE (LiveWindow::lit (live.window.sentRava, 60));

    p.noteOnStamp[60].store (0);
    live.frame();
    EXPECT_FALSE (LiveWindow::lit (live.window.sentRava, 60)) << "a stamp of 0 is no strike";

    p.soundingMask[1].store (uint64_t { 1 } << (100 - 64));
    p.inputMask[0].store (uint64_t { 1 } << 40);
    live.frame();
    EXPECT_TRUE (LiveWindow::lit (live.window.sentRava, 100));
    EXPECT_TRUE (LiveWindow::lit (live.window.playedRava, 40));
}

TEST (FrameUpdate, AnAnnouncedChordIsNamedWithItsRomanAndGuide)
{
    LiveWindow live;
    auto& p = live.p;
    auto& w = live.window;
    live.frame();
    EXPECT_TRUE (w.chordName.getText().isEmpty()) << "no chord announced yet";

    p.lastRoot.store (7);
    p.lastQuality.store (0);
    p.lastLabel.store ("V");
    p.chordCount.store (1);
    live.frame();
    const auto name = w.chordName.getText();
    EXPECT_TRUE (name.startsWith ("G")) << name;
    EXPECT_EQ (w.romanBox.text, "V");
    EXPECT_TRUE (w.melodyGuide.hasChord);
    EXPECT_EQ (w.melodyGuide.root, 7);
    EXPECT_EQ (w.melodyGuide.chordName, name);
    EXPECT_FLOAT_EQ (w.melodyGuide.flash, 1.0f);
    const int half = w.getWidth() / 2;
    EXPECT_EQ (w.chordName.getBounds().getX(), half - 128);
    EXPECT_EQ (w.romanBox.getX(), half + 42);
    EXPECT_EQ (w.chordNameBox.getX(), (float) (half - 128));

    // The same chord again: the name and the boxes stay where they are, no new flash.
    w.chordName.setBounds (w.chordName.getBounds().translated (5, 0));
    w.melodyGuide.flash = 0.5f;
    p.chordCount.store (2);
    live.frame();
    EXPECT_EQ (w.chordName.getBounds().getX(), half - 123);
    EXPECT_FLOAT_EQ (w.melodyGuide.flash, 0.5f);
    EXPECT_EQ (w.journey.count, 0) << "outside Thru the tick pushes the journey, not the frame";
}

TEST (FrameUpdate, ThruFollowsTheChordAndFiltersRepeatsWithin150ms)
{
    LiveWindow live;
    auto& p = live.p;
    auto& w = live.window;
    live.frame(); // the first frame: Thru off seen, nothing cleared
    w.journey.push (0, 0, false, juce::Colours::white);
    w.romanBox.text = "IV";

    live.set ("bypass", 1.0f);
    live.frame();
    EXPECT_EQ (w.journey.count, 0) << "entering Thru starts the journey afresh";

    auto announce = [&p] (int root)
    {
        p.thruRoot.store (root);
        p.thruQuality.store (0);
        p.thruKey.store (2);
        p.thruMinor.store (0);
        p.thruPart.store (2);
        p.thruVersion.store (p.thruVersion.load() + 1);
    };
    announce (9);
    live.frame();
    EXPECT_EQ (w.journey.count, 1);
    EXPECT_TRUE (w.romanBox.text.isEmpty()) << "Thru has no roman numeral";
    EXPECT_TRUE (w.chordName.getText().startsWith ("A")) << w.chordName.getText();
    EXPECT_NE (w.lastChordMs, 0);

    live.advance (150);
    announce (9);
    live.frame();
    EXPECT_EQ (w.journey.count, 1) << "the same chord within 150 ms is no new point";
    live.advance (151);
    announce (9);
    live.frame();
    EXPECT_EQ (w.journey.count, 2) << "151 ms after the last announcement it is";
    announce (11);
    live.frame();
    EXPECT_EQ (w.journey.count, 3) << "another chord always is";

    // The key of the followed chord shows on the played keyboard while anything sounds.
    p.thruNote.store (45);
    live.frame();
    EXPECT_FALSE (LiveWindow::lit (w.playedRava, 45));
    p.soundingMask[0].store (uint64_t { 1 } << 50);
    live.frame();
    EXPECT_TRUE (LiveWindow::lit (w.playedRava, 45));
    p.thruNote.store (128);
    live.frame();
    EXPECT_FALSE (LiveWindow::lit (w.playedRava, 45)) << "128 and above name no key";

    live.set ("bypass", 0.0f);
    live.frame();
    EXPECT_EQ (w.journey.count, 0) << "leaving Thru clears it too";
}

TEST (FrameUpdate, AWindowOpenedInThruClearsNothingOnItsFirstFrame)
{
    TolvaneChordsProcessor p;
    p.setPlainParameter ("bypass", 1.0f);
    TolvaneChordsEditor w (p);
    w.journey.push (3, 0, false, juce::Colours::white);
    w.fastUpdate();
    EXPECT_EQ (w.journey.count, 1);
}

// Neo-soul voices some chords as fixed shapes and now and then takes the rootless
// alternative instead: the name over the keys says which one sounds.
TEST (FrameUpdate, TheNameOverTheKeysNamesTheVoicingThatSounds)
{
    LiveWindow live;
    auto& p = live.p;
    auto& w = live.window;
    live.set ("style", 3.0f); // Neo-soul
    live.set ("progression", 0.0f);
    live.set ("graceOn", 0.0f);
    live.set ("liveGrace", 0.0f);
    BlockRunner run (p);
    run.run (512);
    std::mt19937 rng (7);
    int rootless = 0, shapes = 0;
    for (int press = 0; press < 400 && (rootless < 3 || shapes < 3); ++press)
    {
        const int note = 36 + (int) (rng() % 48);
        juce::MidiBuffer on, off;
        on.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        run.run (on, 512);
        for (int spread = 0; spread < 8; ++spread) // every voice has sounded
            run.run (512);
        live.frame();
        const int quality = p.lastQuality.load();
        const int root = p.lastRoot.load();
        const bool alt = p.lastRootless.load() != 0;
        char table[24], general[24];
        tolvane::chordLabel (root, quality, 3, table, 24, p.keyNow.load(), p.minorNow.load() != 0);
        tolvane::chordLabelFrom (root, quality, nullptr, general, 24, p.keyNow.load(), p.minorNow.load() != 0);
        EXPECT_EQ (w.chordName.getText(), juce::String (alt ? general : table)) << "note " << note << " quality " << quality;
        // The rootless alternative sounds the rootless row: the name's root is left to the bass.
        if (alt)
        {
            ++rootless;
            int sounding = 0;
            for (int n = 0; n < 128; ++n)
                if ((p.soundingMask[n >> 6].load() >> (n & 63)) & 1)
                    sounding |= 1 << (n % 12);
            int row = 1 << root;
            for (int iv : tolvane::kRootless[quality < 10 ? quality : 10].intervals)
                row |= 1 << ((root + iv) % 12);
            EXPECT_EQ (sounding | (1 << root), row) << "note " << note;
        }
        else if (std::string (table) != general)
            ++shapes;
        off.addEvent (juce::MidiMessage::noteOff (1, note), 0);
        run.run (off, 512);
    }
    EXPECT_GE (rootless, 3);
    EXPECT_GE (shapes, 3);
}
