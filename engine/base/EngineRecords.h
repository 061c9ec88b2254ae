#pragma once

#include <cstdint>

// Records that cross from the audio thread to the message thread, and the
// entries of the engine's own queues. Plain data, fixed size.
namespace tolvane
{
// An entry of the engine's pending queue. velocity 0 = note-off. lead > 0: a
// grace note before the beat; 0: a plain note; -1: a deferred re-strike.
struct PendingNote
{
    int32_t note = 0;
    int32_t velocity = 0;
    int64_t time = 0;
    int32_t lead = 0;
};

// One line of the window's MIDI log: 'I'/'i' input on/off, 'O'/'o' output on/off.
struct LogEvent
{
    char kind = 0;
    uint8_t note = 0;
    uint8_t velocity = 0;
    uint8_t channel = 0;
    int64_t time = 0;
};

// One record for the take recorder; ctrl names its kind (RecKind, or 0..127 a controller).
struct RecEvent
{
    uint8_t type = 0;
    uint8_t note = 0;
    uint8_t velocity = 0;
    uint8_t channel = 0;
    double time = 0.0;
    int8_t ctrl = -1;
    int8_t chordNote = -1;
};

namespace RecKind
{
constexpr int8_t note = -1;
constexpr int8_t restart = -2;
constexpr int8_t harpMark = -3;
constexpr int8_t chordAnchor = -4;
constexpr int8_t chord = -5;
} // namespace RecKind

// The chord record's packed byte: key 0..11, bit 4 minor, bits 5..7 the part plus one.
constexpr uint8_t packChordKey (int key, bool minor, int part) noexcept
{
    return (uint8_t) ((key & 15) + (minor ? 16 : 0) + 32 * ((part + 1) & 7));
}

// An event waiting in the latency line (size 0: a SysEx, its bytes in the line's store).
struct LatencyEvent
{
    int64_t due = 0;
    uint8_t bytes[3] {};
    uint8_t size = 0;
};
} // namespace tolvane
