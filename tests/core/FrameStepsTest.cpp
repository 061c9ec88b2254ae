#include "engine/frame/Audition.h"
#include "engine/frame/OutputStep.h"
#include "engine/frame/Publish.h"
#include "engine/frame/ThruBlock.h"
#include "engine/keys/WheelVoicing.h"
#include "tests/core/FrameRig.h"

#include <gtest/gtest.h>

using namespace tolvane;
using namespace zevo::test;

TEST (WheelVoicing, StepsMoveOnlyPastTheHysteresis)
{
    // Five stops, up from step 0 and back down from step 1.
    const struct { int current, value, step; } rows[] = {
        { 0, 25, 0 }, { 0, 26, 0 }, { 0, 27, 0 }, { 0, 28, 1 },
        { 1, 24, 1 }, { 1, 23, 1 }, { 1, 22, 0 },
        { 0, 127, 4 }, { 4, 0, 0 }, { -1, 0, 0 }, { -1, 1, -1 }, { -1, 3, 0 }, // -1: the wheel has not moved yet
    };
    for (auto r : rows)
        EXPECT_EQ (wheelStepFor (r.value, 5, r.current), r.step) << r.current << " " << r.value;
    // Nine stops with the arpeggio: 127 reaches step 8.
    EXPECT_EQ (wheelStepFor (127, 9, 0), 8);
}

TEST (WheelVoicing, TheClimbKeepsTheLeftHandAndStopsAbove88)
{
    struct Case
    {
        std::vector<int> notes;
        bool twoHands;
        int wheel;
        std::vector<int> climbed;
        bool pedal; // more than one finger moved: the pedal carries the change
    };
    const Case cases[] = {
        { { 48, 60, 64, 67 }, true, 60, { 48, 67, 72, 76 }, true }, // step 2: the left hand's 48 stays
        { { 60, 64, 67, 71 }, false, 60, { 67, 71, 72, 76 }, true },
        { { 86, 89, 91 }, false, 127, { 89, 91, 98 }, false }, // 89 is above 88: the climb ends after one
    };
    for (const auto& c : cases)
    {
        FrameRig rig;
        rig.wheelVoicingOn = true;
        auto& e = rig.engine;
        e.params.autoFingers = true;
        e.heldKey = 60;
        e.wheelStep = 0;
        e.lastVelocity = 100;
        e.voicing.count = (int) c.notes.size();
        e.voicing.twoHands = c.twoHands;
        for (size_t i = 0; i < c.notes.size(); ++i)
        {
            e.voicing.notes[i] = e.climbBase[i] = c.notes[i];
            e.sounding[c.notes[i]] = true;
        }
        rig.block (midiOf ({ { 0, cc (1, 1, c.wheel) } }), 64, {});
        EXPECT_EQ (std::vector<int> (e.voicing.notes, e.voicing.notes + e.voicing.count), c.climbed);
        for (int n : c.climbed)
            EXPECT_TRUE (e.sounding[n]) << n;
        EXPECT_EQ (e.enginePedal, c.pedal);
    }
}

TEST (WheelVoicing, OneFingerUpAndDown)
{
    FrameRig rig;
    rig.wheelVoicingOn = true;
    auto& e = rig.engine;
    e.params.autoFingers = true;
    e.params.velTop = 100;
    e.params.velInner = 50;
    e.heldKey = 60;
    e.wheelStep = 0;
    e.lastVelocity = 100;
    e.heldVoices = 3;
    e.voicing.count = 3;
    const int notes[3] = { 60, 64, 67 };
    for (int i = 0; i < 3; ++i)
    {
        e.voicing.notes[i] = e.climbBase[i] = notes[i];
        e.sounding[notes[i]] = true;
    }
    // Step 1: 60 leaves, 72 arrives on top, span 8: a finger moves up.
    const auto out = rig.block (midiOf ({ { 4, cc (1, 1, 40) } }), 64, {});
    EXPECT_EQ (out, (std::vector<std::string> { "4: 128 60 0", "4: 144 72 80" })); // 80 % of the velocity, top weight
    EXPECT_EQ (e.wheelLevel, 2);
    EXPECT_EQ (e.heldVoices, 4);
    EXPECT_FALSE (e.enginePedal);

    // Back to step 0: 72 leaves, 60 comes back below: a finger moves down.
    rig.block (midiOf ({ { 0, cc (1, 1, 10) } }), 64, {});
    EXPECT_EQ (e.wheelLevel, 1);
    EXPECT_EQ (e.heldVoices, 3);
    EXPECT_EQ (std::vector<int> (e.voicing.notes, e.voicing.notes + 3), (std::vector<int> { 60, 64, 67 }));
}

