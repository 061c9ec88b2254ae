#include "engine/frame/Audition.h"
#include "engine/frame/OutputStep.h"
#include "engine/frame/Publish.h"
#include "engine/frame/ThruBlock.h"
#include "tests/core/FrameRig.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tolvane;
using namespace zevo::test;

namespace
{
HostPosition playingAt (double ppq, double tempo = 120.0)
{
    HostPosition p;
    p.known = true;
    p.playing = true;
    p.ppq = ppq;
    p.tempo = tempo;
    p.bar = ppq / 4.0;
    return p;
}

std::vector<LogEvent> logs (FrameRig& rig)
{
    std::vector<LogEvent> v;
    rig.log.drain ([&] (const LogEvent& e) { v.push_back (e); });
    return v;
}
} // namespace

TEST (BlockFrame, ControllersTheBlockActsOn)
{
    // CC1 is the wheel: consumed with "wheelVoicing", passed on without.
    for (bool wheel : { false, true })
    {
        FrameRig rig;
        rig.wheelVoicingOn = wheel;
        const auto out = rig.block (midiOf ({ { 5, cc (2, 1, 77) } }), 64);
        EXPECT_EQ (out.size(), wheel ? 0u : 1u);
        EXPECT_EQ (rig.words.modWheel.load(), 77);
    }

    // CC64 holds the player's pedal (and the take hears it); the engine's pedal lets go.
    FrameRig rig;
    rig.recArmed = true;
    rig.engine.enginePedal = true;
    EXPECT_EQ (rig.block (midiOf ({ { 10, cc (4, 64, 100) } }), 64), (std::vector<std::string> { "10: 179 64 100" }));
    EXPECT_TRUE (rig.frame.sustainDown);
    EXPECT_TRUE (rig.engine.pedalDown);
    EXPECT_FALSE (rig.engine.enginePedal);
    const auto takes = rig.takes();
    ASSERT_EQ (takes.size(), 1u);
    EXPECT_EQ (takes[0].ctrl, 64);
    EXPECT_EQ (takes[0].channel, 4);
    EXPECT_DOUBLE_EQ (takes[0].time, 10 * rig.engine.beatsPerSample);

    // CC123 stops the engine where it stands and passes on; the input keys are forgotten.
    for (int controller : { 120, 123 })
    {
        FrameRig stop;
        stop.engine.sounding[60] = stop.engine.sounding[64] = true;
        stop.engine.noteChannel[60] = stop.engine.noteChannel[64] = 2;
        stop.engine.pushPending ({ 67, 90, 100, 0 });
        stop.engine.heldKey = 48;
        stop.engine.bassOffAt = 9999;
        stop.frame.inputRava[0] = 1;
        const auto out = stop.block (midiOf ({ { 20, cc (2, controller, 0) } }), 64);
        EXPECT_EQ (out, (std::vector<std::string> { "20: 129 60 0", "20: 129 64 0", "20: 177 " + std::to_string (controller) + " 0" }));
        EXPECT_EQ (stop.engine.pendingCount, 0);
        EXPECT_EQ (stop.engine.heldKey, -1);
        EXPECT_EQ (stop.engine.bassOffAt, -1);
        EXPECT_EQ (stop.engine.lastOff[60], 20);
        EXPECT_EQ (stop.frame.inputRava[0], 0u);
    }
}

TEST (BlockFrame, EveryIncomingNoteIsLoggedAndHeldAtTheInput)
{
    FrameRig rig;
    rig.block (midiOf ({ { 1, on (3, 10, 90) }, { 2, on (3, 60, 80) }, { 3, on (3, 100, 70) }, { 4, off (3, 60) } }), 64);
    // The input's lines only: note 60 is a chord key, whose chord is logged as output.
    auto l = logs (rig);
    l.erase (std::remove_if (l.begin(), l.end(), [] (const tolvane::LogEvent& e) { return e.kind != 'I' && e.kind != 'i'; }),
             l.end());
    ASSERT_EQ (l.size(), 4u);
    EXPECT_EQ (l[1].kind, 'I');
    EXPECT_EQ (l[1].note, 60);
    EXPECT_EQ (l[1].channel, 3);
    EXPECT_EQ (l[3].kind, 'i');
    EXPECT_EQ (l[3].time, 4);
    EXPECT_EQ (rig.frame.inputRava[0], uint64_t { 1 } << 10);
    EXPECT_EQ (rig.frame.inputRava[1], uint64_t { 1 } << (100 - 64));
}

