#include "engine/arp/ArpTables.h"
#include "engine/frame/ThruBlock.h"
#include "tests/core/FrameRig.h"
#include "tests/support/AllocationGuard.h"
#include "tests/support/RandomHands.h"
#include "tests/core/RecordingSink.h"
#include "tests/support/TestScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The arpeggio under a player's random hands and a host that misbehaves: the whole
// block as the processor runs it (the clock from a play head, the event walk, the
// latency line, the output step, Thru), with the allocation guard armed around it.
using namespace tolvane;
using namespace zevo::test;

namespace
{
// A host's play head that says whatever the test sets, numbers that are no numbers too.
struct Head : juce::AudioPlayHead
{
    double bpm = 120.0;
    double ppq = 0.0;
    bool playing = true;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        info.setIsPlaying (playing);
        return info;
    }
};

struct BlockRig
{
    FrameRig rig;
    ChordEngine& e = rig.engine;
    Head head;
    bool thru = false;
    double sampleRate = 48000.0;
    juce::MidiBuffer host, spare;
    NotePairing pairing;
    AllocationCounts heap;
    uint64_t hash = 1469598103934665603ull;
    int64_t blocks = 0;
    int64_t ons = 0;

    explicit BlockRig (double rate = 48000.0) : sampleRate (rate)
    {
        host.ensureSize (1 << 16);
        spare.ensureSize (1 << 16);
        e.sampleRate = rate;
        e.params.arpOn = true;
    }

    // One block of n samples (0..4096) as the processor runs it.
    void block (const juce::MidiBuffer& in, int n)
    {
        host.clear();
        for (const auto m : in)
            host.addEvent (m.data, m.numBytes, m.samplePosition);
        {
            AllocationGuard guard;
            run (n);
            const auto c = guard.counts();
            heap.news += c.news, heap.deletes += c.deletes, heap.mallocs += c.mallocs, heap.frees += c.frees;
        }
        rig.log.drain ([] (const LogEvent&) {});
        pairing.take (host, thru);
        for (const auto m : host)
        {
            ons += m.numBytes == 3 && (m.data[0] & 0xF0) == 0x90 && m.data[2] > 0 ? 1 : 0;
            mix ((uint32_t) blocks);
            mix ((uint32_t) m.samplePosition);
            for (int i = 0; i < m.numBytes; ++i)
                mix (m.data[i]);
        }
        ++blocks;
        if (head.playing && std::isfinite (head.ppq) && std::isfinite (head.bpm))
            head.ppq += n * head.bpm / 60.0 / sampleRate;
    }

    void mix (uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            hash = (hash ^ ((v >> (8 * i)) & 0xFFu)) * 1099511628211ull;
    }

private:
    // What the processor's block callback does, with its buffers and the engine's.
    void run (int n)
    {
        auto& f = rig.frame;
        if (thru)
        {
            rig.out.clear();
            thruBlock (e, f, *rig.line, rig.out, host, n, 1000);
            writeOutput (rig.buffer, host, spare, f, rig.words, n, true);
            f.sampleClock += n;
            return;
        }
        if (n == 0)
        {
            passEmptyBlock (host, rig.buffer, f);
            return;
        }
        e.params.msPerBeat = (float) (60000.0 / std::max (std::isfinite (head.bpm) ? head.bpm : 120.0, 30.0));
        rig.out.clear();
        rig.sink.blockStart = f.sampleClock;
        rig.sink.channel = f.engineChannel;
        FrameContext context { e, f, rig.words, rig.out, rig.sink, ParamSetter {}, true, rig.wheelVoicingOn };
        beginBlock (context, readHostPosition (&head), n, sampleRate);
        walkEvents (context, host, n);
        rig.line->blockEnd (rig.out, f.sampleClock, n, graceLatencySamples (e.params, sampleRate));
        writeOutput (rig.buffer, host, spare, f, rig.words, n, false);
        f.sampleClock += n;
    }
};

// A player's hands a little sparser than the frame runs' (the arpeggio's steps fill
// the blocks), all notes off beside releases and SysEx among them.
RandomHands sparseHands (uint32_t seed)
{
    RandomHands hands (seed, { true, false, true });
    hands.maxEvents = 2;
    return hands;
}

struct SoakResult
{
    uint64_t hash = 0;
    int64_t ons = 0;
};