TEST (Publish, FormWordsWithoutAndWithAForm)
{
    ChordEngine e;
    BlockFrame frame;
    PublishedState w;
    e.params.wayChords = 3;
    e.wheelStep = 7; // kept from an arpeggio passage
    e.sounding[1] = e.sounding[64] = e.sounding[127] = true;
    frame.inputRava[1] = 5;
    w.formStepBars[0] = 99;
    publishState (e, frame, w);
    EXPECT_EQ (w.stepBarsLeft.load(), -1.0f);
    EXPECT_EQ (w.stepLeft.load(), -1);
    EXPECT_EQ (w.stepProgress.load(), 0.0f);
    EXPECT_EQ (w.wayLength.load(), 3);
    EXPECT_EQ (w.formStepBars[0].load(), 99); // untouched
    EXPECT_EQ (w.wheelStep.load(), 4);
    EXPECT_EQ (w.wheelStops.load(), 5);
    EXPECT_EQ (w.soundingMask[0].load(), uint64_t { 2 });
    EXPECT_EQ (w.soundingMask[1].load(), (uint64_t { 1 } << 63) | 1u);
    EXPECT_EQ (w.inputMask[1].load(), 5u);
    EXPECT_STREQ (w.wayEndingName.load(), "");

    // Two verse steps of automatic bars; the verse plays 3 chords: 9 bars a step.
    e.stepCount = 2;
    e.stepCountOf[0] = 3;
    e.steps[0].wayChords = 5;
    e.chordsInStep = 3;
    publishState (e, frame, w);
    EXPECT_EQ (w.stepBarsLeft.load(), -1.0f); // host stopped
    EXPECT_EQ (w.stepLeft.load(), 6);
    EXPECT_FLOAT_EQ (w.stepProgress.load(), 3.0f / 9.0f);
    EXPECT_EQ (w.wayLength.load(), 5);
    EXPECT_EQ (w.formStepBars[1].load(), 9);
    e.params.wayTarget = 0; // a way home that does not follow the form
    publishState (e, frame, w);
    EXPECT_EQ (w.wayLength.load(), 3);

    e.wasPlaying = true;
    e.stepStartBar = 8.0;
    e.barPos = 11.5;
    publishState (e, frame, w);
    EXPECT_FLOAT_EQ (w.stepBarsLeft.load(), 5.5f);
    EXPECT_FLOAT_EQ (w.stepProgress.load(), 3.5f / 9.0f);

    const struct { int n, bars; } lengths[] = { { 0, 8 }, { 1, 8 }, { 2, 8 }, { 3, 9 }, { 4, 8 }, { 5, 10 }, { 6, 12 }, { 7, 14 }, { 12, 12 } };
    for (auto l : lengths)
    {
        e.stepCountOf[0] = l.n;
        EXPECT_EQ (barsOfStep (e, 0), l.bars) << l.n;
    }
}

