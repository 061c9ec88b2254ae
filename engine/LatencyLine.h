#pragma once

#include "engine/EngineRecords.h"

#include <juce_audio_basics/juce_audio_basics.h>

// Delays the whole output by the latency reported to the host, so grace notes
// can land up to that much before the beat.
namespace tolvane
{
struct LatencyLine
{
    static constexpr int32_t kSize = 2048;

    int32_t latencyApplied = 0;
    LatencyEvent latencyLine[kSize] {};
    int32_t latencyLineCount = 0;

    // Appends a message of at most 3 bytes; a full line (or a longer message) drops it.
    bool add (int64_t due, const uint8_t* bytes, int size) noexcept;

    // Block end for a block of n samples starting at sample clock blockStart:
    // delays what the block wrote, sends what is due, then takes `wanted` as the
    // latency of the next block.
    void blockEnd (juce::MidiBuffer& out, int64_t blockStart, int n, int32_t wanted) noexcept;

    // Sends everything at once (Thru takes over the output).
    void flushAll (juce::MidiBuffer& out, int64_t blockStart, int n) noexcept;
};

// Samples the grace notes before the beat need: 15 % above the longest grace.
int32_t wantedLatency (bool beforeTheBeat, bool liveGraceOn, double graceMs, double sampleRate) noexcept;
} // namespace tolvane
