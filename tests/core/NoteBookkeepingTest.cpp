#include "tests/core/FrameRig.h"
#include "tests/support/TestScale.h"

#include <gtest/gtest.h>

#include <random>

// Every note-off at the output ends a note that sounds, and no note of the engine
// ends before the engine meant it to: the whole road of a block (event walk, latency
// line, output step) over every setting of the touch, with a player's random hands.
using namespace tolvane;
using namespace zevo::test;

namespace
{
struct Setting
{
    int32_t liveGrace = 1;
    bool beforeTheBeat = false;
    int32_t timing = 2;
    float ring = 0.0f;
    bool keyswitches = true;
    int32_t registerIndex = 1;
    bool arp = false;
};

std::string describe (const Setting& s)
{
    return "grace " + std::to_string (s.liveGrace) + (s.beforeTheBeat ? " before" : " after") + ", timing "
         + std::to_string (s.timing) + ", ring " + std::to_string (s.ring) + ", keyswitches " + std::to_string (s.keyswitches)
         + ", register " + std::to_string (s.registerIndex) + ", arp " + std::to_string (s.arp);
}

void apply (FrameRig& rig, const Setting& s)
{
    auto& p = rig.engine.params;
    p.liveGrace = s.liveGrace;
    p.graceBeforeBeat = s.beforeTheBeat;
    p.timingProfile = s.timing;
    p.bassRingBeats = s.ring;
    p.registerIndex = s.registerIndex;
    p.arpOn = s.arp;
    rig.keyswitchesOn = s.keyswitches;
}

// A player's hands: keys pressed and released in turn (chord keys most, then
// keyswitches, the feel keys, notes passed on), the pedal, the wheel, now and then
// all notes off. Gaps are short, so chords follow each other within a grace's reach.
struct Hands
{
    std::mt19937 random;
    bool held[2][128] {};

    explicit Hands (uint32_t seed) : random (seed) {}

    int pick (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); }

    int anyNote()
    {
        const int kind = pick (0, 99);
        if (kind < 60)
            return pick (36, 83);
        if (kind < 72)
            return pick (24, 35);
        if (kind < 78)
            return pick (96, 98);
        if (kind < 84)
            return pick (84, 95);
        return pick (0, 1) == 0 ? pick (0, 23) : pick (99, 127);
    }

    juce::MidiBuffer block (int n)
    {
        juce::MidiBuffer in;
        const int events = pick (0, 3);
        std::vector<int> at;
        for (int i = 0; i < events; ++i)
            at.push_back (pick (0, n - 1));
        std::sort (at.begin(), at.end());
        for (const int s : at)
        {
            const int kind = pick (0, 99);
            const int ch = pick (0, 7) == 0 ? 2 : 1;
            if (kind < 80)
            {
                const int note = anyNote();
                bool& down = held[ch - 1][note];
                in.addEvent (down ? off (ch, note) : on (ch, note, pick (1, 127)), s);
                down = ! down;
            }
            else if (kind < 88)
                in.addEvent (cc (ch, 64, pick (0, 1) * 127), s);
            else if (kind < 97)
                in.addEvent (cc (ch, 1, pick (0, 127)), s);
            else
            {
                in.addEvent (cc (ch, pick (0, 1) == 0 ? 120 : 123, 0), s);
                // The player's keys stay down; their releases come later as usual.
            }
        }
        return in;
    }

    juce::MidiBuffer releaseAll()
    {
        juce::MidiBuffer in;
        for (int ch = 0; ch < 2; ++ch)
            for (int note = 0; note < 128; ++note)
                if (held[ch][note])
                    in.addEvent (off (ch + 1, note), 0), held[ch][note] = false;
        in.addEvent (cc (1, 64, 0), 0);
        in.addEvent (cc (2, 64, 0), 0);
        return in;
    }
};
} // namespace

