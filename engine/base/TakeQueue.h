#pragma once

#include "engine/base/EngineRecords.h"
#include "engine/base/EventRing.h"

#include <atomic>

// The take queue: what the audio thread records for a take (chords, notes, the
// pedal, restarts), read on the message thread.
namespace tolvane
{
using RecRing = EventRing<RecEvent, 4096>;

// A take records while the queue is there and the Rec flag is on.
inline bool takeRecording (const RecRing* fifo, const std::atomic<bool>* armed) noexcept
{
    return fifo != nullptr && armed != nullptr && armed->load();
}
} // namespace tolvane
