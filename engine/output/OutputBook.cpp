#include "engine/output/OutputBook.h"

#include <algorithm>
#include <cstring>

namespace tolvane
{
// The queue stays in time order (equal times in the order they came), so a walk
// sends its due entries in time order: a chord and a glide queue notes of their
// own, and a later stop must never land before an earlier strike of the same note.
bool OutputBook::pushPending (const PendingNote& entry) noexcept
{
    if (pendingCount >= kPendingSize)
        return false;
    int32_t k = pendingCount++;
    for (; k > 0 && pending[k - 1].time > entry.time; --k)
        pending[k] = pending[k - 1];
    pending[k] = entry;
    return true;
}

int64_t OutputBook::restrikeGap() const noexcept { return (int64_t) (sampleRate * 0.01 + 0.5); }

int64_t OutputBook::graceLead (int note, int64_t at, int64_t lead) const noexcept
{
    note &= 127;
    if (sounding[note])
        return 0;
    return std::min (lead, at - lastOff[note] - 1);
}

bool OutputBook::strike (int note, int velocity, int64_t at, MidiSink& sink) noexcept
{
    note &= 127;
    const int64_t gap = restrikeGap();
    if (at >= lastOff[note] + gap || lastOff[note] > at)
    {
        sink.noteOn (note, velocity, offsetOf (at));
        sounding[note] = true;
        lastOn[note] = at;
        return true;
    }
    pushPending ({ note, velocity, lastOff[note] + gap, -1 });
    return false;
}

void OutputBook::flushDue (int64_t time, MidiSink& sink) noexcept
{
    int32_t kept = 0;
    // The count is read again at every entry: entries pushed during the walk
    // (deferred re-strikes) are visited in the same walk.
    for (int32_t i = 0; i < pendingCount; ++i)
    {
        const PendingNote entry = pending[i];
        if (entry.time >= time)
        {
            // In time order (deferrals go in at their place): this one and every
            // one after it wait.
            const int32_t waiting = pendingCount - i;
            if (kept != i)
                std::memmove (pending + kept, pending + i, sizeof (PendingNote) * (size_t) waiting);
            kept += waiting;
            break;
        }

        const int note = entry.note & 127;
        const int64_t at = std::max (entry.time, blockStart);
        const int offset = (int) (at - blockStart);

        if (entry.velocity > 0 && entry.lead > 0)
        {
            // A note placed early (a grace before the beat) never starts before its
            // key's last release: it would come out ahead of that note-off, cut the
            // note before it, and its own release would end nothing.
            const int64_t lead = graceLead (note, at, entry.lead);
            if (lead > 0)
            {
                sink.noteOnLead (note, entry.velocity, offset, (int) lead);
                sounding[note] = true;
                lastOn[note] = at - lead;
            }
        }
        else if (entry.velocity > 0)
        {
            if (sounding[note])
                stopNote (note, at, sink);
            // The entry has left the queue, but the count still holds this walk's
            // entries: a deferral that finds it full is dropped.
            const int64_t gap = restrikeGap();
            if (at >= lastOff[note] + gap || lastOff[note] > at)
            {
                sink.noteOn (note, entry.velocity, offset);
                sounding[note] = true;
                lastOn[note] = at;
            }
            else if (pendingCount < kPendingSize)
            {
                // Into its place among the entries this walk has still to visit.
                const PendingNote deferred { note, entry.velocity, lastOff[note] + gap, -1 };
                int32_t k = pendingCount++;
                for (; k > i + 1 && pending[k - 1].time > deferred.time; --k)
                    pending[k] = pending[k - 1];
                pending[k] = deferred;
            }
        }
        else if (entry.lead > 0)
        {
            if (sounding[note])
            {
                sink.noteOffLead (note, offset, entry.lead);
                sounding[note] = false;
                lastOff[note] = at - entry.lead;
            }
        }
        else if (sounding[note])
        {
            stopNote (note, at, sink);
        }
        else
        {
            // A released note's deferred re-strike never sounds.
            for (int32_t k = 0; k < kept; ++k)
                if (pending[k].note == note && pending[k].velocity > 0 && pending[k].lead == -1)
                    pending[k].velocity = 0;
            for (int32_t k = i + 1; k < pendingCount; ++k)
                if (pending[k].note == note && pending[k].velocity > 0 && pending[k].lead == -1)
                    pending[k].velocity = 0;
        }
    }
    pendingCount = kept;
}
} // namespace tolvane
