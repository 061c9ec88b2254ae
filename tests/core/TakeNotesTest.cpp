/*
 * Feeds short hand-built takes to takeNotes and checks both of its results: the notes it returns
 * and the cleaned sequence it writes into its second argument. The first test runs a table of
 * takes and compares the notes field by field. The second turns the cleaned sequence into text
 * lines, so that one comparison covers times, order and bytes. The third gives it releases without
 * a note and a key number out of range.
 */
#include "songs/TakeNotes.h"
#include "tests/core/TakeFixture.h"

#include <gtest/gtest.h>

using namespace tolvane;
using namespace zevo::test;

namespace
{
using M = juce::MidiMessage;

// addEvent sorts each message in by its time stamp, after those of equal time, so a list may be
// written out of order.
juce::MidiMessageSequence events (std::initializer_list<M> messages)
{
    juce::MidiMessageSequence s;
    for (const auto& m : messages)
        s.addEvent (m);
    return s;
}

M at (M m, double t) { return m.withTimeStamp (t); }

// One line per event: the time to six places, then the raw bytes in decimal. A note-on of key 40,
// velocity 99, on channel 1 at 0.5 reads "0.500000: 144 40 99".
std::vector<std::string> lines (const juce::MidiMessageSequence& s)
{
    std::vector<std::string> out;
    for (const auto* e : s)
    {
        std::string line = juce::String (e->message.getTimeStamp(), 6).toStdString() + ":";
        for (int i = 0; i < e->message.getRawDataSize(); ++i)
            line += " " + std::to_string (e->message.getRawData()[i]);
        out.push_back (line);
    }
    return out;
}

struct NoteCase
{
    const char* what;
    juce::MidiMessageSequence take;
    std::vector<TakeNote> notes; // start, end, pitch, velocity, channel
};
} // namespace

TEST (TakeNotes, CleansPairsAndClosesNotes)
{
    // The first two cases stand on either side of the repeat window: 0.01 beat is inside it,
    // 0.015625 outside. Where a key is never released, the end is counted from the last event of
    // whatever kind: the controller at 2.5 gives 3.5, and the release of key 64 at 2.0 ends key 67
    // at 3.0.
    const NoteCase cases[] = {
        { "a note-on 0.01 beat after another of the key is a repeat",
          events ({ at (M::noteOn (1, 60, (juce::uint8) 90), 0.0), at (M::noteOn (1, 60, (juce::uint8) 80), 0.01),
                    at (M::noteOff (1, 60), 1.0) }),
          { note (0.0, 1.0, 60, 90) } },
        { "1/64 beat after, both stay and the second ends the first",
          events ({ at (M::noteOn (1, 60, (juce::uint8) 90), 0.0), at (M::noteOn (1, 60, (juce::uint8) 80), 0.015625),
                    at (M::noteOff (1, 60), 1.0) }),
          { note (0.0, 0.015625, 60, 90), note (0.015625, 1.0, 60, 80) } },
        { "the same key on another channel is no repeat",
          events ({ at (M::noteOn (1, 60, (juce::uint8) 90), 0.0), at (M::noteOn (2, 60, (juce::uint8) 80), 0.005),
                    at (M::noteOff (1, 60), 1.0), at (M::noteOff (2, 60), 1.0) }),
          { note (0.0, 1.0, 60, 90, 1), note (0.005, 1.0, 60, 80, 2) } },
        { "a key never released ends a beat after the take's last event",
          events ({ at (M::noteOn (3, 50, (juce::uint8) 70), 1.0), at (M::controllerEvent (1, 64, 0), 2.5) }),
          { note (1.0, 3.5, 50, 70, 3) } },
        { "a second note-on before the release ends the first at its start",
          events ({ at (M::noteOn (1, 62, (juce::uint8) 70), 0.0), at (M::noteOn (1, 62, (juce::uint8) 71), 0.5),
                    at (M::noteOff (1, 62), 2.0) }),
          { note (0.0, 0.5, 62, 70), note (0.5, 2.0, 62, 71) } },
        { "events come in time order, equal times as they were",
          events ({ at (M::noteOff (1, 64), 2.0), at (M::noteOn (1, 64, (juce::uint8) 60), 1.0), at (M::noteOn (1, 67, (juce::uint8) 61), 1.0) }),
          { note (1.0, 2.0, 64, 60), note (1.0, 3.0, 67, 61) } },
        { "an empty take", {}, {} },
    };
    for (const auto& c : cases)
    {
        juce::MidiMessageSequence cleaned;
        const auto got = takeNotes (c.take, cleaned);
        // The loop below indexes both lists by got's size, so a wrong size has to stop the test
        // here.
        ASSERT_EQ (got.size(), c.notes.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i)
        {
            EXPECT_DOUBLE_EQ (got[i].start, c.notes[i].start) << c.what << " #" << i;
            EXPECT_DOUBLE_EQ (got[i].end, c.notes[i].end) << c.what << " #" << i;
            EXPECT_EQ (got[i].pitch, c.notes[i].pitch) << c.what;
            EXPECT_EQ (got[i].velocity, c.notes[i].velocity) << c.what;
            EXPECT_EQ (got[i].channel, c.notes[i].channel) << c.what;
        }
    }
}

