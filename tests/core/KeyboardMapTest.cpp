/*
 * Checks how incoming notes are sorted into keyswitches, feel keys, chord keys and notes passed
 * on. Most tests send MIDI through a FrameRig block and then compare what came out, which
 * parameters were set and what the engine and display words hold. Two call mapNote() directly to
 * see the action, note and channel it returns. What a press did is remembered per channel and
 * note, so its release can be treated the same way even if the keyswitch setting changes in
 * between.
 */
#include "tests/core/FrameRig.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tolvane;
using namespace zevo::test;

namespace
{
// Pressing (and releasing) one key: what the keyboard map asked of the parameters.
struct Press
{
    // The value is the parameter's choice number, which is not always the value the engine stores.
    int note, velocity;
    FeelParam param;
    float value;
};
} // namespace

TEST (KeyboardMap, VelocityBordersOfKeyswitchesAndFeelKeys)
{
    // Velocities come in pairs on either side of a border. Key 97 changes between 25 and 26, 50
    // and 51, 75 and 76, 100 and 101, and harder presses give lower choices.
    const Press presses[] = {
        { 96, 31, FeelParam::autoFingers, 0 }, { 96, 32, FeelParam::autoFingers, 1 },
        { 34, 63, FeelParam::open, 0 }, { 34, 64, FeelParam::open, 1 },
        { 97, 25, FeelParam::timing, 5 }, { 97, 26, FeelParam::timing, 4 },
        { 97, 50, FeelParam::timing, 4 }, { 97, 51, FeelParam::timing, 3 },
        { 97, 75, FeelParam::timing, 3 }, { 97, 76, FeelParam::timing, 2 },
        { 97, 100, FeelParam::timing, 2 }, { 97, 101, FeelParam::timing, 1 },
        { 98, 47, FeelParam::bassRing, 0 }, { 98, 48, FeelParam::bassRing, 4 },
        { 98, 79, FeelParam::bassRing, 4 }, { 98, 80, FeelParam::bassRing, 3 },
        { 98, 103, FeelParam::bassRing, 3 }, { 98, 104, FeelParam::bassRing, 2 },
        { 98, 119, FeelParam::bassRing, 2 }, { 98, 120, FeelParam::bassRing, 1 },
        { 24, 90, FeelParam::bassMode, 1 }, { 26, 90, FeelParam::bassMode, 2 },
        { 28, 90, FeelParam::bassMode, 3 }, { 29, 90, FeelParam::bassMode, 0 },
        { 31, 90, FeelParam::registerChoice, 0 }, { 33, 90, FeelParam::registerChoice, 1 },
        { 35, 90, FeelParam::registerChoice, 2 },
    };
    // Turns a timing choice into the engine's profile number. Velocity 26 sets choice 4, which is
    // profile 2. Choice 0 is not reachable from this key, hence the -1.
    constexpr int kProfileOfTiming[6] = { -1, 0, 1, 4, 2, 3 };
    // Turns a bass length choice into beats: velocity 48 sets choice 4, a ring of 4 beats, and
    // velocity 120 sets choice 1, half a beat.
    constexpr float kRingOfChoice[5] = { 0.0f, 0.5f, 1.0f, 2.0f, 4.0f };

    for (const auto& p : presses)
    {
        // A new rig for each press, so the counters checked below start from zero.
        FrameRig rig;
        const auto out = rig.block (midiOf ({ { 3, on (2, p.note, p.velocity) }, { 9, off (2, p.note) } }), 64);
        EXPECT_TRUE (out.empty()) << p.note; // every one of them is consumed, press and release
        // One change for a press and a release together: the release must not set the parameter
        // again. ASSERT stops here because the next lines read the first entry.
        ASSERT_EQ (rig.paramSets.size(), 1u) << p.note << " " << p.velocity;
        EXPECT_EQ (rig.paramSets[0].first, p.param) << p.note << " " << p.velocity;
        EXPECT_EQ (rig.paramSets[0].second, p.value) << p.note << " " << p.velocity;

        // The engine field moves at once, before the next block reads the parameter back.
        const auto& params = rig.engine.params;
        switch (p.param)
        {
            case FeelParam::autoFingers: EXPECT_EQ (params.autoFingers, p.value > 0); break;
            case FeelParam::open: EXPECT_EQ (params.open, p.value > 0); break;
            case FeelParam::timing: EXPECT_EQ (params.timingProfile, kProfileOfTiming[(int) p.value]); break;
            case FeelParam::bassRing: EXPECT_EQ (params.bassRingBeats, kRingOfChoice[(int) p.value]); break;
            case FeelParam::bassMode: EXPECT_EQ (params.bassMode, (int) p.value); break;
            case FeelParam::registerChoice: EXPECT_EQ (params.registerIndex, (int) p.value); break;
        }
        // Notes below 36 share one counter, while 97 and 98 have one each. The shown velocity is
        // checked for the keyswitches and 97.
        const bool keyswitch = p.note < 36;
        EXPECT_EQ (rig.words.keyswitchCount.load(), keyswitch ? 1 : 0);
        EXPECT_EQ (rig.words.timingNoteCount.load(), p.note == 97 ? 1 : 0);
        EXPECT_EQ (rig.words.ringNoteCount.load(), p.note == 98 ? 1 : 0);
        if (keyswitch || p.note == 97)
        {
            EXPECT_EQ (rig.words.controlVelocity.load(), p.velocity);
        }
    }

    // F#0: struck soft the runs fall, hard they rise; the release ends both.
    for (auto [velocity, hold] : { std::pair { 63, 2 }, { 64, 1 } })
    {
        FrameRig rig;
        rig.block (midiOf ({ { 0, on (1, 30, velocity) } }), 64);
        EXPECT_TRUE (rig.engine.runHeld);
        EXPECT_EQ (rig.engine.runDown, velocity < 64);
        // 2 shows falling runs, 1 rising ones, and 0 that the key is up.
        EXPECT_EQ (rig.words.runHold.load(), hold);
        EXPECT_EQ (rig.words.keyswitchNote.load(), 30);
        rig.block (midiOf ({ { 0, off (1, 30) } }), 64);
        EXPECT_FALSE (rig.engine.runHeld);
        EXPECT_EQ (rig.words.runHold.load(), 0);
    }
}