// Every pattern x voice setting x rate x sync x octave count in turn, each for a few
// dozen blocks of random playing, with the feel around it drawn at random: tempo
// changes, the transport stopping, loop jumps, bass rings, swing, accents and Thru
// switched on in the middle of a pattern.
SoakResult soak (uint32_t seed)
{
    BlockRig r;
    RandomHands hands = sparseHands (seed);
    std::mt19937 feel (seed * 31u + 7u);
    auto pick = [&feel] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (feel); };
    r.e.setVariation (1 + (int) (seed % 999));
    const int perSetting = std::max (6, scaled (48));
    constexpr int kSettings = kArpPatternCount * 4 * 5 * 2 * 3;
    static const float rates[5] = { 0.5f, 1.0f / 3.0f, 0.25f, 1.0f / 6.0f, 0.125f };
    static const double tempos[] = { 40.0, 60.0, 90.0, 120.0, 133.3, 174.0, 240.0, 300.0 };
    static const int sizes[] = { 0, 1, 17, 64, 64, 128, 256, 256, 512, 1024, 4096 };
    SoakResult out;
    for (int c = 0; c < kSettings; ++c)
    {
        Params& p = r.e.params;
        p.arpPattern = c % kArpPatternCount;
        p.arpVoices = (c / kArpPatternCount) % 4;
        const int rate = (c / (kArpPatternCount * 4)) % 5;
        p.arpStepBeats = rates[rate];
        p.arpTriplet = rate == 1 || rate == 3;
        p.arpSync = (c / (kArpPatternCount * 20)) % 2 == 0;
        p.arpOctaves = (c / (kArpPatternCount * 40)) % 3 + 1;
        p.arpGate = (float) pick (10, 95) / 100.0f;
        p.swing = (float) pick (50, 75) / 100.0f;
        p.swingGridBeats = pick (0, 1) ? 0.25f : 0.5f;
        p.accent = pick (0, 24);
        p.accentAmount = (float) pick (0, 100) / 100.0f;
        p.dynamics = (float) pick (0, 100) / 100.0f;
        p.bassRingBeats = kBassRingBeats[pick (0, 4)];
        p.liveGrace = pick (0, 3);
        p.graceBeforeBeat = pick (0, 3) == 0;
        p.timingProfile = pick (0, 4);
        r.rig.wheelVoicingOn = pick (0, 2) == 0;
        if (pick (0, 2) == 0)
            r.head.bpm = tempos[pick (0, 7)];
        if (pick (0, 5) == 0)
            r.head.playing = ! r.head.playing;
        const int thruAt = pick (0, 19) == 0 ? pick (1, perSetting - 2) : -1;

        for (int b = 0; b < perSetting; ++b)
        {
            if (b == thruAt)
                r.thru = true;
            else if (b == thruAt + 2)
                r.thru = false;
            // Loop jumps: back a bar or two, or far ahead.
            if (pick (0, 49) == 0)
                r.head.ppq = std::max (0.0, r.head.ppq + (pick (0, 2) == 0 ? 100.0 : -4.0 * pick (1, 2)));
            const int n = sizes[hands.pick (0, 10)];
            r.block (hands.block (n), n);
        }
    }
    r.thru = false;
    r.block (hands.releaseAll(), 256);
    for (int b = 0; b < 400; ++b)
        r.block ({}, 1024); // releases, rings and the latency line run out

    EXPECT_EQ (r.heap.total(), 0) << "the block allocated";
    EXPECT_EQ (r.pairing.doubleOns, 0);
    EXPECT_EQ (r.pairing.strayOffs, 0) << r.pairing.firstStray;
    EXPECT_EQ (r.pairing.stillOn(), 0);
    EXPECT_FALSE (std::any_of (std::begin (r.e.sounding.flags), std::end (r.e.sounding.flags), [] (bool b) { return b; }));
    out.hash = r.hash;
    out.ons = r.ons;
    return out;
}
} // namespace

TEST (ArpSoak, EverySettingUnderRandomHandsPairsEveryNoteAndRepeatsByteForByte)
{
    const SoakResult a = soak (11);
    const SoakResult b = soak (11);
    EXPECT_EQ (a.hash, b.hash);
    EXPECT_EQ (a.ons, b.ons);
    EXPECT_GT (a.ons, scaled (60000)); // the patterns played
    EXPECT_NE (soak (12).hash, a.hash);
}