TEST (BlockFrame, TheEnginesLaterNotesKeepTheChordsChannel)
{
    FrameRig rig;
    rig.block (midiOf ({ { 0, cc (7, 7, 100) } }), 64); // the last channel message is on 7
    rig.engine.pushPending ({ 61, 90, 70, 0 });
    rig.engine.pushPending ({ 61, 0, 150, 0 });
    rig.engine.sounding[62] = true;
    rig.engine.noteChannel[62] = 3;
    rig.engine.pushPending ({ 62, 0, 80, 0 });
    EXPECT_EQ (rig.block ({}, 64), (std::vector<std::string> { "6: 150 61 90", "16: 130 62 0" }));
    EXPECT_EQ (rig.block (midiOf ({ { 10, cc (1, 7, 1) } }), 64), (std::vector<std::string> { "10: 176 7 1", "22: 134 61 0" }));
}

TEST (BlockFrame, BeatClockAndTheTakesRestartRecord)
{
    FrameRig rig;
    rig.recArmed = true;
    // 512 samples at 120 bpm, 48 kHz: a block is 1/46.875 of a quarter note.
    const struct { double ppq; bool restart; } blocks[] = {
        { 0.0, false }, { 8.0, false }, { 7.8, false }, { 7.5, true }, { 7.5, false },
    };
    for (auto b : blocks)
    {
        rig.block ({}, 512, playingAt (b.ppq));
        const auto takes = rig.takes();
        EXPECT_EQ (takes.size(), b.restart ? 1u : 0u) << b.ppq;
        if (! takes.empty())
        {
            EXPECT_EQ (takes[0].ctrl, RecKind::restart);
            EXPECT_EQ (takes[0].channel, 0);
            EXPECT_EQ (takes[0].time, 0.0);
        }
        EXPECT_DOUBLE_EQ (rig.engine.blockBeat, b.ppq);
    }

    // Stopped, the beat runs on from where the last block ended.
    const double endBeat = 7.5 + 512 * 2.0 / 48000.0;
    rig.block ({}, 512);
    EXPECT_DOUBLE_EQ (rig.engine.blockBeat, endBeat);
    EXPECT_EQ (rig.frame.expectedPpq, -1.0);
    EXPECT_TRUE (rig.frame.hostPlaying); // a block without a position keeps the last flag
}

TEST (BlockFrame, ResetsWhenPlayStartsAndOnRequest)
{
    const auto dirty = [] (FrameRig& rig) {
        rig.engine.params.key = 2;
        rig.engine.params.minor = true;
        rig.engine.curKey = 7;
        rig.engine.wayCount = 3;
        rig.engine.wayStep = 1;
        rig.engine.lastRoute = 4;
        rig.engine.goalCache[1].root = 5;
        rig.engine.cachePart = 1;
        rig.engine.currentPart = 2;
        rig.engine.voicer.prevNotes[0] = 40;
    };
    const auto isReset = [] (const FrameRig& rig) {
        const auto& e = rig.engine;
        return e.curKey == 2 && e.songKey == 2 && e.curMinor && e.wayCount == 0 && e.wayStep == 0 && e.lastRoute == -1
            && e.goalCache[1].root == -1 && e.cachePart == -1 && e.currentPart == -1
            && e.voicer.prevNotes[0] == 59 + 4 * e.voicer.registerIndex && e.voicer.prevCount == 4;
    };

    FrameRig rig;
    dirty (rig);
    rig.block ({}, 64);
    EXPECT_FALSE (isReset (rig)); // stopped: nothing
    rig.block ({}, 64, playingAt (0.0));
    EXPECT_TRUE (isReset (rig)); // the first block of play
    dirty (rig);
    rig.block ({}, 64, playingAt (1.0));
    EXPECT_FALSE (isReset (rig)); // still playing

    rig.words.restartRequest = true; // the Reset button, host stopped
    rig.block ({}, 64);
    EXPECT_TRUE (isReset (rig));
    EXPECT_FALSE (rig.words.restartRequest.load());

    dirty (rig);
    rig.words.keyResetRequest = true; // the key alone
    rig.block ({}, 64);
    EXPECT_EQ (rig.engine.curKey, 2);
    EXPECT_EQ (rig.engine.wayCount, 0);
    EXPECT_EQ (rig.engine.goalCache[1].root, 5);
}

