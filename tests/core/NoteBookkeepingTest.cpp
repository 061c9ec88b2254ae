#include "tests/core/FrameRig.h"
#include "tests/support/RandomHands.h"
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

        RandomHands hands ((uint32_t) r + 1000u);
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

TEST (NoteBookkeeping, TheEdgesADawBringsLeaveEveryNotePairedForAnInstrumentThatIgnoresAllNotesOff)
{
    // Graces before the beat with the latency moved while chords sound (up, down, to
    // nothing and back), all notes off at the sample of releases and ahead of them,
    // keys pressed twice before their releases, SysEx among the notes and Thru
    // switched on while keys are held (no key pressed twice in it: Thru passes that
    // double as it comes). Heard by an instrument that ignores 120 and
    // 123, every note-on has its note-off after it, and nothing ends twice; one that
    // obeys them hears no break either.
    const int runs = std::max (8, scaled (96));
    for (int r = 0; r < runs; ++r)
    {
        std::mt19937 mix ((uint32_t) r * 104729u + 5u);
        auto pick = [&mix] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (mix); };
        Setting s;
        s.liveGrace = pick (1, 3);
        s.beforeTheBeat = true;
        s.timing = pick (0, 4);
        s.ring = (float[]) { 0.0f, 0.5f, 1.0f, 2.0f, 4.0f }[pick (0, 4)];
        s.keyswitches = pick (0, 3) != 0;
        s.arp = pick (0, 5) == 0;

        FrameRig rig;
        apply (rig, s);
        rig.pairing.ignoresAllOff = true;
        NotePairing obeying;
        auto& p = rig.engine.params;
        p.graceMs = (float) pick (20, 120);
        const double tempo = pick (60, 240);
        p.msPerBeat = (float) (60000.0 / tempo);
        HostPosition pos;
        pos.known = true;
        pos.tempo = tempo;
        pos.playing = true;

        RandomHands hands ((uint32_t) r + 5000u, { true, true, true });
        int thruLeft = 0;
        for (int b = 0; b < 800; ++b)
        {
            if (hands.pick (0, 39) == 0)
            {
                const int change = hands.pick (0, 3);
                if (change == 0)
                    p.graceBeforeBeat = ! p.graceBeforeBeat; // to nothing and back
                else
                    p.graceMs = (float) (change == 1 ? hands.pick (5, 45) : hands.pick (60, 120));
            }
            if (thruLeft > 0)
                --thruLeft;
            else if (hands.pick (0, 59) == 0)
                thruLeft = hands.pick (1, 4);
            rig.thru = thruLeft > 0;
            // Thru passes a key pressed twice as it comes: a double the player's own.
            hands.edges.pressesTwice = ! rig.thru;
            const int n = (int[]) { 64, 128, 256, 512, 1024 }[hands.pick (0, 4)];
            obeying.take (rig.road (hands.block (n), n, pos), rig.thru);
            pos.ppq += n * tempo / 60.0 / 48000.0;
        }
        rig.thru = false;
        obeying.take (rig.road (hands.releaseAll(), 256, pos));
        p.graceBeforeBeat = false;
        for (int b = 0; b < 300; ++b)
            obeying.take (rig.road ({}, 1024, pos));

        const auto what = describe (s) + " (run " + std::to_string (r) + ")";
        EXPECT_EQ (rig.pairing.doubleOns, 0) << what;
        EXPECT_EQ (rig.pairing.strayOffs + rig.pairing.thruStrays, 0) << what << ": " << rig.pairing.firstStray;
        EXPECT_EQ (rig.pairing.stillOn(), 0) << what;
        EXPECT_EQ (obeying.doubleOns, 0) << what;
        EXPECT_EQ (obeying.strayOffs + obeying.thruStrays, 0) << what << ": " << obeying.firstStray;
        if (HasFailure())
            break;
    }
}