TEST (NoteBookkeeping, RandomPlayingOverEverySettingPairsEveryNoteOffAndCutsNoNoteShort)
{
    // Each run takes its own mix of settings; over the runs every value of each
    // setting comes up many times and next to every value of the others.
    const int runs = std::max (8, scaled (160));
    for (int r = 0; r < runs; ++r)
    {
        std::mt19937 mix ((uint32_t) r * 7919u + 17u);
        auto pick = [&mix] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (mix); };
        Setting s;
        s.liveGrace = r % 4;
        s.beforeTheBeat = (r / 4) % 2 == 1;
        s.timing = pick (0, 4);
        s.ring = (float[]) { 0.0f, 0.5f, 1.0f, 2.0f, 4.0f }[pick (0, 4)];
        s.keyswitches = pick (0, 3) != 0;
        s.registerIndex = pick (0, 2);
        s.arp = pick (0, 5) == 0;

        FrameRig rig;
        apply (rig, s);
        auto& p = rig.engine.params;
        p.velBass = pick (10, 150);
        p.velTimingMs = (float) pick (0, 10);
        p.graceMs = (float) pick (20, 120);
        const double tempo = pick (60, 240);
        p.msPerBeat = (float) (60000.0 / tempo);
        HostPosition pos;
        pos.known = true;
        pos.tempo = tempo;
        pos.playing = pick (0, 1) == 1;
        pos.ppq = pick (0, 99) / 100.0;

        Hands hands ((uint32_t) r + 1000u);
        for (int b = 0; b < 600; ++b)
        {
            const int n = (int[]) { 64, 128, 256, 512, 1024 }[hands.pick (0, 4)];
            rig.road (hands.block (n), n, pos);
            // The walk of the pending queue stops at its first entry not yet due.
            const auto& e = rig.engine;
            for (int i = 1; i < e.pendingCount; ++i)
                ASSERT_LE (e.pending[i - 1].time, e.pending[i].time) << describe (s) << ": block " << b;
            pos.ppq += n * tempo / 60.0 / 48000.0;
            pos.bar = pos.ppq / 4.0;
        }
        rig.road (hands.releaseAll(), 256, pos);
        for (int b = 0; b < 300; ++b)
            rig.road ({}, 1024, pos);

        const auto what = describe (s) + " (run " + std::to_string (r) + ")";
        ASSERT_EQ (rig.pairing.doubleOns, 0) << what;
        ASSERT_EQ (rig.pairing.strayOffs, 0) << what << ": " << rig.pairing.firstStray;
        ASSERT_EQ (rig.pairing.stillOn(), 0) << what;
        ASSERT_EQ (rig.lengths.cutShort, 0) << what << ": " << rig.lengths.firstCut;
    }
}


TEST (NoteBookkeeping, ARingingBassThatStartsAfterItsRingEndIsStillReleased)
{
    // The ring ends before a late bass (quiet, and "Louder = earlier") has started;
    // the key is let go before, between and after the two.
    struct Case
    {
        const char* name;
        int velBass, velocity;
        float velTiming;
        bool feelKey; // D6 sets the ring instead of the setting
    };
    for (const Case c : { Case { "quiet bass, louder earlier", 10, 100, 5.0f, false }, Case { "a key at velocity 3", 100, 3, 0.0f, false },
                          Case { "the feel key sets the ring", 10, 100, 5.0f, true } })
        for (const int hold : { 300, 1500, 2500, 4000, 20000 })
        {
            FrameRig rig;
            auto& p = rig.engine.params;
            p.bassRingBeats = c.feelKey ? 0.0f : 0.5f;
            p.velBass = c.velBass;
            p.velTimingMs = c.velTiming;
            p.msPerBeat = 250.0f;
            HostPosition pos;
            pos.known = true;
            pos.tempo = 240.0;
            pos.playing = true;
            pos.ppq = 0.36;
            for (int b = 0; b < 400; ++b)
            {
                juce::MidiBuffer in;
                if (b == 0 && c.feelKey)
                    in.addEvent (on (1, 98, 40), 0);
                if (b == 0)
                    in.addEvent (on (1, 40, c.velocity), 0);
                if (b == hold / 256)
                    in.addEvent (off (1, 40), hold % 256);
                rig.road (in, 256, pos);
                pos.ppq += 256 * 240.0 / 60.0 / 48000.0;
            }
            EXPECT_EQ (rig.pairing.strayOffs, 0) << c.name << " " << hold;
            EXPECT_EQ (rig.pairing.stillOn(), 0) << c.name << " " << hold;
            EXPECT_EQ (rig.lengths.cutShort, 0) << c.name << " " << hold << ": " << rig.lengths.firstCut;
        }
}
