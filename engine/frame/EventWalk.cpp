#include "engine/frame/EventWalk.h"

#include "engine/frame/KeyboardMap.h"
#include "engine/keys/WheelVoicing.h"
#include "engine/frame/ThruBlock.h"
#include "engine/output/MidiReader.h"
#include "engine/thru/ThruChords.h"

#include <algorithm>

namespace tolvane
{
namespace
{
void log (FrameContext& f, char kind, int note, int velocity, int channel, int64_t time) noexcept
{
    if (auto* ring = f.sink.targets.logFifo)
        ring->push ({ kind, (uint8_t) note, (uint8_t) velocity, (uint8_t) channel, time });
}

void setInputBit (BlockFrame& frame, int note, bool on) noexcept
{
    const uint64_t bit = uint64_t { 1 } << (note & 63);
    auto& word = frame.inputRava[(note >> 6) & 1];
    word = on ? (word | bit) : (word & ~bit);
}

void handleEvent (FrameContext& f, const juce::MidiMessageMetadata& m, int s, int64_t t) noexcept
{
    const uint8_t* b = m.data;
    const int size = m.numBytes;
    if (size <= 0)
        return;

    const int status = b[0];
    const int type = status & 0xF0;
    int channel = f.sink.channel;
    if (status < 0xF0)
    {
        channel = (status & 15) + 1;
        f.sink.channel = channel;
        f.frame.engineChannel = channel;
    }

    const bool isNoteOn = type == 0x90 && size >= 3 && b[2] > 0;
    const bool isNoteOff = (type == 0x80 || type == 0x90) && size >= 3 && ! isNoteOn;
    if (isNoteOn)
    {
        log (f, 'I', b[1], b[2], channel, t);
        setInputBit (f.frame, b[1], true);
    }
    else if (isNoteOff)
    {
        log (f, 'i', b[1], 0, channel, t);
        setInputBit (f.frame, b[1], false);
    }
    // A key held in Thru and let go while Thru is off is no longer held when Thru
    // comes back (its count would show it held, and a chord source, for good).
    if (! isNoteOn)
        f.engine.thruHeldChanged |= trackThruEvent (f.engine, b, size, 0);

    if (type == 0xB0 && size >= 3)
    {
        const int controller = b[1];
        const int value = b[2];
        if (controller == 120 || controller == 123)
        {
            f.frame.inputRava[0] = f.frame.inputRava[1] = 0;
            // The keys passed on stay marked: an instrument that ignores all notes
            // off still holds them, and their releases must reach it.
            f.engine.stopAll (t, f.sink);
        }
        else if (controller == 64)
        {
            f.frame.sustainDown = f.engine.pedalDown = value >= 64;
            if (value >= 64)
                f.engine.enginePedal = false;
            const auto& targets = f.sink.targets;
            if (takeRecording (targets.recFifo, targets.recArmed))
                targets.recFifo->push ({ 0, 0, (uint8_t) value, (uint8_t) channel,
                                         f.engine.blockBeat + s * f.engine.beatsPerSample, 64, -1 });
        }
        else if (controller == 1)
        {
            f.words.modWheel.store (value, kRelaxed);
            if (f.wheelVoicingOn)
            {
                wheelRevoice (f.engine, value, t, f.sink);
                return;
            }
        }
        f.out.add (b, size, s);
        return;
    }

    if (isNoteOn || isNoteOff)
    {
        bool& passed = f.frame.passedRaw[channel - 1][b[1] & 127];
        if (isNoteOff && passed)
        {
            passed = false;
            f.out.add (b, size, s);
            return;
        }
        const auto mapped = mapNote (f, isNoteOn, b[1], b[2], channel, s);
        if (mapped.action == MapAction::pass)
        {
            // A release passes only after its press did: the press of this key went
            // to the map, or all notes off let go of it, and the note-off would end
            // nothing of the player's, or another holder's note on the same key.
            if (isNoteOff)
                return;
            // The player presses a key it holds: its hold ends and starts again, so
            // the output counts the player once.
            if (passed)
                f.out.add3 ((uint8_t) (0x80 | (channel - 1)), (uint8_t) (b[1] & 127), 0, s);
            passed = true;
            f.out.add (b, size, s);
        }
        else if (isNoteOn)
        {
            // The key is the keyboard map's now: its release must reach the map too,
            // and the player's note passed on before on this key ends here.
            if (passed)
                f.out.add3 ((uint8_t) (0x80 | (channel - 1)), (uint8_t) (b[1] & 127), 0, s);
            passed = false;
        }
        if (mapped.action == MapAction::chordWindow)
        {
            f.sink.channel = mapped.channel;
            f.frame.engineChannel = mapped.channel;
            if (isNoteOn)
                f.engine.noteOn (mapped.note, b[2], t, f.sink);
            else
                f.engine.noteOff (mapped.note, t, f.sink);
        }
        return;
    }

    f.out.add (b, size, s);
}
} // namespace

void walkEvents (FrameContext& f, const juce::MidiBuffer& in, int n) noexcept
{
    for (int32_t i = 0; i < f.frame.heldBackCount; ++i)
        controlNoteFirst (f, f.frame.heldBack[i].bytes, f.frame.heldBack[i].size);
    controlNotesFirst (f, in);

    const int64_t start = f.frame.sampleClock;
    if (f.frame.heldBackCount > 0)
    {
        f.engine.flushPending (start, f.sink);
        f.engine.renderRest (start, f.sink);
        for (int32_t i = 0; i < f.frame.heldBackCount; ++i)
        {
            const auto& h = f.frame.heldBack[i];
            handleEvent (f, juce::MidiMessageMetadata (h.bytes, h.size, 0), 0, start);
        }
        f.frame.heldBackCount = 0;
    }

    forEachEvent (in, [&] (const juce::MidiMessageMetadata& m) {
        // A host's event outside the block is taken at the nearest edge of it.
        const int s = std::clamp (m.samplePosition, 0, std::max (n - 1, 0));
        const int64_t t = start + s;
        f.engine.flushPending (t, f.sink);
        f.engine.renderRest (t, f.sink);
        handleEvent (f, m, s, t);
    });

    f.engine.flushPending (start + n, f.sink);
    f.engine.renderRest (start + n, f.sink);
}
} // namespace tolvane