TEST (NoteBookkeeping, ALatencyLoweredOrAllNotesOffWhileAChordWaitsInTheLineLeavesNothingOn)
{
    // Graces before the beat at 120 ms; while a chord sounds (its notes partly still in
    // the line) the grace time drops, then a second key comes legato over the first.
    // With all notes off, it arrives as the latency drops, ahead of the first key's
    // release at one sample. An instrument that ignores 120 and 123 is left with
    // nothing on, over a hundred variations.
    struct Case
    {
        float graceMs;
        bool allOff;
    };
    for (const Case c : { Case { 45.0f, false }, Case { 20.0f, false }, Case { 10.0f, false }, Case { 200.0f, false },
                          Case { 120.0f, true }, Case { 10.0f, true } })
    {
        int left = 0;
        for (int variation = 1; variation <= 99; ++variation)
        {
            FrameRig rig;
            rig.pairing.ignoresAllOff = true;
            auto& p = rig.engine.params;
            p.liveGrace = 3;
            p.graceBeforeBeat = true;
            p.graceMs = 120.0f;
            p.msPerBeat = 500.0f;
            rig.engine.setVariation (variation);
            rig.road ({}, 256);
            rig.road (midiOf ({ { 10, on (1, 40, 100) } }), 256);
            rig.road ({}, 256);
            p.graceMs = c.graceMs;
            juce::MidiBuffer legato = midiOf ({ { 100, on (1, 43, 100) } });
            if (c.allOff)
                legato.addEvent (cc (1, 123, 0), 150);
            legato.addEvent (off (1, 40), 150);
            rig.road ({}, 256);
            rig.road (legato, 256);
            for (int b = 0; b < 8; ++b)
                rig.road ({}, 256);
            rig.road (midiOf ({ { 0, off (1, 43) } }), 256);
            for (int b = 0; b < 60; ++b)
                rig.road ({}, 1024);
            left += rig.pairing.stillOn() + rig.pairing.strayOffs + rig.pairing.doubleOns;
        }
        EXPECT_EQ (left, 0) << c.graceMs << " ms" << (c.allOff ? ", all notes off" : "");
    }
}

TEST (NoteBookkeeping, AKeyPassedOnKeepsItsReleaseThroughAllNotesOff)
{
    // Keys that pass unchanged (D#6 and up, below C0) with all notes off before their
    // release, as a VST3 wrapper delivers it: ahead of the release at one sample, or
    // blocks earlier. The release goes out; a key pressed again after it is the
    // player's again, and one the keyboard map takes ends the passed note first.
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, juce::MidiMessage>> first, second;
        bool keyswitchesThen; // the map takes C0 in the second block
    };
    const std::vector<Case> cases {
        { "123 ahead of the release", { { 0, on (1, 100, 90) } }, { { 7, cc (1, 123, 0) }, { 7, off (1, 100) } }, true },
        { "120 a block before", { { 0, on (1, 1, 90) }, { 5, cc (1, 120, 0) } }, { { 9, off (1, 1) } }, true },
        { "pressed again after 123", { { 0, on (2, 110, 90) }, { 3, cc (2, 123, 0) } }, { { 4, on (2, 110, 80) }, { 9, off (2, 110) } }, true },
        { "the map takes it after 123", { { 0, on (1, 24, 90) }, { 3, cc (1, 123, 0) } }, { { 4, on (1, 24, 80) }, { 9, off (1, 24) } }, true },
    };
    const auto midi = [] (const std::vector<std::pair<int, juce::MidiMessage>>& events) {
        juce::MidiBuffer b;
        for (const auto& [pos, m] : events)
            b.addEvent (m, pos);
        return b;
    };
    for (const auto& c : cases)
    {
        FrameRig rig;
        rig.pairing.ignoresAllOff = true;
        NotePairing obeying;
        rig.keyswitchesOn = false;
        obeying.take (rig.road (midi (c.first), 64));
        rig.keyswitchesOn = c.keyswitchesThen;
        obeying.take (rig.road (midi (c.second), 64));
        for (int b = 0; b < 20; ++b)
            obeying.take (rig.road ({}, 1024));
        EXPECT_EQ (rig.pairing.doubleOns + rig.pairing.strayOffs + rig.pairing.stillOn(), 0) << c.name << ": " << rig.pairing.firstStray;
        EXPECT_EQ (obeying.doubleOns + obeying.strayOffs + obeying.stillOn(), 0) << c.name << ": " << obeying.firstStray;
    }
}
