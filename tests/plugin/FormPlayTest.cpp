/*
 * Plays seeded random keys, form changes and transport jumps through a processor block by block,
 * while a pairing checker takes in all the output. After the random part the held keys are let go
 * and empty blocks run, and only then are the totals judged. The seeds are fixed, so a failing
 * seed can be run again.
 */
#include "processor/ParameterIds.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/support/MidiCheck.h"
#include "tests/support/TestScale.h"

#include <random>
#include <vector>

// Forms, way keys, key changes and the transport under random playing through the
// whole block callback: every note-on is ended by exactly one note-off on its
// channel, and the audio thread never allocates.
using namespace zevo::test;

TEST (FormPlay, RandomPlayingWithFormsAndWaysPairsEveryNote)
{
    // Long, short, repeated and empty forms, with large numbers such as #9999 among them. The pick
    // of 0 to 5 below must match the six entries.
    const char* const forms[] = {
        "I:4 A:8 P:4 B:8 A:8+2 P:4 B:8-3 C:8 B:8+1 B:8+1 O:4",
        "A2:2 S:2@B#999 B4:1+7 O@C",
        "A B A",
        "",
        "S S S O",
        "A:1#5 A:1#9999 B8:64-6",
    };
    for (uint32_t seed : { 11u, 12u, 13u })
    {
        TolvaneChordsProcessor p;
        BlockRunner runner (p, 48000.0, 256);
        // Spreads the seeds over the range 1 to 999: 11 gives 914, 12 gives 997 and 13 gives 81.
        setPlain (p, tolvane::pid::variation, (float) (seed * 83 % 999 + 1));
        setPlain (p, tolvane::pid::cadenceTarget, 0.0f); // Auto (form)
        std::mt19937 random (seed);
        auto pick = [&random] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); };

        NotePairing pairing;
        std::vector<int> held;
        int64_t allocations = 0;
        const int blocks = scaled (12000);
        for (int b = 0; b < blocks; ++b)
        {
            if (pick (0, 399) == 0)
                p.setForm (forms[pick (0, 5)]);
            if (pick (0, 599) == 0)
                p.formRestartRequest.store (true);
            if (pick (0, 299) == 0)
                setPlain (p, tolvane::pid::cadenceLen, (float) pick (0, 7));
            if (pick (0, 299) == 0)
                setPlain (p, tolvane::pid::cadenceEnding, (float) pick (0, 6));
            if (pick (0, 399) == 0)
                setPlain (p, tolvane::pid::cadenceTarget, (float) pick (0, 4));
            if (pick (0, 499) == 0)
                setPlain (p, tolvane::pid::variation, (float) pick (1, 999));
            // The transport starts, stops and jumps back and forth.
            if (pick (0, 199) == 0)
                runner.playHead.playing = ! runner.playHead.playing;
            // A playing block moves on by 0.01 beats; about one in a hundred jumps up to 64 beats
            // either way, which can take the position below zero.
            if (runner.playHead.playing)
                runner.playHead.ppq += pick (0, 99) == 0 ? pick (-64, 64) : 0.01;

            juce::MidiBuffer in;
            const int events = pick (0, 2);
            for (int e = 0; e < events; ++e)
            {
                const int offset = pick (0, 255);
                if (held.empty() || pick (0, 1) == 0)
                {
                    // Way keys often, part octaves, key changes.
                    const int kind = pick (0, 9);
                    // Kinds 0 to 3 give note 25 or 27, kinds 4 to 7 a note from 36 to 83, and 8
                    // and 9 one from 84 to 95.
                    const int note = kind < 4 ? (kind % 2 == 0 ? 25 : 27) : kind < 8 ? pick (36, 83) : pick (84, 95);
                    in.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) pick (1, 127)), offset);
                    // A note struck twice is listed twice, so it also gets two note-offs.
                    held.push_back (note);
                }
                else
                {
                    const size_t i = (size_t) pick (0, (int) held.size() - 1);
                    in.addEvent (juce::MidiMessage::noteOff (1, held[i]), offset);
                    held.erase (held.begin() + (long) i);
                }
            }
            pairing.take (runner.run (in, 256));
            allocations += runner.lastCounts.total();
        }
        juce::MidiBuffer last;
        for (int note : held)
            last.addEvent (juce::MidiMessage::noteOff (1, note), 0);
        pairing.take (runner.run (last, 256));
        // 400 blocks of 256 samples are about 2.1 seconds at 48 kHz, time for notes still sounding
        // to end.
        for (int b = 0; b < 400; ++b)
            pairing.take (runner.run (256));

        EXPECT_EQ (pairing.doubleOns, 0) << seed;
        EXPECT_EQ (pairing.strayOffs, 0) << seed << ": " << pairing.firstStray;
        EXPECT_EQ (pairing.stillOn(), 0) << seed;
        EXPECT_EQ (allocations, 0) << seed;
        // Without this, a run that played nothing would pass the checks above.
        EXPECT_GT (p.engine.wayArrivals + p.chordCount.load(), 100) << seed;
    }
}