TEST (Audition, PlaysTheChipAndStopsWithoutCuttingTheEngine)
{
    FrameRig rig;
    rig.engine.params.bassMode = 2; // both octaves: the most notes a chord gets
    auto f = rig.context();
    rig.words.auditionRoot = 2;
    rig.words.auditionQuality = 0;
    rig.words.auditionBass = 9; // slash bass A
    rig.words.auditionPress = 1;
    rig.words.auditionRelease = 1; // press and release in one block
    playAudition (f, 48000.0);

    std::vector<int> ons, offs;
    for (const auto m : rig.buffer)
    {
        EXPECT_EQ (m.samplePosition, 0);
        EXPECT_EQ (m.data[0] & 15, 0); // channel 1
        ((m.data[0] & 0xF0) == 0x90 ? ons : offs).push_back (m.data[1]);
    }
    ASSERT_GE (ons.size(), 3u);
    EXPECT_LE (ons.size(), 8u);
    EXPECT_EQ (ons[0] % 12, 9);
    EXPECT_EQ (offs.size(), ons.size()); // the press first, then the release
    EXPECT_EQ (rig.frame.auditionCount, 0);

    // The log shows what sounded, note for note; the take gets none of it; the
    // window hears of the chord by its own counter, not as a chord the engine played.
    std::vector<int> loggedOns, loggedOffs;
    rig.log.drain ([&] (const LogEvent& l) {
        EXPECT_EQ (l.channel, 1);
        (l.kind == 'O' ? loggedOns : loggedOffs).push_back (l.note);
    });
    EXPECT_EQ (loggedOns, ons);
    EXPECT_EQ (loggedOffs, offs);
    rig.recArmed = true;
    EXPECT_TRUE (rig.takes().empty());
    EXPECT_EQ (rig.words.auditionShownCount.load(), 1);
    EXPECT_EQ (rig.words.auditionShownRoot.load(), 2);
    EXPECT_EQ (rig.words.auditionShownQuality.load(), 0);
    EXPECT_EQ (rig.words.chordCount.load(), 0);

    // A press alone rings for 4 seconds at most; the engine striking one of its keys
    // meanwhile keeps its note when the audition lets go.
    rig.out.clear();
    rig.words.auditionPress = 2;
    playAudition (f, 48000.0);
    const int first = rig.frame.auditionNotes[0];
    juce::MidiBuffer host, spare;
    writeOutput (rig.buffer, host, spare, rig.frame, rig.words, 64, false);
    rig.out.clear();
    rig.out.add3 (0x90, (uint8_t) first, 99, 0); // the engine, on channel 1 too
    rig.frame.sampleClock += 4 * 48000;
    playAudition (f, 48000.0);
    const int playing = rig.frame.auditionCount;
    EXPECT_GT (playing, 0);
    // While it rings, the sent keyboard's mask holds its notes.
    publishState (rig.engine, rig.frame, rig.words);
    for (int i = 0; i < playing; ++i)
    {
        const int note = rig.frame.auditionNotes[i];
        EXPECT_NE (rig.words.soundingMask[note >> 6].load() & (uint64_t { 1 } << (note & 63)), 0u) << note;
    }
    writeOutput (rig.buffer, host, spare, rig.frame, rig.words, 64, false);
    rig.out.clear();
    rig.frame.sampleClock += 1;
    playAudition (f, 48000.0);
    EXPECT_EQ (rig.frame.auditionCount, 0);
    writeOutput (rig.buffer, host, spare, rig.frame, rig.words, 64, false);
    bool cut = false;
    for (const auto m : host)
        cut = cut || m.data[1] == first;
    EXPECT_FALSE (cut);
    EXPECT_EQ ((int) FrameRig::lines (host).size(), playing - 1);
    EXPECT_EQ (rig.frame.outputHolders[0][first], 1);
}

TEST (Thru, ReleasesTheEngineAndPassesEverythingUnchanged)
{
    FrameRig rig;
    auto& e = rig.engine;
    e.sounding[50] = e.sounding[62] = true;
    e.noteChannel[50] = 3;
    e.noteChannel[62] = 11;
    e.enginePedal = true;
    e.pedalChannel = 3;
    e.heldKey = 50;
    e.pushPending ({ 70, 90, 10, 0 });
    rig.frame.harpPedal = true;
    rig.frame.harpChannel = 6;
    rig.frame.sampleClock = 1000;
    rig.line->latencyApplied = 200;
    const uint8_t waiting[3] = { 0x90, 66, 80 };
    rig.line->add (1100, 1000, waiting, 3);

    const uint8_t sysex[4] = { 0xF0, 0x7D, 0x01, 0xF7 };
    auto in = midiOf ({ { 0, on (2, 40, 90) }, { 7, cc (5, 1, 3) }, { 200, off (2, 40) } });
    in.addEvent (sysex, 4, 9);
    thruBlock (e, rig.frame, *rig.line, rig.out, in, 64, 1000, &rig.log);
    // The line's waiting note-on goes out first, at offset 0, ahead of the releases.
    EXPECT_EQ (FrameRig::lines (rig.buffer), (std::vector<std::string> {
        "0: 144 66 80", "0: 130 50 0", "0: 138 62 0", "0: 178 64 0", "0: 181 64 0", "0: 145 40 90", "7: 180 1 3",
        "9: 240 125 1 247", "63: 129 40 0" }));
    EXPECT_FALSE (e.sounding[50]);
    EXPECT_EQ (e.lastOff[50], 1000);
    EXPECT_EQ (e.pendingCount, 0);
    EXPECT_EQ (e.heldKey, -1);
    EXPECT_EQ (rig.line->latencyLineCount, 0);
    EXPECT_FALSE (rig.frame.harpPedal);
    // The passed notes are logged in and out at their own times; the engine's
    // releases, the pedals, the controller and the sysex are not.
    std::vector<std::string> logged;
    rig.log.drain ([&] (const LogEvent& l) {
        logged.push_back (std::string (1, l.kind) + " " + std::to_string (l.note) + " " + std::to_string (l.velocity) + " ch"
                          + std::to_string (l.channel) + " @" + std::to_string (l.time));
    });
    EXPECT_EQ (logged, (std::vector<std::string> { "I 40 90 ch2 @1000", "O 40 90 ch2 @1000", "i 40 0 ch2 @1063",
                                                   "o 40 0 ch2 @1063" }));
}

