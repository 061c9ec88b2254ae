#include "engine/thru/MelodyLink.h"
#include "engine/thru/ThruChords.h"
#include "processor/ParameterIds.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/support/MidiCheck.h"

using namespace zevo::test;
namespace pid = tolvane::pid;

namespace
{
using M = juce::MidiMessage;

uint32_t fakeNow = 5'000'000;
uint32_t fakeClock() { return fakeNow; }

// A processor with grace notes landing before the beat (about 80 ms of latency),
// run block by block; everything that leaves is followed note by note.
struct ThruRig
{
    TolvaneChordsProcessor p;
    BlockRunner run { p };
    NotePairing out;

    ThruRig()
    {
        p.msClock = &fakeClock;
        setPlain (p, pid::graceLands, 1.0f);
        setPlain (p, pid::liveGrace, 3.0f);
        setPlain (p, pid::graceMs, 70.0f);
        setPlain (p, pid::variation, 5.0f); // the same playing every run
        block(); // the line takes its latency from the next block
    }
    void block (std::vector<std::pair<int, M>> events = {}, int n = 256)
    {
        juce::MidiBuffer in;
        for (auto& [pos, m] : events)
            in.addEvent (m, pos);
        out.take (run.run (in, n));
        ASSERT_EQ (run.lastCounts.total(), 0) << "allocation on the audio thread";
        fakeNow += 5;
    }
    void thru (bool on) { setPlain (p, pid::bypass, on ? 1.0f : 0.0f); }
    void tail (int blocks = 400)
    {
        for (int i = 0; i < blocks; ++i)
            block();
    }
};
} // namespace

TEST (ThruEdges, EnteringThruWithChordsPedalAndWaitingGraceNotesLeavesNothingOn)
{
    ThruRig rig;
    ASSERT_GT (rig.p.latencyWanted.load(), 3000);
    rig.block ({ { 10, M::noteOn (1, 40, (juce::uint8) 100) } });
    rig.block ({ { 20, M::noteOn (2, 45, (juce::uint8) 90) } });
    rig.block ({ { 30, M::noteOn (5, 32, (juce::uint8) 110) } }); // the harp key holds the pedal on 5
    rig.block ({ { 40, M::noteOn (10, 50, (juce::uint8) 120) } });
    // The last chord's note-ons still wait in the latency line when Thru comes on.
    ASSERT_GT (rig.p.latency.latencyLineCount, 0);
    rig.thru (true);
    rig.block();
    EXPECT_EQ (rig.p.latency.latencyLineCount, 0);
    EXPECT_EQ (rig.out.stillOn(), 0) << "the first Thru block ends every note";
    // The player lets go in Thru: those releases pass (their note-ons were the engine's).
    rig.block ({ { 0, M::noteOff (1, 40) }, { 1, M::noteOff (2, 45) }, { 2, M::noteOff (5, 32) },
                 { 3, M::noteOff (10, 50) } });
    rig.tail();
    EXPECT_EQ (rig.out.stillOn(), 0);
    EXPECT_EQ (rig.out.doubleOns, 0);
}

TEST (ThruEdges, LeavingThruWhileMelodyNotesAreHeldLetsTheirReleasesFollow)
{
    ThruRig rig;
    rig.thru (true);
    rig.block();
    // Held in the chord window, the key-change octave and the keyswitch octave.
    const int notes[] = { 40, 60, 88, 26, 33 };
    std::vector<std::pair<int, M>> downs;
    for (int i = 0; i < 5; ++i)
        downs.push_back ({ i, M::noteOn (1 + i, notes[i], (juce::uint8) 90) });
    rig.block (downs);
    EXPECT_EQ (rig.out.stillOn(), 5);
    rig.thru (false);
    rig.block();
    std::vector<std::pair<int, M>> ups;
    for (int i = 0; i < 5; ++i)
        ups.push_back ({ i, M::noteOff (1 + i, notes[i]) });
    rig.block (ups);
    rig.tail();
    EXPECT_EQ (rig.out.stillOn(), 0);
    EXPECT_EQ (rig.out.strayOffs, 0) << rig.out.firstStray;
    EXPECT_EQ (rig.out.doubleOns, 0);
}

TEST (ThruEdges, AThruBlockOfNoSamplesSendsWhatTheLineHoldsAndCountsWhatPasses)
{
    // Hosts send blocks of 0 samples (a parameter change alone): Thru's start runs in
    // one as in any other, and a note passed there ends when the player lets go of
    // it after Thru.
    ThruRig rig;
    rig.block ({ { 10, M::noteOn (1, 40, (juce::uint8) 100) } });
    ASSERT_GT (rig.p.latency.latencyLineCount, 0);
    rig.thru (true);
    rig.block ({ { 0, M::noteOn (2, 30, (juce::uint8) 90) } }, 0);
    EXPECT_EQ (rig.p.latency.latencyLineCount, 0);
    EXPECT_EQ (rig.out.stillOn(), 1) << "only the player's note";
    rig.thru (false);
    rig.block();
    rig.block ({ { 0, M::noteOff (1, 40) }, { 3, M::noteOff (2, 30) } });
    rig.tail();
    EXPECT_EQ (rig.out.stillOn(), 0);
    EXPECT_EQ (rig.out.strayOffs, 0) << rig.out.firstStray;
    EXPECT_EQ (rig.out.doubleOns, 0);
}

