/*
 * Feeds takes through the export and has independent readers confirm the files. One test draws
 * random takes and valid settings from a seeded generator, the other pairs awkward takes with
 * settings outside their ranges. Each add() writes a file and compares it through JUCE at once,
 * and a single check() at the end runs the outside readers over the whole folder. Names must
 * therefore be unique within one oracle, or a later file would replace an earlier one.
 */
#include "tests/core/ExportOracle.h"
#include "tests/core/TakeFixture.h"
#include "tests/support/TestScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace tolvane;
using namespace zevo::test;

namespace
{
using M = juce::MidiMessage;

// A take as the recorder might bring it: chords with their spread, live graces
// leading in, a bass, the pedal and the wheel, now and then a key never released,
// a repeated key, another channel.
juce::MidiMessageSequence randomTake (std::mt19937& rng, int notes)
{
    // Each call draws from the shared generator, so adding, removing or reordering a draw changes
    // everything that follows it for the same seed.
    auto chance = [&rng] (int percent) { return (int) (rng() % 100) < percent; };
    auto uniform = [&rng] (double a, double b) { return std::uniform_real_distribution<double> (a, b) (rng); };
    juce::MidiMessageSequence take;
    double t = uniform (0.0, 8.0);
    int made = 0;
    // Counts graces too, but not the repeated note-ons. The checks on made inside keep the total
    // from passing the number asked for.
    while (made < notes)
    {
        const int channel = chance (90) ? 1 : 1 + (int) (rng() % 16);
        const double length = chance (20) ? uniform (0.05, 0.3) : uniform (0.3, 4.0);
        const int root = 36 + (int) (rng() % 24);
        const int size = 1 + (int) (rng() % 5);
        for (int k = 0; k < size && made < notes; ++k, ++made)
        {
            const int pitch = k == 0 ? root : root + 12 + (int) (rng() % 20);
            // The spread grows with the place in the chord, and the fifth note may come up to 0.24
            // beats late.
            const double start = t + uniform (0.0, 0.06) * k;
            const int velocity = 1 + (int) (rng() % 127);
            take.addEvent (M::noteOn (channel, pitch, (juce::uint8) velocity).withTimeStamp (start));
            if (chance (3))
                take.addEvent (M::noteOn (channel, pitch, (juce::uint8) velocity).withTimeStamp (start + uniform (0.0, 0.03)));
            // About two notes in a hundred get no note-off. The reader still insists on an end for
            // every note-on in the file, so the export has to supply one.
            if (! chance (2))
                take.addEvent (M::noteOff (channel, pitch).withTimeStamp (start + length));
            if (k == 1 && chance (30) && made + 1 < notes)
            {
                // A live grace a semitone below, ending as its note starts.
                take.addEvent (M::noteOn (channel, pitch - 1, (juce::uint8) velocity).withTimeStamp (start - 0.08));
                take.addEvent (M::noteOff (channel, pitch - 1).withTimeStamp (start + 0.005));
                ++made;
            }
        }
        // The pedal may fall up to a tenth of a beat before the chord, even before the take's
        // first note.
        if (chance (25))
            take.addEvent (M::controllerEvent (1, 64, chance (50) ? 127 : 0).withTimeStamp (t + uniform (-0.1, 0.1)));
        if (chance (10))
            take.addEvent (M::controllerEvent (1, 1, (int) (rng() % 128)).withTimeStamp (t));
        // Half the steps stay near a grid of half beats, with up to 0.07 of drift, and the others
        // are free, so swing and grace handling meet both kinds of timing.
        t += chance (50) ? 0.5 * (1 + (int) (rng() % 4)) + uniform (-0.07, 0.07) : uniform (0.05, 2.0);
    }
    return take;
}

ExportSettings randomSettings (std::mt19937& rng)
{
    ExportSettings s;
    s.graceBeat = rng() % 2 == 0;
    s.liveGrace = (int) (rng() % 4);
    s.graceLands = (int) (rng() % 2);
    s.swingGrid = (int) (rng() % 3);
    // Gives 50 to 75 percent in steps of a half. Values outside that are left to the second test.
    s.swingPct = 50.0 + 0.5 * (rng() % 51);
    s.graceOn = rng() % 2 == 0;
    s.graceAmount = (int) (rng() % 4);
    s.bpm = 40.0 + (rng() % 200);
    return s;
}
} // namespace

TEST (ExportOracle, SeededRandomTakesWithEverySetting)
{
    ExportOracle oracle;
    std::mt19937 rng (2205);
    const int runs = scaled (200);
    for (int run = 0; run < runs; ++run)
    {
        // At least one note, because add() returns false for an empty take and the assertion would
        // stop the test.
        const int notes = 1 + (int) (rng() % 2000);
        const auto take = randomTake (rng, notes);
        const auto s = randomSettings (rng);
        ASSERT_TRUE (oracle.add ("random-" + juce::String (run), take, s)) << "run " << run;
    }
    EXPECT_EQ (oracle.check(), "");
}