TEST (Thru, TheLineGoesOutInTimeOrderCountedAsAPlayingBlockCountsIt)
{
    // A grace before the beat enters the line ahead of a release already waiting; a
    // key the player holds (passed unchanged) is struck again by the engine, and a
    // release of a key with two holders ends only the engine's hold.
    FrameRig rig;
    auto& e = rig.engine;
    rig.frame.sampleClock = 1000;
    rig.line->latencyApplied = 200;
    const uint8_t on66[3] = { 0x90, 66, 80 }, off70[3] = { 0x80, 70, 0 }, off65[3] = { 0x80, 65, 0 },
                  on64[3] = { 0x90, 64, 70 };
    rig.line->add (1100, 1000, on66, 3);
    rig.line->add (1150, 1000, off70, 3);
    rig.line->add (1188, 1000, off65, 3);
    rig.line->add (1187, 1000, on64, 3);
    e.sounding[66] = true; // its note-on still waits in the line
    e.noteChannel[66] = 1;
    rig.frame.outputHolders[0][66] = 1; // the player's note
    rig.frame.outputHolders[0][70] = 2; // the player's and the engine's
    rig.frame.outputHolders[0][65] = 1;

    thruBlock (e, rig.frame, *rig.line, rig.out, {}, 64, 1000);
    EXPECT_EQ (FrameRig::lines (rig.buffer),
               (std::vector<std::string> { "0: 128 66 0", "0: 144 66 80", "0: 144 64 70", "0: 128 65 0" }));
    EXPECT_EQ (rig.frame.outputHolders[0][66], 1); // the player's hold is left to end it
    EXPECT_EQ (rig.frame.outputHolders[0][70], 1);
    EXPECT_EQ (rig.frame.outputHolders[0][64], 1);
    EXPECT_EQ (rig.frame.outputHolders[0][65], 0);
    EXPECT_FALSE (e.sounding[66]);
}

namespace
{
// A Thru block through the output step, as the processor runs it, into `pairing`.
void thruRoad (FrameRig& rig, const juce::MidiBuffer& in, int n)
{
    rig.out.clear();
    thruBlock (rig.engine, rig.frame, *rig.line, rig.out, in, n, 1000);
    juce::MidiBuffer host, spare;
    writeOutput (rig.buffer, host, spare, rig.frame, rig.words, n, true);
    rig.pairing.take (host, true);
    rig.frame.sampleClock += n;
}
} // namespace

TEST (Thru, WhatTheLatencyLineStillHoldsIsLetGoAfterItSounds)
{
    // A chord struck while the output runs 2000 samples late: when Thru takes over
    // in the next block its note-ons are still in the line. They sound, and the
    // engine's releases follow them; a key the player strikes in that block over a
    // note of the chord keeps sounding until the player lets it go.
    for (const bool playerTakesAKey : { false, true })
    {
        FrameRig rig;
        rig.engine.params.liveGrace = 0;
        rig.engine.params.timingProfile = 0;
        rig.line->latencyApplied = 2000;
        rig.road (midiOf ({ { 0, on (1, 48, 100) } }), 256);
        ASSERT_GT (rig.line->latencyLineCount, 0);
        const int key = rig.engine.voicing.notes[0];
        juce::MidiBuffer in;
        if (playerTakesAKey)
            in.addEvent (on (1, key, 70), 10);
        thruRoad (rig, in, 256);
        EXPECT_EQ (rig.pairing.doubleOns, 0) << playerTakesAKey;
        EXPECT_EQ (rig.pairing.stillOn(), playerTakesAKey ? 1 : 0) << playerTakesAKey;
        thruRoad (rig, midiOf ({ { 0, off (1, 48) } }), 256);
        if (playerTakesAKey)
            rig.road (midiOf ({ { 5, off (1, key) } }), 256);
        EXPECT_EQ (rig.pairing.stillOn(), 0) << playerTakesAKey;
        EXPECT_EQ (rig.pairing.doubleOns + rig.pairing.strayOffs, 0) << playerTakesAKey << " " << rig.pairing.firstStray;
    }
}