TEST (KeyboardMap, WhatPassesOnWithKeyswitchesOnAndOff)
{
    for (bool keyswitches : { true, false })
    {
        FrameRig rig;
        rig.keyswitchesOn = keyswitches;
        juce::MidiBuffer in;
        // The sample position equals the note number, so the start of an output line tells which
        // key caused it. Press and release share a position, and a MidiBuffer keeps events at one
        // position in the order they were added.
        for (int note = 0; note < 128; ++note)
        {
            in.addEvent (on (3, note, 100), note);
            in.addEvent (off (3, note), note);
        }
        auto out = rig.block (in, 512);
        // What the chord keys (notes 36..95) and the way keys (C#0, D#0) play is the
        // engine's own, not passed on.
        out.erase (std::remove_if (out.begin(), out.end(), [keyswitches] (const std::string& line) {
                       // stoi stops at the colon and so yields the position, which here is the
                       // note.
                       const int at = std::stoi (line);
                       return (at >= 36 && at <= 98) || (keyswitches && (at == 25 || at == 27));
                   }),
                   out.end());
        std::vector<std::string> expected;
        for (int note = 0; note < 128; ++note)
        {
            // Notes 24 to 35 pass when the keyswitches are off. Notes 36 to 98 are handled either
            // way.
            const bool passes = note < 24 || note >= 99 || (! keyswitches && note < 36);
            if (keyswitches && note == 32) // the harp key's pedal, down and up
            {
                // Status 178 is 176 + 2, a controller on channel 3, and 64 is the sustain pedal.
                // Likewise 146 and 130 below are note-on and note-off on channel 3.
                expected.push_back ("32: 178 64 127");
                expected.push_back ("32: 178 64 0");
            }
            if (passes)
            {
                expected.push_back (std::to_string (note) + ": 146 " + std::to_string (note) + " 100");
                expected.push_back (std::to_string (note) + ": 130 " + std::to_string (note) + " 0");
            }
        }
        EXPECT_EQ (out, expected) << keyswitches;
        // C6 acts either way.
        EXPECT_EQ (rig.paramSets.size(), keyswitches ? 11u : 3u); // the keyswitches but C#0, D#0, F#0, G#0; C6, C#6, D6
    }
}

TEST (KeyboardMap, ChordWindowNotesAndTheKeyChangeOctave)
{
    FrameRig rig;
    auto f = rig.context();
    // Notes 36 to 83 keep their number and 84 to 95 move up by 12, to 96 to 107. The way keys come
    // right after that: 25 and 27 are raised by 83 to 108 and 110, so the numbers do not collide.
    const struct { int note; bool on; int to; } cases[] = {
        { 36, true, 36 }, { 83, false, 83 }, { 84, true, 96 }, { 95, false, 107 }, { 25, true, 108 }, { 27, false, 110 },
    };
    for (auto c : cases)
    {
        const auto m = mapNote (f, c.on, c.note, c.on ? 90 : 0, 4, 0);
        EXPECT_EQ (m.action, MapAction::chordWindow) << c.note;
        EXPECT_EQ (m.note, c.to) << c.note;
        EXPECT_EQ (m.channel, 4);
    }
}