TEST (ExportOracle, BadTakesAndSettingsStillGiveFilesTheReadersAccept)
{
    ExportOracle oracle;
    std::mt19937 rng (99);
    struct Take
    {
        const char* name;
        juce::MidiMessageSequence take;
    };
    std::vector<Take> takes;
    {
        juce::MidiMessageSequence onsOnly, offsOnly, channels, equal, huge, flood;
        for (int i = 0; i < 64; ++i)
        {
            onsOnly.addEvent (M::noteOn (1, 40 + i % 30, (juce::uint8) 90).withTimeStamp (i * 0.07));
            // No note ever starts here, yet add() must still write a file, with an empty list of
            // notes beside it.
            offsOnly.addEvent (M::noteOff (1 + i % 16, 40 + i % 30).withTimeStamp (i * 0.07));
        }
        for (int ch = 1; ch <= 16; ++ch)
            for (int k = 0; k < 4; ++k)
            {
                // The channels reuse the same four pitches and overlap in time, so note-offs have
                // to be paired by channel as well as by pitch. The velocity, 7 to 112, tells which
                // channel a note came from.
                channels.addEvent (M::noteOn (ch, 48 + k * 4, (juce::uint8) (ch * 7)).withTimeStamp (ch * 0.25));
                channels.addEvent (M::noteOff (ch, 48 + k * 4).withTimeStamp (ch * 0.25 + 2.0));
            }
        for (int i = 0; i < 1000; ++i)
        {
            const int pitch = 30 + (int) (rng() % 70);
            equal.addEvent (M::noteOn (1 + (int) (rng() % 3), pitch, (juce::uint8) (1 + rng() % 127)).withTimeStamp (1.0));
            // The note-off may land on another channel or at the very time of the note-on, which
            // gives unmatched offs and notes without length.
            equal.addEvent (M::noteOff (1 + (int) (rng() % 3), pitch).withTimeStamp (rng() % 2 ? 1.0 : 2.0));
        }
        for (int i = 0; i < 50000; ++i)
        {
            const double at = i * 0.013;
            const int pitch = 36 + (int) (rng() % 60);
            huge.addEvent (M::noteOn (1, pitch, (juce::uint8) 80).withTimeStamp (at));
            huge.addEvent (M::noteOff (1, pitch).withTimeStamp (at + 0.02 + (rng() % 100) * 0.01));
        }
        flood = takeOf ({ note (0.5, 1.5, 60), note (0.5, 1.5, 64), note (2, 3, 62) });
        // Twenty thousand controller events within four beats, around just three notes; about a
        // quarter of them are pedal events.
        for (int i = 0; i < 20000; ++i)
            flood.addEvent (M::controllerEvent (1, (int) (rng() % 4) == 0 ? 64 : 1, (int) (rng() % 128)).withTimeStamp (i * 0.0002));
        takes = { { "note-ons-only", onsOnly }, { "note-offs-only", offsOnly }, { "sixteen-channels", channels },
                  { "equal-times", equal }, { "hundred-thousand-events", huge }, { "controller-flood", flood } };
    }

    // Settings past the ends of what randomSettings draws: swing below 50 and above 75, a grid of
    // 5, grace amounts of -2 and 7, and tempos that are zero, negative, huge, infinite or not a
    // number.
    ExportSettings ends[6];
    ends[0].swingGrid = 1, ends[0].swingPct = 30.0;
    ends[1].swingGrid = 2, ends[1].swingPct = 120.0, ends[1].bpm = 0.0;
    ends[2].swingGrid = 1, ends[2].swingPct = std::numeric_limits<double>::quiet_NaN(), ends[2].bpm = std::numeric_limits<double>::quiet_NaN();
    ends[3].liveGrace = 0, ends[3].graceAmount = 7, ends[3].bpm = 1000.0;
    ends[4].liveGrace = 0, ends[4].graceAmount = -2, ends[4].bpm = -50.0, ends[4].swingGrid = 5;
    ends[5].liveGrace = 0, ends[5].graceAmount = 3, ends[5].bpm = std::numeric_limits<double>::infinity(), ends[5].swingGrid = 2;

    // Six takes by six settings; the index in the name keeps the 36 files apart.
    for (const auto& t : takes)
        for (int k = 0; k < 6; ++k)
            EXPECT_TRUE (oracle.add (juce::String (t.name) + "-" + juce::String (k), t.take, ends[k])) << t.name << " " << k;

    // A tempo of 0 or below would put added graces after their notes: none does.
    const auto chords = takeOf ({ note (1, 2, 60), note (1, 2, 64), note (3, 4, 62), note (3, 4, 67) });
    for (double bpm : { 0.0, -120.0, std::numeric_limits<double>::quiet_NaN() })
    {
        ExportSettings s;
        s.liveGrace = 0;
        s.graceAmount = 3;
        s.bpm = bpm;
        const auto e = exportTake (chords, s);
        // The four played notes plus one added grace per chord, a semitone below its upper note:
        // 63 under 64 and 66 under 67.
        ASSERT_EQ (e.notes.size(), 6u) << bpm;
        for (const auto& n : e.notes)
            if (n.pitch == 63 || n.pitch == 66)
            {
                // A grace length divided by such a tempo would be infinite, negative or not a
                // number, and this comparison fails for each of those results that puts the end at
                // or before the start.
                EXPECT_LT (n.start, n.end) << bpm;
            }
    }
    EXPECT_EQ (oracle.check(), "");
}