TEST (Thru, ABlockOfNoSamplesLetsTheEngineGoAndHoldsThePlayersKey)
{
    // Thru begins with a block of no samples in which the player strikes a key of
    // the chord the engine plays (still held, or let go before): the engine's note
    // ends first, and when the engine strikes that key again later, the instrument
    // hears the player's note end first.
    for (const bool chordHeld : { true, false })
    {
        FrameRig rig;
        rig.engine.params.liveGrace = 0;
        rig.engine.params.timingProfile = 0;
        rig.road (midiOf ({ { 0, on (1, 48, 100) } }), 256);
        const int key = rig.engine.voicing.notes[0];
        if (! chordHeld)
            rig.road (midiOf ({ { 0, off (1, 48) } }), 256);
        thruRoad (rig, midiOf ({ { 0, on (1, key, 70) } }), 0);
        EXPECT_EQ (rig.pairing.doubleOns, 0) << chordHeld;
        EXPECT_FALSE (rig.engine.sounding[key]) << chordHeld;
        if (chordHeld)
            rig.road (midiOf ({ { 0, off (1, 48) } }), 256);
        rig.road (midiOf ({ { 0, on (1, 48, 100) } }), 256);
        EXPECT_EQ (rig.pairing.doubleOns, 0) << chordHeld;
        rig.road (midiOf ({ { 0, off (1, 48) }, { 1, off (1, key) } }), 256);
        EXPECT_EQ (rig.pairing.stillOn(), 0) << chordHeld;
        EXPECT_EQ (rig.pairing.strayOffs, 0) << chordHeld << " " << rig.pairing.firstStray;
    }
}

TEST (Thru, TheReleasesOfKeysTheMapTookBeforeItStayBack)
{
    // A chord key, a way key, a keyswitch and a feel key are held as Thru begins, with
    // a key passed on: in Thru only the passed key's release goes out (the others'
    // presses never did), and a key pressed and let go in Thru passes both ways.
    FrameRig rig;
    rig.road (midiOf ({ { 0, on (1, 48, 100) }, { 1, on (1, 25, 90) }, { 2, on (1, 24, 90) }, { 3, on (1, 96, 90) },
                        { 4, on (1, 100, 90) } }),
              256);
    thruRoad (rig, midiOf ({ { 0, off (1, 48) }, { 1, off (1, 25) }, { 2, off (1, 24) }, { 3, off (1, 96) }, { 4, off (1, 100) },
                             { 5, on (1, 48, 80) }, { 6, off (1, 48) } }),
              64);
    EXPECT_EQ (rig.pairing.thruStrays + rig.pairing.strayOffs, 0) << rig.pairing.firstStray;
    EXPECT_EQ (rig.pairing.stillOn(), 0);
    EXPECT_EQ (rig.engine.thruHeld[48] + rig.engine.thruHeld[24] + rig.engine.thruHeld[100], 0);
}

TEST (OutputStep, ADuplicateNoteOnIsPrecededByANoteOff)
{
    FrameRig rig;
    juce::MidiBuffer engineOut, host, spare;
    engineOut.ensureSize (4096);
    spare.ensureSize (4096);
    rig.frame.outputStorage = spare.data.begin();
    host.addEvent (on (1, 99, 1), 0); // what the host handed in
    engineOut.addEvent (on (2, 60, 90), 5);
    engineOut.addEvent (on (2, 60, 80), 9);
    engineOut.addEvent (on (3, 60, 70), 9);
    engineOut.addEvent (off (3, 60), 900);
    writeOutput (engineOut, host, spare, rig.frame, rig.words, 64, false);
    EXPECT_EQ (FrameRig::lines (host), (std::vector<std::string> { "5: 145 60 90", "9: 129 60 0", "9: 145 60 80", "9: 146 60 70", "63: 130 60 0" }));
    EXPECT_EQ (rig.words.noteOnStamp[60].load(), 9);
    EXPECT_EQ (host.data.begin(), rig.frame.outputStorage); // the reserved storage went to the host
    EXPECT_EQ (rig.frame.outputHolders[1][60], 2);
    EXPECT_EQ (rig.frame.outputHolders[2][60], 0);

    // Next block: written in place.
    writeOutput (juce::MidiBuffer(), host, spare, rig.frame, rig.words, 64, false);
    EXPECT_EQ (host.data.begin(), rig.frame.outputStorage);
    EXPECT_TRUE (host.isEmpty());
}