TEST (TakeNotes, TheCleanedSequenceKeepsWhatIsNoRepeat)
{
    // Controllers repeat only with their value; other events pass untouched, however
    // close; the hanging key gets its release a beat after the last event.
    const auto take = events ({ at (M::controllerEvent (1, 64, 127), 0.0), at (M::controllerEvent (1, 64, 127), 0.01),
                                at (M::controllerEvent (1, 64, 0), 0.012), at (M::controllerEvent (1, 64, 127), 0.03),
                                at (M::pitchWheel (1, 9000), 0.02), at (M::pitchWheel (1, 9000), 0.021),
                                at (M::programChange (2, 5), 0.021), at (M::noteOn (1, 40, (juce::uint8) 99), 0.5) });
    juce::MidiMessageSequence cleaned;
    const auto notes = takeNotes (take, cleaned);
    // Only the second 127, at 0.01, is gone; the one at 0.03 has a 0 before it and stays. Pitch
    // wheel 9000 is 70 * 128 + 40, sent low byte first, and 193 is a program change on channel 2.
    // The last line is the added release, at 0.5 + 1.
    EXPECT_EQ (lines (cleaned), (std::vector<std::string> { "0.000000: 176 64 127", "0.012000: 176 64 0",
                                                            "0.020000: 224 40 70", "0.021000: 224 40 70",
                                                            "0.021000: 193 5", "0.030000: 176 64 127",
                                                            "0.500000: 144 40 99", "1.500000: 128 40 0" }));
    ASSERT_EQ (notes.size(), 1u);
    // The cleaned sequence is paired as it gives the notes.
    const auto* on = cleaned.getEventPointer (6);
    ASSERT_NE (on->noteOffObject, nullptr);
    EXPECT_DOUBLE_EQ (on->noteOffObject->message.getTimeStamp(), 1.5);
    // The take itself is left as it was.
    EXPECT_EQ (take.getNumEvents(), 8);
}

TEST (TakeNotes, ReleasesWithoutNotesAndDamagedBytesGiveNoNotesAndNoCrash)
{
    juce::MidiMessageSequence take;
    for (int i = 0; i < 16; ++i)
        take.addEvent (M::noteOff (i + 1, 60).withTimeStamp (i * 0.1));
    // Bytes no recorder writes (a damaged take file): a key number above 127.
    take.addEvent (M ((uint8_t) 0x95, (uint8_t) 200, (uint8_t) 50, 3.0));
    juce::MidiMessageSequence cleaned;
    const auto notes = takeNotes (take, cleaned);
    // The 16 releases, one on each channel, give no note. 0x95 is a note-on for channel 6; its
    // time of 3.0 is the last in the take, so the note ends at 4.0.
    ASSERT_EQ (notes.size(), 1u);
    EXPECT_EQ (notes[0].channel, 6);
    EXPECT_DOUBLE_EQ (notes[0].end, 4.0);
}
