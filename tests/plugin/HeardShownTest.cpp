// What the instrument hears is what the window shows: a Song Lab audition lights the
// sent keyboard, names its chord and fills the MIDI log, and moves nothing of the song
// (the journey, the way home, TRY NEXT, the take); in Thru the passed notes are logged
// in and out. The blocks allocate nothing.
#include "tests/plugin/LiveWindow.h"
#include "tests/plugin/ViewSupport.h"
#include "tests/support/MidiCheck.h"
#include "views/ProgressionsPanel.h"

using namespace zevo::test;

namespace
{
int litCount (const ChordKeyboardView& k)
{
    int n = 0;
    for (int note = 0; note < 128; ++note)
        n += LiveWindow::lit (k, note) ? 1 : 0;
    return n;
}

int linesWith (const juce::String& text, const char* part)
{
    int n = 0;
    for (const auto& line : juce::StringArray::fromLines (text))
        n += line.contains (part) ? 1 : 0;
    return n;
}
} // namespace

TEST (HeardShown, AnAuditionIsShownAndLoggedButMovesNothingOfTheSong)
{
    LiveWindow live;
    auto& w = live.window;
    BlockRunner run (live.p, 48000.0, 256);
    run.run (256);
    live.tick();
    w.currentTab = 6;
    w.applyTab();
    auto& panel = w.songLab;
    panel.styleBox.setSelectedId (7, juce::sendNotificationSync); // Pop
    panel.colourBox.setSelectedId (1, juce::sendNotificationSync);
    panel.make (15);
    live.tick();
    const auto tipsBefore = w.tips.getText();
    const int journeyBefore = w.journey.count;
    const auto wayBefore = w.wayHome.steps.size();
    live.p.recArmed = true; // a take records: the audition must stay out of it

    const juce::Point<int> chip ((int) ProgressionsPanel::chipX ((float) panel.getWidth(), 0) + 4,
                                 (int) ProgressionsPanel::rowY (0) + 26);
    panel.mouseDown (mouseEvent (panel, chip));
    for (int b = 0; b < 3; ++b)
    {
        run.run (256);
        EXPECT_EQ (run.lastCounts.total(), 0);
    }
    live.advance (40);
    live.tick();
    live.frame();
    live.advance (200); // past the strike flash: what stays lit is what sounds
    live.frame();

    EXPECT_GE (litCount (w.sentRava), 3) << "the sent keyboard shows the chord";
    EXPECT_EQ (litCount (w.playedRava), 0) << "no key was played";
    ASSERT_NE (panel.currentSong(), nullptr);
    const auto chips = panel.chipsOf (*panel.currentSong(), 0);
    ASSERT_FALSE (chips.empty());
    EXPECT_EQ (w.chordName.getText(), panel.chordName (chips[0])) << "the chord is named as its chip";
    const auto log = w.logView.getText();
    EXPECT_GE (linesWith (log, "OUT on"), 3) << log;
    EXPECT_EQ (linesWith (log, "IN "), 0) << log;

    panel.mouseUp (mouseEvent (panel, { 5, 5 }, {}));
    for (int b = 0; b < 3; ++b)
        run.run (256);
    live.advance (200);
    live.tick();
    live.frame();
    EXPECT_EQ (linesWith (w.logView.getText(), "OUT off"), linesWith (w.logView.getText(), "OUT on"));
    EXPECT_EQ (litCount (w.sentRava), 0) << "released, nothing lit";

    EXPECT_EQ (w.tips.getText(), tipsBefore) << "TRY NEXT does not follow an audition";
    EXPECT_EQ (w.journey.count, journeyBefore);
    EXPECT_EQ (w.wayHome.steps.size(), wayBefore);
    int recorded = 0;
    live.p.recFifo.drain ([&] (const auto&) { ++recorded; });
    EXPECT_EQ (recorded, 0);
}

TEST (HeardShown, ThruLogsEveryPassedNoteInAndOut)
{
    LiveWindow live;
    auto& w = live.window;
    BlockRunner run (live.p, 48000.0, 256);
    live.set ("bypass", 1.0f);
    run.run (256);
    live.tick();

    juce::MidiBuffer in;
    in.addEvent (juce::MidiMessage::noteOn (3, 64, (juce::uint8) 90), 10);
    in.addEvent (juce::MidiMessage::noteOff (3, 64, (juce::uint8) 0), 200);
    run.run (in, 256);
    EXPECT_EQ (run.lastCounts.total(), 0);
    live.tick();
    const auto lines = juce::StringArray::fromLines (w.logView.getText());
    ASSERT_EQ (lines.size(), 5) << w.logView.getText();
    EXPECT_EQ (lines[1], "IN  on  E3   (64)  vel 90");
    EXPECT_EQ (lines[2], "      OUT on  E3   (64)  vel 90  +0.0 ms  ch 3");
    EXPECT_EQ (lines[3], "IN  off E3   (64)");
    EXPECT_EQ (lines[4], "      OUT off E3   (64)          +4.0 ms  ch 3");
}

// Thru plays nothing of its own: an audition that sounds when Thru comes on stops at once,
// and a press made in Thru sounds neither then nor when Thru ends. A player's note on the
// same key keeps sounding until the player lets it go.
TEST (HeardShown, ThruStopsAnAuditionAndPlaysNoneLate)
{
    LiveWindow live;
    auto& p = live.p;
    BlockRunner run (p, 48000.0, 256);
    NotePairing output;
    output.take (run.run (256));

    p.auditionRoot = 0;
    p.auditionQuality = 11;
    p.auditionBass = -1;
    p.auditionPress = p.auditionPress.load() + 1;
    output.take (run.run (256));
    ASSERT_GT (output.stillOn(), 0);
    const int shared = p.auditionNotes[0];

    // The player strikes one of the audition's keys in the first Thru block.
    live.set ("bypass", 1.0f);
    juce::MidiBuffer in;
    in.addEvent (juce::MidiMessage::noteOn (1, shared, (juce::uint8) 70), 5);
    output.take (run.run (in, 256), true);
    EXPECT_EQ (run.lastCounts.total(), 0);
    EXPECT_EQ (output.stillOn(), 1) << "only the player's key sounds";
    EXPECT_TRUE (output.on[0][shared]);

    p.auditionRelease = p.auditionRelease.load() + 1;
    p.auditionPress = p.auditionPress.load() + 1; // pressed again in Thru
    output.take (run.run (256), true);
    EXPECT_EQ (output.stillOn(), 1);
    juce::MidiBuffer off;
    off.addEvent (juce::MidiMessage::noteOff (1, shared, (juce::uint8) 0), 0);
    output.take (run.run (off, 256), true);
    EXPECT_EQ (output.stillOn(), 0);

    live.set ("bypass", 0.0f);
    for (int b = 0; b < 4; ++b)
        output.take (run.run (256));
    EXPECT_EQ (output.stillOn(), 0) << "nothing sounds late";
    EXPECT_EQ (output.strayOffs, 0) << output.firstStray;
    EXPECT_EQ (output.doubleOns, 0);

    live.tick();
    EXPECT_TRUE (live.window.logView.getText().contains ("OUT off")) << "the audition's end is logged";
}