TEST (ThruChords, HeldKeysShowTheirChordAndTheSoundingMask)
{
    ThruRig rig;
    rig.thru (true);
    rig.block ({ { 0, M::noteOn (1, 60, (juce::uint8) 90) }, { 1, M::noteOn (2, 64, (juce::uint8) 90) },
                 { 2, M::noteOn (3, 67, (juce::uint8) 90) } });
    EXPECT_EQ (rig.p.thruRoot.load(), 0);
    EXPECT_EQ (rig.p.thruQuality.load(), 11);
    EXPECT_EQ (rig.p.thruVersion.load(), 1);
    // The window's mask of sounding notes shows the held keys: 60 | 64, 67.
    EXPECT_EQ (rig.p.soundingMask[0].load(), 1ull << 60);
    EXPECT_EQ (rig.p.soundingMask[1].load(), (1ull << 0) | (1ull << 3));
    // This instance is the board's chord source now.
    EXPECT_EQ (tolvane::melodyLink::board.owner.load(), &rig.p);
}

TEST (ThruChords, KeysLetGoWhileThruIsOffAreNotHeldWhenItComesBack)
{
    // Rec turns Thru off while the player holds a chord; the keys come up while it
    // records, and Stop turns Thru on again.
    ThruRig rig;
    rig.thru (true);
    rig.block ({ { 0, M::noteOn (1, 60, (juce::uint8) 90) }, { 1, M::noteOn (1, 64, (juce::uint8) 90) },
                 { 2, M::noteOn (1, 67, (juce::uint8) 90) } });
    ASSERT_NE (rig.p.soundingMask[0].load() | rig.p.soundingMask[1].load(), 0u);
    rig.thru (false);
    rig.block ({ { 0, M::noteOff (1, 60) }, { 1, M::noteOff (1, 64) }, { 2, M::noteOff (1, 67) } });
    rig.thru (true);
    rig.block();
    EXPECT_EQ (rig.p.soundingMask[0].load() | rig.p.soundingMask[1].load(), 0u);
    // No longer a chord source once 4 s have passed: it follows another instance.
    fakeNow += 4000;
    int other = 0;
    tolvane::writeBoardChord (tolvane::melodyLink::board, &other, 7, 11, 0, false, 1, fakeNow);
    rig.block();
    EXPECT_TRUE (rig.p.thruFollowing.load());
    EXPECT_EQ (rig.p.thruRoot.load(), 7);
    rig.tail (20);
    EXPECT_EQ (rig.out.stillOn(), 0);
}

TEST (ThruChords, APlayingInstanceWritesTheBoardAtEveryChordKey)
{
    ThruRig rig;
    fakeNow = 7'000'000;
    const int before = tolvane::melodyLink::board.version.load();
    rig.block ({ { 10, M::noteOn (1, 40, (juce::uint8) 100) } }); // verse octave
    auto& board = tolvane::melodyLink::board;
    EXPECT_EQ (board.version.load(), before + 1);
    EXPECT_EQ (board.owner.load(), &rig.p);
    EXPECT_EQ (board.timeMs.load(), 7'000'000u);
    EXPECT_EQ (board.root.load(), rig.p.lastRoot.load());
    EXPECT_EQ (board.quality.load(), rig.p.lastQuality.load());
    EXPECT_EQ (board.part.load(), 0);
    rig.block ({ { 10, M::noteOff (1, 40) } });
    rig.block ({ { 10, M::noteOn (1, 88, (juce::uint8) 100) } }); // a key change: the part stays
    EXPECT_EQ (board.version.load(), before + 2);
    EXPECT_EQ (board.part.load(), 0);
}

TEST (ThruChords, AFollowerInThruShowsTheOtherInstancesChord)
{
    ThruRig player, follower;
    follower.thru (true);
    fakeNow = 9'000'000;
    player.block ({ { 10, M::noteOn (1, 43, (juce::uint8) 100) } });
    follower.block();
    EXPECT_TRUE (follower.p.thruFollowing.load());
    EXPECT_EQ (follower.p.thruRoot.load(), player.p.lastRoot.load());
    EXPECT_EQ (tolvane::melodyLink::board.melodyFrom.load(), &follower.p);
}