namespace
{
// Every arpeggio setting at one end of its range or past it, drawn afresh.
void settingsAtTheirEnds (Params& p, std::mt19937& random)
{
    auto either = [&random] (auto a, auto b) { return random() % 2 ? a : b; };
    p.arpPattern = either (0, kArpPatternCount - 1);
    if (random() % 4 == 0)
        p.arpPattern = either (-3, 99);
    p.arpStepBeats = either (0.5f, 0.125f);
    p.arpTriplet = either (true, false);
    p.arpOctaves = either (either (1, 3), either (0, 7));
    p.arpGate = either (either (0.1f, 0.95f), either (0.0f, 3.0f));
    p.arpSync = either (true, false);
    p.arpVoices = either (either (0, 3), either (-1, 9));
    p.swing = either (either (0.5f, 0.75f), either (0.0f, 1.0f));
    p.swingGridBeats = either (0.25f, 0.5f);
    p.accent = either (either (0, 24), either (-5, 99));
    p.accentAmount = either (either (0.0f, 1.0f), either (-1.0f, 4.0f));
    p.dynamics = either (either (0.0f, 1.0f), either (-1.0f, 4.0f));
    p.velTop = either (0, 150);
    p.velInner = either (0, 150);
    p.bassRingBeats = kBassRingBeats[random() % 5];
}

struct HostCase
{
    const char* name;
    double rate;
    std::vector<double> tempos;   // one a block, in turn
    std::vector<double> positions; // one a block, in turn (empty: the play head runs on)
};
} // namespace

TEST (ArpHostile, AbsurdTemposPositionsSettingsAndBlocksNeitherHangNorLeaveANoteOn)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const HostCase cases[] = {
        { "tempo 0", 48000.0, { 0.0 }, {} },
        { "negative tempo", 48000.0, { -120.0 }, {} },
        { "tempo not a number", 44100.0, { nan }, {} },
        { "infinite tempo", 48000.0, { inf, -inf }, {} },
        { "tiny tempo", 96000.0, { 1e-9 }, {} },
        { "absurd tempo", 192000.0, { 1e9 }, {} },
        { "tempo changing every block", 88200.0, { 1e9, 120.0, 1e-9, 0.0, 300.0, -5.0 }, {} },
        { "position not a number", 48000.0, { 120.0 }, { nan } },
        { "negative positions", 176400.0, { 140.0 }, { -1e6, -3.5 } },
        { "jumping back and forth", 48000.0, { 120.0 }, { 0.0, 5000.0, 2.25, -40.0 } },
        { "near 1e12 beats", 192000.0, { 180.0 }, { 1e12, 1e12 + 0.3, 1e12 - 64.0 } },
    };
    static const int sizes[] = { 0, 1, 2, 3, 64, 4095, 4096 };
    for (const auto& c : cases)
    {
        BlockRig r (c.rate);
        RandomHands hands = sparseHands (77);
        std::mt19937 random (3);
        for (int b = 0; b < std::max (200, scaled (600)); ++b)
        {
            if (b % 7 == 0)
                settingsAtTheirEnds (r.e.params, random);
            r.head.bpm = c.tempos[(size_t) b % c.tempos.size()];
            if (! c.positions.empty())
                r.head.ppq = c.positions[(size_t) b % c.positions.size()];
            r.head.playing = b % 50 < 45;
            const int n = sizes[hands.pick (0, 6)];
            r.block (hands.block (n), n);
        }
        r.block (hands.releaseAll(), 256);
        // The release comes 0.15 s after the key, whatever the tempo.
        for (int64_t left = (int64_t) c.rate; left > 0; left -= 4096)
            r.block ({}, 4096);
        EXPECT_EQ (r.heap.total(), 0) << c.name;
        EXPECT_EQ (r.pairing.doubleOns, 0) << c.name;
        EXPECT_EQ (r.pairing.strayOffs, 0) << c.name << ": " << r.pairing.firstStray;
        EXPECT_EQ (r.pairing.stillOn(), 0) << c.name;
        EXPECT_GT (r.ons, 50) << c.name;
    }
}

TEST (ArpHostile, AOneNoteChordUnderTheStepsTwoToFour)
{
    // Only a one-note voicing has fewer notes than "2" to "4" ask for: each wraps up
    // an octave at a time, and the release still ends everything.
    for (const char* name : { "Rolling", "Ballad", "Climb", "Prelude", "6/8 broken" })
    {
        ChordEngine e;
        RecordingSink sink;
        e.sampleRate = 48000.0;
        e.beatsPerSample = 2.0 / 48000.0;
        e.params.arpOn = true;
        for (int i = 0; i < kArpPatternCount; ++i)
            if (std::string (kArpPatterns[i].name) == name)
                e.params.arpPattern = i;
        e.voicing.notes[0] = 100;
        e.voicing.count = 1;
        e.heldKey = 36;
        e.lastVelocity = 90;
        e.arpPlayStep (0, 0, sink, true);
        e.renderRest (100000, sink);
        e.releaseAt = 100000;
        e.renderRest (100001, sink);
        int on = 0;
        for (const auto& line : sink.calls)
            on += line.rfind ("on ", 0) == 0 ? 1 : -1;
        EXPECT_EQ (on, 0) << name;
        EXPECT_GT (sink.calls.size(), 20u) << name;
        for (int n = 0; n < 128; ++n)
            EXPECT_FALSE (e.sounding[n]) << name << " " << n;
    }
}
