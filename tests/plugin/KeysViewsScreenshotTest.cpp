// A picture of the melody guide and both keyboards with a chord sounding, as the PLAY tab
// will show them, in English and in Japanese (the test translation), for people to look
// at: keys-views-en.png and keys-views-ja.png (and -keys.png, the chord keys enlarged) in $ZEVO_SCREENSHOT_DIR, else build/screenshots.
#include "editor/PluginEditor.h"
#include "engine/harmony/KeySlots.h"
#include "shell/Colours.h"
#include "tests/plugin/FrameStandIn.h"
#include "tests/plugin/KeyboardPixels.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/plugin/TranslationFixture.h"

using namespace zevo::test;

namespace
{
// The window's background and glass panel behind the views, at their layout positions.
struct Stage : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (colours::bg);
        g.setColour (colours::glass);
        g.fillRoundedRectangle (getLocalBounds().toFloat().reduced (8.0f), 10.0f);
    }
};

// A part octave's stars from its song: weight 2 a star, weight 1 a small star.
void songMarks (ChordKeyboardView& keys, int octave, const tolvane::Progression* song)
{
    if (song == nullptr)
        return;
    const int count = tolvane::clampedChordCount (*song);
    keys.partCount[octave] = count;
    keys.mainMask[octave] = keys.songMask[octave] = 0;
    for (int e = 0; e < count; ++e)
    {
        const auto bit = (uint16_t) (1 << tolvane::keyForProgIndex (e));
        if (song->chords[e].weight == 2)
            keys.mainMask[octave] |= bit;
        else if (song->chords[e].weight == 1)
            keys.songMask[octave] |= bit;
    }
}

juce::Image shoot (int language, const char* table, const char* file)
{
    TranslationScope scope (language, table);
    TolvaneChordsProcessor p;
    TolvaneChordsEditor window (p);
    BlockRunner runner (p, 48000.0, 256);
    FrameStandIn frame;

    juce::MidiBuffer press;
    press.addEvent (juce::MidiMessage::noteOn (1, 40, (juce::uint8) 100), 0); // E1, a verse chord
    runner.run (press, 256);
    for (int i = 0; i < 30; ++i)
        runner.run (256);
    frame.update (p);

    // What the window's tick will write: keyswitches, the songs' stars, the next chords.
    auto& keys = frame.played;
    keys.keyswitchesOn = true;
    keys.keyswitchActive = (1 << 9) | (1 << 2); // A0 mid register, D0 bass both
    keys.keyswitchDisabled = 0;
    songMarks (keys, 0, p.songRecord ((int) plainValue (p, "progression")));
    songMarks (keys, 2, p.songRecord (p.chorusIndex()));
    window.updateSuggestions (tolvane::pitchClass (p.lastRoot.load() - p.keyNow.load()), p.lastQuality.load());
    keys.bestMask = window.bestMask;
    keys.otherMask = window.otherMask;
    keys.describe = [&window] (int note) { return window.describeKey (note); };

    Stage stage;
    stage.setSize (940, 400);
    stage.addAndMakeVisible (frame.guide);
    stage.addAndMakeVisible (frame.played);
    stage.addAndMakeVisible (frame.sent);
    frame.guide.setTopLeftPosition (38, 20);
    frame.played.setTopLeftPosition (94, 154);
    frame.sent.setTopLeftPosition (16, 282);
    const auto image = stage.createComponentSnapshot (stage.getLocalBounds(), true, 1.0f);

    const char* env = std::getenv ("ZEVO_SCREENSHOT_DIR");
    const juce::File folder (env != nullptr && *env != 0 ? juce::String (env) : juce::String (ZEVO_SCREENSHOT_FALLBACK));
    folder.createDirectory();
    auto save = [&] (const juce::Image& picture, const juce::String& name)
    {
        const auto out = folder.getChildFile (name);
        out.deleteFile();
        juce::FileOutputStream stream (out);
        juce::PNGImageFormat png;
        EXPECT_TRUE (stream.openedOk() && png.writeImageToStream (picture, stream));
        return out;
    };
    const auto out = save (image, file);
    // The chord-key keyboard twice as large, to see its marks.
    const auto zoom = image.getClippedImage ({ 90, 150, 420, 100 });
    save (zoom.rescaled (840, 200, juce::Graphics::lowResamplingQuality), juce::String (file).replace (".png", "-keys.png"));
    std::cout << "[ picture  ] " << out.getFullPathName() << "  " << frame.guide.chordName << std::endl;

    // The played key lit, the guide coloured.
    EXPECT_EQ (litKeys (frame.played), std::set<int> { 40 });
    EXPECT_TRUE (frame.guide.hasChord);
    stage.removeAllChildren();
    return image;
}
} // namespace

TEST (KeysViewsScreenshot, BothViewsWithAChordInEnglishAndJapanese)
{
    const auto english = shoot (1, "language: English\n", "keys-views-en.png");
    const auto japanese = shoot (4, japaneseKeysTable, "keys-views-ja.png");
    ASSERT_EQ (english.getBounds(), japanese.getBounds());
    // The same chord: the keys alike; the words differ (the header, the legend, the zones).
    auto differing = [&] (juce::Rectangle<int> area)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += english.getPixelAt (x, y) == japanese.getPixelAt (x, y) ? 0 : 1;
        return n;
    };
    EXPECT_GT (differing ({ 38, 20, 170, 60 }), 50);   // SCALE and the help line
    EXPECT_GT (differing ({ 790, 30, 120, 100 }), 50); // the legend
    EXPECT_EQ (differing ({ 16, 290, 908, 70 }), 0);   // the full keyboard's keys above its C labels
}
