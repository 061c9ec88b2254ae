#include "processor/ParameterIds.h"
#include "tests/plugin/ProcessorFixture.h"

#include <cmath>
#include <map>
#include <vector>

// The arpeggio's first step through the whole block callback, the host playing:
// a key on a grid line, or a little before it, strikes that line's step at the key.
using namespace zevo::test;

TEST (ArpStartPlay, TheFirstStepSoundsAtTheKeyAndTheNextOnItsLine)
{
    struct Case
    {
        const char* what;
        int pattern, rate; // the parameters' choice indexes
        double bpm, lineBeat, earlyMs;
        int atKey;         // note-ons at the key at least: the bass and the step's notes
        double nextBeat;   // the next step that strikes
    };
    const Case cases[] = {
        { "Pop 8ths 1/16 at 174, on beat 10.5", 10, 2, 174.0, 10.5, 0.0, 3, 11.0 },
        { "Pop 8ths 1/16 at 120, 20 ms early", 10, 2, 120.0, 8.0, 20.0, 3, 8.5 },
        { "Up 1/8T at 120, on beat 4", 0, 1, 120.0, 4.0, 0.0, 2, 4.0 + 1.0 / 3.0 },
        { "Gospel pulse 1/16 at 90, 30 ms early", 12, 2, 90.0, 4.0, 30.0, 3, 4.75 },
        { "Up 1/16T at 60, 1 sample early", 0, 3, 60.0, 9.0, 1000.0 / 48000.0, 2, 9.0 + 1.0 / 6.0 },
    };
    for (const auto& c : cases)
    {
        TolvaneChordsProcessor p;
        BlockRunner runner (p, 48000.0, 256);
        setPlain (p, tolvane::pid::arpOn, 1.0f);
        setPlain (p, tolvane::pid::arpSync, 1.0f);
        setPlain (p, tolvane::pid::arpPattern, (float) c.pattern);
        setPlain (p, tolvane::pid::arpRate, (float) c.rate);
        setPlain (p, tolvane::pid::swingPct, 50.0f);
        setPlain (p, tolvane::pid::timing, 1.0f); // Off
        setPlain (p, tolvane::pid::liveGrace, 0.0f);
        runner.playHead.playing = true;
        runner.playHead.bpm = c.bpm;

        const double samplesPerBeat = 60.0 / c.bpm * 48000.0;
        const int64_t key = std::llround (c.lineBeat * samplesPerBeat - c.earlyMs * 48.0);
        const int64_t end = std::llround ((c.nextBeat + 0.1) * samplesPerBeat);
        std::map<int64_t, std::vector<int>> ons;
        int64_t allocations = 0;
        for (int64_t clock = 0; clock < end; clock += 256)
        {
            runner.playHead.ppq = (double) clock / samplesPerBeat;
            juce::MidiBuffer in;
            if (key >= clock && key < clock + 256)
                in.addEvent (juce::MidiMessage::noteOn (1, 38, (juce::uint8) 100), (int) (key - clock));
            for (const auto m : runner.run (in, 256))
                if (m.getMessage().isNoteOn())
                    ons[clock + m.samplePosition].push_back (m.getMessage().getNoteNumber());
            allocations += runner.lastCounts.total();
        }
        EXPECT_EQ (allocations, 0) << c.what;
        ASSERT_FALSE (ons.empty()) << c.what;
        EXPECT_EQ (ons.begin()->first, key) << c.what;
        EXPECT_GE ((int) ons.begin()->second.size(), c.atKey) << c.what;
        if (c.pattern == 0)
        {
            EXPECT_EQ ((int) ons.begin()->second.size(), c.atKey) << c.what;
        }
        ASSERT_GE (ons.size(), 2u) << c.what;
        const auto next = std::next (ons.begin());
        EXPECT_NEAR ((double) next->first, c.nextBeat * samplesPerBeat, 1.0) << c.what;
        if (c.pattern == 0) // "Up" starts on the lowest note and climbs
        {
            EXPECT_GT (next->second.front(), ons.begin()->second.back()) << c.what;
        }
    }
}
