#pragma once

#include "engine/base/TripleBuffer.h"
#include "engine/frame/BlockFrame.h"
#include "engine/library/SongNumbers.h"

#include <atomic>

namespace tolvane
{
// The four made-song slots on their way to the audio thread: one triple buffer per
// slot, and the restore's request to load the song records again.
// Part is the made part record; its first member `prog` is the Progression the
// engine plays. The message side writes (one writer at a time, under the
// processor's state lock); the audio thread takes the newest copies at the start of
// a block and plays them until the next take, so no block ever reads memory another
// thread writes.
template <class Part>
struct MadeHandOver
{
    TripleBuffer<Part> slots[kNumMadeSlots];
    std::atomic<bool> reloadRequest { false };

    // Writer: the part becomes slot `index`'s newest copy.
    void put (int index, const Part& part) noexcept
    {
        if (index < 0 || index >= kNumMadeSlots)
            return;
        slots[index].spare() = part;
        slots[index].publish();
    }

    // Writer, after the slots: the next block loads the verse and chorus records anew.
    void requestReload() noexcept { reloadRequest.store (true, std::memory_order_release); }

    // Before the first block: the view reads the copies the reader holds.
    void pointAtFronts (MadeSlots& view) const noexcept
    {
        for (int i = 0; i < kNumMadeSlots; ++i)
            view.slot[i] = &slots[i].front().prog;
    }

    // Audio thread, before the song records load: the view moves to the newest
    // copies, and a record the engine holds from a slot that moved (or every record,
    // on request) is loaded again in this block.
    void take (MadeSlots& view, BlockFrame& frame) noexcept
    {
        if (reloadRequest.load (std::memory_order_relaxed) && reloadRequest.exchange (false, std::memory_order_acq_rel))
        {
            frame.songShown = -1;
            frame.chorusShown = -1;
        }
        for (int i = 0; i < kNumMadeSlots; ++i)
        {
            if (! slots[i].take())
                continue;
            view.slot[i] = &slots[i].front().prog;
            const int number = kFirstMadeSong + i;
            if (frame.songShown == number)
                frame.songShown = -1;
            if (frame.chorusShown == number)
                frame.chorusShown = -1;
        }
    }
};
} // namespace tolvane