TEST (KeyboardMap, AMarkedWayKeyReleaseReachesTheChordWindowWhateverKeyswitchesIs)
{
    FrameRig rig;
    auto f = rig.context();
    EXPECT_EQ (mapNote (f, true, 25, 90, 5, 0).note, 108);
    // The first index is the channel minus one. The mark is kept in the rig's frame, not in f, and
    // survives the change of setting below.
    EXPECT_TRUE (rig.frame.keyswitchHeld[4][25]);

    f.keyswitchesOn = false; // switched off while C#0 is held
    // No mark exists for channel 6, so with keyswitches off this release is an ordinary note.
    EXPECT_EQ (mapNote (f, false, 25, 0, 6, 0).action, MapAction::pass); // another channel's key
    const auto release = mapNote (f, false, 25, 0, 5, 0);
    // The mark outranks the setting. Without it the chord window would see the press of 108 but
    // never its release, and the way chord would stay held.
    EXPECT_EQ (release.action, MapAction::chordWindow);
    EXPECT_EQ (release.note, 108);
    EXPECT_EQ (release.channel, 5);
    // Cleared by the release, so a later one for the same key is not taken for the end of this
    // press.
    EXPECT_FALSE (rig.frame.keyswitchHeld[4][25]);

    // Pressed while off, D#0 (like C0) passes, and so does its release after
    // switching on: the instrument must hear the end of the note it got.
    FrameRig passing;
    passing.keyswitchesOn = false;
    // With keyswitches off no mark is left, and both presses go out to the instrument.
    EXPECT_EQ (passing.block (midiOf ({ { 0, on (1, 27, 90) }, { 1, on (1, 24, 90) } }), 64).size(), 2u);
    passing.keyswitchesOn = true;
    EXPECT_EQ (passing.block (midiOf ({ { 0, off (1, 27) }, { 1, off (1, 24) } }), 64),
               (std::vector<std::string> { "0: 128 27 0", "1: 128 24 0" }));
}

TEST (KeyboardMap, HarpKeyHoldsThePedalOnItsChannel)
{
    // G#0 pressed on channel 6 at 3, released at 70.
    struct Case
    {
        bool arpOn, playerPedal;
        std::vector<std::string> out;
        // In time order. A take is the pedal going down, the harp mark, then whichever pedal event
        // follows.
        std::vector<int> takes; // controller values, -3 for the harp mark
    };
    const Case cases[] = {
        { false, false, { "3: 181 64 127", "70: 181 64 0" }, { 127, -3, 0 } },
        // The player's own pedal (channel 10) is down at the release: no pedal-up.
        { false, true, { "3: 181 64 127", "40: 185 64 127" }, { 127, -3, 127 } },
        { true, false, {}, {} },
    };
    for (const auto& c : cases)
    {
        FrameRig rig;
        // Armed so that the recorded takes can be compared along with the MIDI output.
        rig.recArmed = true;
        rig.engine.params.arpOn = c.arpOn;
        auto in = midiOf ({ { 3, on (6, 32, 90) }, { 70, off (6, 32) } });
        if (c.playerPedal)
            in.addEvent (cc (10, 64, 127), 40);
        // The pedal event was added last but lies at 40, and the buffer orders events by position.
        // Status 181 is a controller on channel 6, 185 one on channel 10.
        EXPECT_EQ (rig.block (in, 128), c.out);
        // The frame's own mark has to be cleared in all three cases, also where no pedal-up is
        // sent because the player still holds theirs.
        EXPECT_FALSE (rig.frame.harpPedal);

        std::vector<int> takes, channels;
        for (const auto& t : rig.takes())
        {
            takes.push_back (t.ctrl == RecKind::harpMark ? -3 : t.velocity);
            channels.push_back (t.channel);
        }
        EXPECT_EQ (takes, c.takes);
        // With the arpeggio on the key does nothing, so there are no takes to compare. Otherwise
        // the pedal is recorded on the key's channel 6 and the harp mark on channel 1. The last
        // entry is the player's pedal on 10, or the pedal-up on 6.
        if (! c.arpOn)
        {
            EXPECT_EQ (channels, (std::vector<int> { 6, 1, c.playerPedal ? 10 : 6 }));
        }
    }
}
