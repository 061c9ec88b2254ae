#include "engine/frame/ThruBlock.h"

#include "engine/output/MidiReader.h"

#include <algorithm>

namespace tolvane
{
void forgetPassed (BlockFrame& frame, int channel) noexcept
{
    std::fill (std::begin (frame.passedRaw[channel & 15]), std::end (frame.passedRaw[channel & 15]), false);
}

void markPassed (BlockFrame& frame, const uint8_t* data, int size) noexcept
{
    const int type = data[0] & 0xF0;
    if (size >= 3 && (type == 0x80 || type == 0x90))
        frame.passedRaw[data[0] & 15][data[1] & 127] = type == 0x90 && data[2] > 0;
    else if (size >= 3 && type == 0xB0 && (data[1] == 120 || data[1] == 123))
        forgetPassed (frame, data[0] & 15);
}

void thruBlock (ChordEngine& e, BlockFrame& frame, LatencyLine& line, MidiWriter& out,
                const juce::MidiBuffer& in, int n) noexcept
{
    const int64_t start = frame.sampleClock;

    for (int note = 0; note < 128; ++note)
    {
        if (! e.sounding[note])
            continue;
        const int channel = e.noteChannel[note] != 0 ? e.noteChannel[note] : 1;
        // Thru passes its stream untouched, so the engine's release is counted here:
        // a key the player's passed note shares stays with the player.
        uint8_t& holders = frame.outputHolders[channel - 1][note];
        if (holders > 1)
            --holders;
        else
            out.add3 ((uint8_t) (0x80 + channel - 1), (uint8_t) note, 0, 0);
        e.sounding[note] = false;
        e.lastOff[note] = start;
    }
    e.pendingCount = 0;
    e.heldKey = -1;
    e.releaseAt = -1;
    e.bassOffAt = -1;

    // The engine's own pedal would hold the instrument's sustain for the whole of Thru.
    if (e.enginePedal)
    {
        e.enginePedal = false;
        const int channel = e.pedalChannel != 0 ? e.pedalChannel : 1;
        out.add3 ((uint8_t) (0xB0 + channel - 1), 64, 0, 0);
    }
    if (frame.harpPedal)
    {
        frame.harpPedal = false;
        out.add3 ((uint8_t) (0xB0 + frame.harpChannel - 1), 64, 0, 0);
    }

    line.flushAll (out, start, n);

    // What an empty block held back for the engine goes on first, as it came.
    for (int32_t i = 0; i < frame.heldBackCount; ++i)
    {
        const auto& h = frame.heldBack[i];
        markPassed (frame, h.bytes, h.size);
        out.add (h.bytes, h.size, 0);
    }
    frame.heldBackCount = 0;

    const int last = std::max (n - 1, 0);
    forEachEvent (in, [&] (const juce::MidiMessageMetadata& m) {
        markPassed (frame, m.data, m.numBytes);
        out.add (m.data, m.numBytes, std::clamp (m.samplePosition, 0, last));
    });
}
} // namespace tolvane
