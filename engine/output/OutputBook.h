#pragma once

#include "engine/base/EngineRecords.h"
#include "engine/base/NoteSet.h"
#include "engine/output/MidiSink.h"

#include <algorithm>
#include <cstdint>

// The engine's record of what it has sounding and what waits to be sent: the
// notes on, each note's last on and off time, and the pending queue.
namespace tolvane
{
struct OutputBook
{
    static constexpr int32_t kPendingSize = 64;

    NoteSet sounding;
    int64_t lastOn[128] {};
    int64_t lastOff[128];
    // Channel (1..16) each note's last note-on went out on, 0 before the first, and
    // the channel of the engine's pedal-down: their note-off and pedal-up go there.
    uint8_t noteChannel[128] {};
    uint8_t pedalChannel = 0;
    PendingNote pending[kPendingSize] {};
    int32_t pendingCount = 0;
    int64_t blockStart = 0;
    double sampleRate = 48000.0;

    // A note never released has no re-strike gap to wait out.
    static constexpr int64_t kLongAgo = -(int64_t { 1 } << 40);
    OutputBook() noexcept
    {
        for (auto& t : lastOff)
            t = kLongAgo;
    }

    // Queues an entry in time order (after those of the same time); a full queue drops it.
    bool pushPending (const PendingNote& entry) noexcept;

    // The 10 ms gap a note waits between its note-off and a new strike.
    int64_t restrikeGap() const noexcept;

    // How early a note due at `at` may start (`lead` samples asked for): never while
    // its key sounds, nor on or before the key's last release. 0 or less: not at all.
    int64_t graceLead (int note, int64_t at, int64_t lead) const noexcept;

    // Strikes a plain note-on at absolute time `at` now, or defers it until the
    // re-strike gap after its last note-off has passed. True when sent now.
    bool strike (int note, int velocity, int64_t at, MidiSink& sink) noexcept;

    // Sends every pending entry due before `time` (absolute sample time). The queue is
    // in time order, so when its first entry is not due none is: most events of a
    // block pass here with nothing to send.
    void flushPending (int64_t time, MidiSink& sink) noexcept
    {
        if (pendingCount > 0 && pending[0].time < time)
            flushDue (time, sink);
    }

    // The offset in this block of absolute time `time`; an earlier time goes at its start.
    int offsetOf (int64_t time) const noexcept { return time > blockStart ? (int) (time - blockStart) : 0; }

    // Sends the note's note-off at `at` and books it: silent, its re-strike gap counted from `at`.
    // Never ahead of the note's own note-on: a note that began late (timing, a
    // deferred re-strike) after the time its end was planned for ends where it began.
    void stopNote (int note, int64_t at, MidiSink& sink) noexcept
    {
        at = std::max (at, lastOn[note & 127]);
        sink.noteOff (note, offsetOf (at));
        sounding[note] = false;
        lastOff[note] = at;
    }

private:
    void flushDue (int64_t time, MidiSink& sink) noexcept;
};
} // namespace tolvane
