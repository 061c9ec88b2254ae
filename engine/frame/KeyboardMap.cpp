/*
 * Sorts keyboard notes in two passes and turns some of them into parameter changes, pedal events
 * or chord-window notes. The first pass applies the timing and bass-ring keys for the whole block;
 * mapKeyboardNote then swallows those keys and routes the others one by one. A keyswitch press
 * leaves a mark per channel and note, and its release is recognised by that mark. Settings go both
 * to the engine's params, for use at once, and through setParam.
 */
#include "engine/frame/KeyboardMap.h"

#include "engine/output/MidiReader.h"

namespace tolvane
{
namespace
{
constexpr int kTimingProfile[5] = { 3, 2, 4, 1, 0 };

bool recording (const FrameContext& k) noexcept
{
    return takeRecording (k.sink.targets.recFifo, k.sink.targets.recArmed);
}

// Relies on the block beat and beats per sample that beginBlock has set: block beat 8, offset 240
// and 1/24000 beat per sample give 8.01.
double beatAt (const FrameContext& k, int offset) noexcept
{
    return k.engine.blockBeat + offset * k.engine.beatsPerSample;
}

// Channels count from 1 here, while the status byte holds 0..15. The event goes to the output in
// either case, and into the take only while recording.
void pedalOut (FrameContext& k, bool down, int channel, int offset) noexcept
{
    const uint8_t value = down ? 127 : 0;
    k.out.add3 ((uint8_t) (0xB0 + channel - 1), 64, value, offset);
    if (recording (k))
        k.sink.targets.recFifo->push ({ 0, 0, value, (uint8_t) channel, beatAt (k, offset), 64, -1 });
}

void keyswitch (FrameContext& k, int note, int velocity, int channel, int offset) noexcept
{
    auto& p = k.engine.params;
    switch (note)
    {
        case kBassDeepKey: p.bassMode = 1; k.setParam (FeelParam::bassMode, 1.0f); break;
        case kBassBothKey: p.bassMode = 2; k.setParam (FeelParam::bassMode, 2.0f); break;
        case kBassHighKey: p.bassMode = 3; k.setParam (FeelParam::bassMode, 3.0f); break;
        case kBassOffKey: p.bassMode = 0; k.setParam (FeelParam::bassMode, 0.0f); break;
        case kRunKey:
            k.engine.runHeld = true;
            // A velocity below 64 runs down. The published word is 2 for a downward hold, 1 for
            // the other and 0 once the key is released.
            k.engine.runDown = velocity < 64;
            k.words.runHold.store (velocity < 64 ? 2 : 1, kRelaxed);
            break;
        case kRegisterLowKey: p.registerIndex = 0; k.setParam (FeelParam::registerChoice, 0.0f); break;
        case kRegisterMidKey: p.registerIndex = 1; k.setParam (FeelParam::registerChoice, 1.0f); break;
        case kRegisterHighKey: p.registerIndex = 2; k.setParam (FeelParam::registerChoice, 2.0f); break;
        case kOpenKey:
            p.open = velocity >= 64;
            k.setParam (FeelParam::open, p.open ? 1.0f : 0.0f);
            break;
        case kHarpKey:
            // This leaves only the switch: the key is still marked as held and announced below,
            // but the press sends no pedal.
            if (p.arpOn)
                break;
            pedalOut (k, true, channel, offset);
            k.frame.harpPedal = true;
            k.frame.harpChannel = (uint8_t) channel;
            if (recording (k))
                k.sink.targets.recFifo->push ({ 0, 0, 0, 1, beatAt (k, offset), RecKind::harpMark, -1 });
            // Without a held chord key the press gives just the pedal and its mark in the take.
            if (k.engine.heldKey >= 0)
                k.engine.harpRun (k.engine.blockStart + offset, velocity, k.sink);
            break;
        default: break;
    }

    // Needs a channel of 1..16. The mark is what lets mapKeyboardNote find the release later.
    k.frame.keyswitchHeld[channel - 1][note] = true;
    k.words.controlVelocity.store (velocity, kRelaxed);
    k.words.keyswitchNote.store (note, kRelaxed);
    announce (k.words.keyswitchCount);
}

void keyswitchReleased (FrameContext& k, int note, int channel, int offset) noexcept
{
    k.frame.keyswitchHeld[channel - 1][note] = false;
    if (note == kRunKey)
    {
        k.engine.runHeld = false;
        k.engine.runDown = false;
        k.words.runHold.store (0, kRelaxed);
    }
    else if (note == kHarpKey && k.frame.harpPedal)
    {
        // The flag falls in either case, but while the player's own sustain is down no pedal-up
        // goes out, as it would end that sustain too.
        k.frame.harpPedal = false;
        // The pedal goes up where it went down.
        if (! k.frame.sustainDown)
            pedalOut (k, false, k.frame.harpChannel, offset);
    }
}
} // namespace

int timingBand (int v) noexcept
{
    return v < 26 ? 0 : v < 51 ? 1 : v < 76 ? 2 : v < 101 ? 3 : 4;
}

// The choice does not rise with velocity: after 0 it runs from 4 down to 1. So 47 gives 0, 48
// gives 4 and 120 gives 1.
int bassRingChoice (int v) noexcept
{
    return v < 48 ? 0 : v < 80 ? 4 : v < 104 ? 3 : v < 120 ? 2 : 1;
}

// Because this runs ahead of the other events, a D6 at offset 300 already sets the bass ring for a
// chord at offset 10. With several in one block the last one wins.
void controlNotesFirst (FrameContext& k, const juce::MidiBuffer& in) noexcept
{
    // Only note-ons of C#6 and D6 act here: the rest of a dense block is looked at and left.
    forEachEvent (in, [&] (const juce::MidiMessageMetadata& m) {
        if (m.numBytes >= 3 && (m.data[0] & 0xF0) == 0x90 && (m.data[1] == kTimingKey || m.data[1] == kBassRingKey))
            controlNoteFirst (k, m.data, m.numBytes);
    });
}

void controlNoteFirst (FrameContext& k, const uint8_t* data, int size) noexcept
{
    if (size < 3 || (data[0] & 0xF0) != 0x90 || data[2] == 0)
        return;
    const int note = data[1];
    const int v = data[2];
    if (note == kTimingKey)
    {
        // Velocity 60 falls in band 2: the engine gets profile 4, the parameter gets choice 5 - 2
        // = 3.
        const int band = timingBand (v);
        k.engine.params.timingProfile = kTimingProfile[band];
        k.setParam (FeelParam::timing, (float) (5 - band));
        k.words.controlVelocity.store (v, kRelaxed);
        announce (k.words.timingNoteCount);
    }
    else if (note == kBassRingKey)
    {
        const int choice = bassRingChoice (v);
        k.engine.params.bassRingBeats = kBassRingBeats[choice];
        k.setParam (FeelParam::bassRing, (float) choice);
        announce (k.words.ringNoteCount);
    }
}

// The order of the tests matters, since n may be moved up an octave halfway through.
MappedNote mapKeyboardNote (FrameContext& k, bool isOn, int n, int v, int channel, int offset) noexcept
{
    const MappedNote pass { MapAction::pass, n, channel };
    const MappedNote consumed { MapAction::consumed, n, channel };

    if (n == kAutoFingersKey)
    {
        // Unlike the timing key, this one acts in the second pass, so only from its own place in
        // the block. Its release does nothing but is swallowed as well.
        if (isOn)
        {
            k.engine.params.autoFingers = v >= 32;
            k.setParam (FeelParam::autoFingers, v >= 32 ? 1.0f : 0.0f);
        }
        return consumed;
    }
    if (n == kTimingKey || n == kBassRingKey)
        return consumed;

    if (n == kWayKeyLow || n == kWayKeyHigh)
    {
        // The press returns from this branch while keyswitches are on, so keyswitch() never gets
        // these two keys. With keyswitches off an unmarked one falls through and passes.
        const int wayKey = n == kWayKeyLow ? kWayNoteLow : kWayNoteHigh;
        // A marked release always reaches the chord window, whatever "keyswitches"
        // is now: the way chord its press started must stop.
        bool& held = k.frame.keyswitchHeld[channel - 1][n];
        if (! isOn && held)
        {
            held = false;
            return { MapAction::chordWindow, wayKey, channel };
        }
        if (k.keyswitchesOn)
        {
            if (isOn)
                held = true;
            return { MapAction::chordWindow, wayKey, channel };
        }
    }

    if (n >= kPassFrom)
        return pass;
    // Must follow the feel-key tests: C5 (84) becomes 96 and would otherwise be taken for the
    // auto-fingers key.
    if (n >= kKeyChangeLow && n <= kKeyChangeHigh)
        n += 12;

    if (isOn && k.keyswitchesOn && n >= kKeyswitchLow && n <= kKeyswitchHigh)
    {
        keyswitch (k, n, v, channel, offset);
        return consumed;
    }
    // Does not ask whether keyswitches are on: a key pressed before they were turned off must
    // still end its run or pedal.
    if (! isOn && n >= kKeyswitchLow && n <= kKeyswitchHigh && k.frame.keyswitchHeld[channel - 1][n])
    {
        keyswitchReleased (k, n, channel, offset);
        return consumed;
    }
    if (n >= kChordWindowLow && n <= kChordWindowHigh)
        return { MapAction::chordWindow, n, channel };
    // What gets here is a note of 24..35 that is no keyswitch now and has no marked press.
    return pass;
}
} // namespace tolvane