TEST (OutputStep, EachReleaseEndsOnlyItsOwnHoldOfAKey)
{
    // Two holders of one key (a note passed on and the engine's, in either order of
    // release), a release of a key nothing holds, and all notes off; Thru counts but
    // passes the stream as it came.
    struct Case
    {
        const char* name;
        std::vector<std::pair<int, juce::MidiMessage>> events;
        bool thru;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases {
        { "second holder", { { 0, on (1, 31, 90) }, { 4, on (1, 31, 70) }, { 8, off (1, 31) }, { 12, off (1, 31) } }, false,
          { "0: 144 31 90", "4: 128 31 0", "4: 144 31 70", "12: 128 31 0" } },
        { "holders on two channels", { { 0, on (1, 31, 90) }, { 4, on (2, 31, 70) }, { 8, off (1, 31) }, { 12, off (2, 31) } }, false,
          { "0: 144 31 90", "4: 145 31 70", "8: 128 31 0", "12: 129 31 0" } },
        { "nothing holds the key", { { 3, off (1, 40) } }, false, {} },
        // An instrument that ignores all notes off still holds the key: its release goes out.
        { "all notes off lets go of no hold", { { 0, on (5, 50, 90) }, { 1, cc (5, 123, 0) }, { 2, off (5, 50) }, { 3, on (5, 50, 80) } }, false,
          { "0: 148 50 90", "1: 180 123 0", "2: 132 50 0", "3: 148 50 80" } },
        { "Thru", { { 0, on (1, 31, 90) }, { 4, on (1, 31, 70) }, { 8, off (1, 31) }, { 12, off (1, 31) }, { 13, off (1, 40) } }, true,
          { "0: 144 31 90", "4: 144 31 70", "8: 128 31 0", "12: 128 31 0", "13: 128 40 0" } },
    };
    for (const auto& c : cases)
    {
        FrameRig rig;
        juce::MidiBuffer engineOut, host, spare;
        for (const auto& [pos, m] : c.events)
            engineOut.addEvent (m, pos);
        writeOutput (engineOut, host, spare, rig.frame, rig.words, 64, c.thru);
        EXPECT_EQ (FrameRig::lines (host), c.want) << c.name;
        int holders = 0;
        for (auto& channel : rig.frame.outputHolders)
            for (auto h : channel)
                holders += h;
        EXPECT_EQ (holders, c.events.back().second.isNoteOn() ? 1 : 0) << c.name;
    }
}

TEST (OutputStep, AnEmptyBlockPassesWhatTheFrameDoesNotReadAndHoldsTheRestBack)
{
    FrameRig rig;
    const uint8_t sysex[4] = { 0xF0, 0x7D, 0x02, 0xF7 };
    juce::MidiBuffer host = midiOf ({ { 3, off (1, 40) }, { 5, juce::MidiMessage::pitchWheel (2, 9000) }, { 6, on (1, 97, 110) },
                                      { 7, cc (1, 123, 0) }, { 9, cc (1, 7, 5) }, { 10, on (1, 10, 90) } });
    host.addEvent (sysex, 4, 8);
    passEmptyBlock (host, rig.buffer, rig.frame);
    EXPECT_EQ (FrameRig::lines (host), (std::vector<std::string> { "0: 225 40 70", "0: 240 125 2 247", "0: 176 7 5" }));
    EXPECT_EQ (rig.frame.heldBackCount, 4);
    EXPECT_EQ (rig.frame.sampleClock, 0);
    EXPECT_TRUE (rig.paramSets.empty());

    // The next block takes them first, at offset 0 and in order (C#6 before anything).
    rig.engine.sounding[50] = true;
    const auto out = rig.block (midiOf ({ { 2, off (1, 10) } }), 64);
    EXPECT_EQ (out, (std::vector<std::string> { "0: 128 50 0", "0: 176 123 0", "0: 144 10 90", "2: 128 10 0" }));
    EXPECT_EQ (rig.frame.heldBackCount, 0);
    ASSERT_EQ (rig.paramSets.size(), 1u);
    EXPECT_EQ (rig.paramSets[0].first, FeelParam::timing);
    std::vector<LogEvent> l;
    rig.log.drain ([&] (const LogEvent& e) { l.push_back (e); });
    ASSERT_EQ (l.size(), 5u); // four from the input, one from the engine's stop
    EXPECT_EQ (l[0].note, 40);
    EXPECT_EQ (l[0].time, 0);
}
