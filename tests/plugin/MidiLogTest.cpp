// The MIDI log: one line per event in and out, the delay after the last key press,
// the 300-line cap and the header of what sounds.
#include "tests/plugin/LiveWindow.h"

using namespace zevo::test;
using Window = TolvaneChordsEditor;

namespace
{
tolvane::LogEvent event (char kind, int note, int velocity, int channel, int64_t time)
{
    return { kind, (uint8_t) note, (uint8_t) velocity, (uint8_t) channel, time };
}
} // namespace

TEST (MidiLog, LinesNameTheNoteAndTheDelay)
{
    struct Case
    {
        tolvane::LogEvent e;
        int64_t lastIn;
        const char* line;
    };
    // The octave is note / 12 - 2 in whole numbers: 60 gives 5 - 2 = 3, 13 gives 1 - 2 = -1. The
    // delay is time - lastIn over the sample rate, (5600 - 5000) / 48000 s = 12.5 ms. With lastIn
    // at -1 there is no key press to measure from and the line shows +0.0 ms.
    const Case cases[] = {
        { event ('I', 60, 100, 1, 5000), -1, "IN  on  C3   (60)  vel 100" },
        { event ('i', 61, 0, 1, 5000), -1, "IN  off C#3  (61)" },
        { event ('o', 60, 0, 2, 9000), -1, "      OUT off C3   (60)          +0.0 ms  ch 2" },
        { event ('O', 60, 90, 1, 5600), 5000, "      OUT on  C3   (60)  vel 90  +12.5 ms  ch 1" },
        { event ('O', 0, 1, 1, 5000), 5000, "      OUT on  C-2  (0)  vel 1  +0.0 ms  ch 1" },
        { event ('O', 127, 127, 16, 5000), 5000, "      OUT on  G8   (127)  vel 127  +0.0 ms  ch 16" },
        { event ('i', 13, 0, 1, 0), -1, "IN  off C#-1 (13)" },
        { event ('i', 23, 0, 1, 0), -1, "IN  off B-1  (23)" },
        { event ('i', 24, 0, 1, 0), -1, "IN  off C0   (24)" },
    };
    for (const auto& c : cases)
    {
        // logLine takes lastIn by reference and may write it, so each case works on a copy of its
        // own.
        int64_t lastIn = c.lastIn;
        EXPECT_EQ (Window::logLine (c.e, lastIn, 48000.0), c.line);
    }

    int64_t lastIn = -1;
    Window::logLine (event ('I', 60, 100, 1, 777), lastIn, 48000.0);
    EXPECT_EQ (lastIn, 777);
    Window::logLine (event ('O', 60, 100, 1, 999), lastIn, 48000.0);
    EXPECT_EQ (lastIn, 777) << "only an incoming note-on starts the delay";
}

TEST (MidiLog, TheTickDrainsTheRingIntoAtMost300LinesUnderTheHeader)
{
    LiveWindow live;
    auto& w = live.window;
    // A hidden log keeps its lines and shows them when it opens.
    live.p.logFifo.push (event ('I', 62, 90, 1, 100));
    live.tick();
    EXPECT_EQ (w.logLines.size(), 1);
    EXPECT_TRUE (w.logView.getText().isEmpty());
    w.logButton.setToggleState (true, juce::dontSendNotification);
    w.onLogToggle();
    ASSERT_TRUE (w.logView.isVisible());
    EXPECT_EQ (w.logView.getText(), "Sounding now: 0 notes\nIN  on  D3   (62)  vel 90");
    w.onClearLog();
    live.tick();
    EXPECT_TRUE (w.logView.getText().isEmpty()) << "no event, no text";

    // Three bits set make the header say 3 notes although the log gets one note in and one out:
    // the count comes from the mask, not from the lines.
    live.p.soundingMask[0].store ((uint64_t) 0b111);
    live.p.logFifo.push (event ('I', 60, 100, 1, 48000));
    live.p.logFifo.push (event ('O', 60, 80, 1, 48600));
    live.tick();
    EXPECT_EQ (w.logView.getText(),
               "Sounding now: 3 notes\nIN  on  C3   (60)  vel 100\n      OUT on  C3   (60)  vel 80  +12.5 ms  ch 1");
    EXPECT_EQ (live.p.logFifo.ready(), 0) << "the tick frees what it read";

    // More than the ring holds at once, over several ticks: the oldest lines go.
    for (int round = 0; round < 4; ++round)
    {
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE (live.p.logFifo.push (event ('i', 40 + round, 0, 1, round * 100 + i)));
        live.tick();
    }
    EXPECT_EQ (w.logLines.size(), 300);
    EXPECT_EQ (w.logLines[0], "IN  off F1   (41)") << "the first round's lines dropped out";
    live.p.soundingMask[0].store (0);
    // The top bit of the second word: a count that left that word out would say 0.
    live.p.soundingMask[1].store (uint64_t { 1 } << 63);
    live.p.logFifo.push (event ('i', 5, 0, 1, 0));
    live.tick();
    EXPECT_TRUE (w.logView.getText().startsWith ("Sounding now: 1 notes\n")) << "the header counts what sounds now";
    EXPECT_EQ (w.logLines.size(), 300);
}

TEST (MidiLog, TheRingKeepsTheSlotsTheTickReadsUntilItsEnd)
{
    // Four slots hold three unread items: 1, 2 and 3 go in and 4 is refused. peek hands items over
    // without freeing them; release (2) makes the room that lets 4 in.
    tolvane::EventRing<int, 4> ring;
    ring.push (1);
    ring.push (2);
    int seen = 0;
    EXPECT_EQ (ring.peek ([&] (int v) { seen += v; }), 2);
    EXPECT_EQ (seen, 3);
    EXPECT_TRUE (ring.push (3));
    EXPECT_FALSE (ring.push (4)) << "read but not yet freed: the writer cannot take the slots";
    ring.release (2);
    EXPECT_TRUE (ring.push (4));
    std::vector<int> rest;
    ring.peek ([&] (int v) { rest.push_back (v); });
    EXPECT_EQ (rest, (std::vector<int> { 3, 4 })) << "wraps past the end";
}
