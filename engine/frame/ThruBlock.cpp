#include "engine/frame/ThruBlock.h"
#include "engine/frame/OutputStep.h"
#include "engine/thru/ThruChords.h"

#include "engine/output/MidiReader.h"

#include <algorithm>

namespace tolvane
{
void markPassed (BlockFrame& frame, const uint8_t* data, int size) noexcept
{
    const int type = data[0] & 0xF0;
    if (size >= 3 && (type == 0x80 || type == 0x90))
        frame.passedRaw[data[0] & 15][data[1] & 127] = type == 0x90 && data[2] > 0;
}

namespace
{
// Marks what Thru passes; false for the release of a key whose press did not pass.
bool passesInThru (BlockFrame& frame, const uint8_t* data, int size) noexcept
{
    const int type = data[0] & 0xF0;
    const bool release = size >= 3 && (type == 0x80 || (type == 0x90 && data[2] == 0));
    if (release && ! frame.passedRaw[data[0] & 15][data[1] & 127])
        return false;
    markPassed (frame, data, size);
    return true;
}

// A note passed on is both an incoming and an outgoing note of the log.
void logPassed (LogRing* log, const uint8_t* data, int size, int64_t time) noexcept
{
    if (log == nullptr || size < 3)
        return;
    const int type = data[0] & 0xF0;
    if (type != 0x80 && type != 0x90)
        return;
    const bool on = type == 0x90 && data[2] > 0;
    const uint8_t note = data[1] & 127, velocity = on ? data[2] : 0, channel = (uint8_t) ((data[0] & 15) + 1);
    log->push ({ on ? 'I' : 'i', note, velocity, channel, time });
    log->push ({ on ? 'O' : 'o', note, velocity, channel, time });
}
} // namespace

void thruBlock (ChordEngine& e, BlockFrame& frame, LatencyLine& line, MidiWriter& out,
                const juce::MidiBuffer& in, int n, uint32_t nowMs, LogRing* log) noexcept
{
    const int64_t start = frame.sampleClock;

    // What still waits in the latency line goes out first, all at offset 0 in its
    // order: at its due offset a note-on would follow its own release below and
    // stick. It is the engine's output, counted as a playing block counts it (a key
    // the player holds is struck again, not doubled).
    line.flushAll ([&] (const uint8_t* bytes, int size) { countAndWrite (frame, bytes, size, out, 0); });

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

    // What an empty block held back for the engine goes on first, as it came.
    for (int32_t i = 0; i < frame.heldBackCount; ++i)
    {
        const auto& h = frame.heldBack[i];
        e.thruHeldChanged |= trackThruEvent (e, h.bytes, h.size, nowMs);
        if (passesInThru (frame, h.bytes, h.size))
        {
            out.add (h.bytes, h.size, 0);
            logPassed (log, h.bytes, h.size, start);
        }
    }
    frame.heldBackCount = 0;

    const int last = std::max (n - 1, 0);
    forEachEvent (in, [&] (const juce::MidiMessageMetadata& m) {
        e.thruHeldChanged |= trackThruEvent (e, m.data, m.numBytes, nowMs);
        if (passesInThru (frame, m.data, m.numBytes))
        {
            const int pos = std::clamp (m.samplePosition, 0, last);
            out.add (m.data, m.numBytes, pos);
            logPassed (log, m.data, m.numBytes, start + pos);
        }
    });
}
} // namespace tolvane
