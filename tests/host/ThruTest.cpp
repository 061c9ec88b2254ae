/*
 * Plays chords into a fresh host for each case, turns bypass on a block or more after the first
 * press, and follows the output for 40 blocks of 512 samples. The output goes block by block into
 * one NotePairing, whose totals are checked once the run is over.
 */
#include "tests/host/HostFixture.h"
#include "tests/support/MidiCheck.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zevo::test;

namespace
{
using M = juce::MidiMessage;

struct Press
{
    // block counts from 0 and offset is in samples inside it: block 9 at 192 is 9 * 512 + 192 =
    // sample 4800.
    int block, offset, channel, note;
};
} // namespace

TEST (HostThru, TheHostsBypassSwitchedOnMidChordLeavesNothingOn)
{
    // Chords with grace notes before the beat, the host's own bypass switched on
    // while they sound and their note-ons still wait in the latency line; the
    // player lets go in Thru. As the instrument hears it, nothing stays on.
    struct Case
    {
        const char* name;
        std::vector<Press> presses;
        int thruFrom;
    };
    const Case cases[] = {
        { "one chord on channel 3", { { 2, 100, 3, 40 } }, 3 },
        { "chords on channels 1, 2, 10 and 3", { { 2, 10, 1, 40 }, { 3, 20, 2, 45 }, { 4, 30, 10, 50 }, { 4, 400, 3, 53 } }, 5 },
        { "one key at sample 4800, Thru from the next block", { { 9, 192, 1, 43 } }, 10 },
    };
    for (const auto& c : cases)
    {
        HostFixture host (48000.0, 512);
        ASSERT_TRUE (host.loaded()) << host.loadError();
        host.setPlainValue ("graceLands", 1.0f);
        host.setPlainValue ("liveGrace", 3.0f);
        host.setPlainValue ("graceMs", 70.0f);
        host.setPlainValue ("variation", 5.0f);
        host.process (0);

        NotePairing pairing;
        int ons = 0;
        for (int b = 0; b < 40; ++b)
        {
            if (b == c.thruFrom)
            {
                host.setPlainValue ("bypass", 1.0f);
                pumpMessages (1);
            }
            juce::MidiBuffer in;
            for (const auto& p : c.presses)
                if (p.block == b)
                    in.addEvent (M::noteOn (p.channel, p.note, (juce::uint8) 100), p.offset);
            // The keys come up two blocks into Thru, on the channels they went down on; for
            // thruFrom 10 that is block 12, which leaves 27 blocks for late notes to come out.
            if (b == c.thruFrom + 2)
                for (const auto& p : c.presses)
                    in.addEvent (M::noteOff (p.channel, p.note, (juce::uint8) 0), 5);
            const auto out = host.process (in, 512);
            for (const auto m : out)
                ons += m.getMessage().isNoteOn() ? 1 : 0;
            pairing.take (out, b >= c.thruFrom);
        }
        EXPECT_EQ (host.pluginValue ("bypass"), 1.0f) << c.name;
        // Without this a silent run would pass the three zero checks below.
        EXPECT_GE (ons, (int) c.presses.size()) << c.name; // the chords began
        EXPECT_EQ (pairing.stillOn(), 0) << c.name;
        EXPECT_EQ (pairing.doubleOns, 0) << c.name;
        EXPECT_EQ (pairing.strayOffs, 0) << c.name << ": " << pairing.firstStray;
    }
}
