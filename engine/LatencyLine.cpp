/*
 * Holds outgoing MIDI messages in a fixed array until their due sample, so the output leaves late
 * by the applied latency. Each block end takes in the block's messages, sends those due and packs
 * the rest to the front in their order.
 */
#include "engine/LatencyLine.h"

#include <algorithm>
#include <cmath>

namespace tolvane
{
bool LatencyLine::add (int64_t due, const uint8_t* bytes, int size) noexcept
{
    if (latencyLineCount >= kSize || size <= 0 || size > 3)
        return false;
    auto& e = latencyLine[latencyLineCount++];
    e.due = due;
    e.size = (uint8_t) size;
    std::copy (bytes, bytes + size, e.bytes);
    return true;
}

namespace
{
int clampOffset (int64_t due, int64_t blockStart, int n) noexcept
{
    return (int) std::clamp<int64_t> (due - blockStart, 0, std::max (n - 1, 0));
}
} // namespace

void LatencyLine::blockEnd (juce::MidiBuffer& out, int64_t blockStart, int n, int32_t wanted) noexcept
{
    // After the latency drops to 0 this still runs until the line is empty.
    if (latencyApplied > 0 || latencyLineCount > 0)
    {
        // In a block of 512 from 1000, a message at 10 with latency 480 is due at 1490 and leaves
        // at offset 490.
        for (const auto meta : out)
            add (blockStart + meta.samplePosition + latencyApplied, meta.data, meta.numBytes);
        out.clear();

        int32_t kept = 0;
        for (int32_t i = 0; i < latencyLineCount; ++i)
        {
            const auto e = latencyLine[i];
            if (e.due < blockStart + n)
                out.addEvent (e.bytes, e.size, clampOffset (e.due, blockStart, n));
            else
                latencyLine[kept++] = e;
        }
        latencyLineCount = kept;
    }
    // Set last, so this block's messages kept the old latency.
    latencyApplied = wanted;
}

void LatencyLine::flushAll (juce::MidiBuffer& out, int64_t blockStart, int n) noexcept
{
    for (int32_t i = 0; i < latencyLineCount; ++i)
        out.addEvent (latencyLine[i].bytes, latencyLine[i].size, clampOffset (latencyLine[i].due, blockStart, n));
    latencyLineCount = 0;
}

int32_t wantedLatency (bool beforeTheBeat, bool liveGraceOn, double graceMs, double sampleRate) noexcept
{
    if (! beforeTheBeat || ! liveGraceOn)
        return 0;
    const double rate = sampleRate > 0.0 ? sampleRate : 48000.0;
    return (int32_t) std::ceil (graceMs * 1.15 * 0.001 * rate);
}
} // namespace tolvane