TEST (BlockFrame, TheVariationSeedsTheEngineRepeatably)
{
    ChordEngine a, b;
    a.chordsInPart = 9;
    a.wayLen = 3;
    a.setVariation (5);
    b.setVariation (5);
    EXPECT_NE (a.rng, 0u); // a zero state would never move
    EXPECT_EQ (a.rng, b.rng);
    EXPECT_EQ (a.chordsInPart, 0);
    EXPECT_EQ (a.wayLen, -1);

    const uint32_t five = a.rng;
    a.wayLen = 3;
    a.setVariation (5); // the same value changes nothing
    EXPECT_EQ (a.wayLen, 3);
    a.setVariation (6);
    EXPECT_NE (a.rng, five);
    a.setVariation (0);
    EXPECT_EQ (a.variation, 1);

    // A form's steps of one kind differ by their occurrence; a step's own variation wins.
    ChordEngine form;
    form.variation = 5;
    form.stepCount = 3;
    form.steps[0].kind = form.steps[1].kind = 0;
    form.steps[2].kind = 0;
    form.steps[2].variation = 5;
    uint32_t seeds[3];
    for (int i = 0; i < 3; ++i)
    {
        form.stepIndex = i;
        form.enteredPart();
        seeds[i] = form.rng;
    }
    EXPECT_NE (seeds[0], seeds[1]);
    EXPECT_NE (seeds[1], seeds[2]);
    EXPECT_EQ (seeds[0], five); // a form's first verse step seeds like a song without a form
}

TEST (BlockFrame, ThePartPlayedIsRecordedWithoutAForm)
{
    ChordEngine e;
    e.playedPart (2, 4);
    EXPECT_EQ (e.currentPart, 2);
    EXPECT_EQ (e.stepIndex, 0);
    EXPECT_EQ (e.chordsInStep, 0);
}

TEST (BlockFrame, AKeyPassedInThruKeepsItsReleaseThroughAllNotesOffAndEndsWhenTheMapTakesIt)
{
    // A key pressed in Thru passes raw, and so does its release after Thru, also after
    // all notes off (an instrument that ignores it still holds the key). Pressed again
    // once the keyboard map has it, the passed note ends there and the key is the map's.
    struct Case
    {
        const char* name;
        bool allOffInThru;
        bool allOffAfter;
        bool pressAgain;
    };
    for (const Case c : { Case { "all notes off in Thru", true, false, false },
                          Case { "all notes off after Thru", false, true, false },
                          Case { "pressed again after Thru", false, false, true } })
    {
        FrameRig rig;
        juce::MidiBuffer thru = midiOf ({ { 0, on (1, 60, 90) } });
        if (c.allOffInThru)
            thru.addEvent (cc (1, 123, 0), 5);
        thruBlock (rig.engine, rig.frame, *rig.line, rig.out, thru, 64, 1000);
        rig.frame.sampleClock += 64;
        if (c.allOffAfter)
            rig.block (midiOf ({ { 0, cc (1, 120, 0) } }), 64);

        // The chord of another key sounds; the Thru key comes back (pressed again or only released).
        rig.block (midiOf ({ { 0, on (1, 64, 90) } }), 4800);
        juce::MidiBuffer again;
        if (c.pressAgain)
            again.addEvent (on (1, 60, 90), 0);
        again.addEvent (off (1, 60), 10);
        const auto released = rig.block (again, 4800);
        const auto has = [&released] (const char* line) { return std::find (released.begin(), released.end(), line) != released.end(); };
        if (! c.pressAgain)
        {
            EXPECT_TRUE (has ("10: 128 60 0")) << c.name << ": the release was kept back";
        }
        else
        {
            EXPECT_TRUE (has ("0: 128 60 0")) << c.name << ": the passed note was left on";
            EXPECT_FALSE (has ("10: 128 60 0")) << c.name << ": the release went past the map";
            rig.block ({}, 9600);
            for (int n = 0; n < 128; ++n)
                EXPECT_FALSE (rig.engine.sounding[n]) << c.name << ": note " << n << " hangs";
            EXPECT_EQ (rig.engine.heldKey, -1) << c.name;
        }
    }
}
