/*
 * Holds the output back until the block in which its due sample time falls. add takes early notes
 * during a block; blockEnd then moves the buffer's own events into the line, clears the buffer and
 * writes back what is due. Counters per channel and note let a full line drop a release whose
 * note-on was dropped. SysEx bytes lie apart, tied to their size-0 entries by order alone.
 * flushAll sorts the line, sends what waits and resets it.
 */
#include "engine/output/LatencyLine.h"

#include "engine/output/MidiReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tolvane
{
namespace
{
enum class Kind
{
    noteOn,
    noteOff,
    allOff,    // controller 120 or 123
    pedalUp,   // controller 64 below 64
    controller,
    other,
};

// A note-on with velocity 0 is a note-off by MIDI convention, so it gets the protection of a
// release.
Kind kindOf (const uint8_t* b, int size) noexcept
{
    const int type = b[0] & 0xF0;
    if (type == 0x90 && size >= 3)
        return b[2] > 0 ? Kind::noteOn : Kind::noteOff;
    if (type == 0x80)
        return Kind::noteOff;
    if (type == 0xB0 && size >= 3)
    {
        if (b[1] == 120 || b[1] == 123)
            return Kind::allOff;
        if (b[1] == 64 && b[2] < 64)
            return Kind::pedalUp;
        return Kind::controller;
    }
    return Kind::other;
}

// A SysEx entry has size 0, fails kindOf's size tests and so stays put, which keeps entries and
// stored messages in step.
bool evictable (const LatencyEvent& e) noexcept
{
    const auto k = kindOf (e.bytes, e.size);
    return k == Kind::noteOn || k == Kind::controller;
}

LatencyEvent makeEvent (int64_t due, const uint8_t* bytes, int size) noexcept
{
    LatencyEvent e;
    e.due = due;
    e.size = (uint8_t) size;
    std::memcpy (e.bytes, bytes, (size_t) size);
    return e;
}

// An overdue event goes out at the block's first sample: with blockStart 1000 and n 512, due 990
// gives 0 and 1511 gives 511.
int clampOffset (int64_t due, int64_t blockStart, int n) noexcept
{
    return (int) std::clamp<int64_t> (due - blockStart, 0, std::max (n - 1, 0));
}
} // namespace

// Called for an entry about to be evicted. With two note-ons of a pitch open, losing one leaves
// the count at 1 and the note-off still passes; losing the last marks the pitch, and place then
// swallows the note-off.
void LatencyLine::forget (const LatencyEvent& e) noexcept
{
    if (kindOf (e.bytes, e.size) != Kind::noteOn)
        return;
    auto& open = onsOpen[e.bytes[0] & 15][e.bytes[1] & 127];
    if (open > 0 && --open == 0)
        onDropped[e.bytes[0] & 15][e.bytes[1] & 127] = true;
}

int64_t LatencyLine::inNoteOrder (int64_t due, const uint8_t* bytes, int size, bool thisBlockToo) noexcept
{
    const int type = size >= 3 ? bytes[0] & 0xF0 : 0;
    if (type != 0x80 && type != 0x90)
        return due;
    auto& d = noteOnDue[bytes[0] & 15][bytes[1] & 127];
    // The first note event of a pitch in a new block folds the older due time into before, which
    // spares a walk over all pitches at block end.
    if (d.block != blocksEnded)
    {
        d.before = std::max (d.before, d.thisBlock);
        d.thisBlock = INT64_MIN;
        d.block = blocksEnded;
    }
    // A note-off due at 1200 whose note-on from an earlier block waits until 1480 is moved to
    // 1480.
    if (type == 0x90 && bytes[2] > 0)
        d.thisBlock = std::max (d.thisBlock, due);
    else
        due = std::max (due, thisBlockToo ? std::max (d.before, d.thisBlock) : d.before);
    return due;
}

bool LatencyLine::place (int64_t due, int64_t sendAt, const uint8_t* bytes, int size) noexcept
{
    if (size <= 0 || size > 3)
        return false;

    const auto kind = kindOf (bytes, size);
    const int channel = bytes[0] & 15;
    const int note = size >= 2 ? bytes[1] & 127 : 0;

    if (kind == Kind::noteOff)
    {
        if (onsOpen[channel][note] == 0 && onDropped[channel][note])
        {
            onDropped[channel][note] = false;
            return false; // its note-on never went out
        }
        onsOpen[channel][note] = 0;
        onDropped[channel][note] = false;
    }
    else if (kind == Kind::allOff)
    {
        std::memset (onsOpen[channel], 0, sizeof (onsOpen[channel]));
        std::memset (onDropped[channel], 0, sizeof (onDropped[channel]));
    }

    if (latencyLineCount < kSize)
    {
        latencyLine[latencyLineCount++] = makeEvent (due, bytes, size);
        earliestDue = std::min (earliestDue, due);
        if (kind == Kind::noteOn)
        {
            auto& open = onsOpen[channel][note];
            // Stopping at 255 keeps the byte from wrapping to 0, which would read as no note open.
            open = (uint8_t) std::min (open + 1, 255);
            onDropped[channel][note] = false;
        }
        return true;
    }

    if (kind == Kind::noteOn)
    {
        // If an earlier note-on of this pitch is open, its note-off must still enter, so the drop
        // is marked only when none is.
        if (onsOpen[channel][note] == 0)
            onDropped[channel][note] = true;
        return false;
    }
    if (kind != Kind::noteOff && kind != Kind::allOff && kind != Kind::pedalUp)
        return false;
    return placeRelease (due, sendAt, bytes, size);
}

// A release must not be lost: it takes the place of the newest note-on or
// controller, and when the line holds nothing but releases (so none of their
// note-ons waits in it) it goes out at once. Apart from add, so that the walk of
// an ordinary event stays short.
bool LatencyLine::placeRelease (int64_t due, int64_t sendAt, const uint8_t* bytes, int size) noexcept
{
    for (int32_t i = latencyLineCount; --i >= 0;)
    {
        if (evictable (latencyLine[i]))
        {
            // place has already zeroed the count for a note-off, so evicting its own note-on does
            // not mark the pitch as dropped. No note-on lies behind slot i, so the release still
            // follows any note-on of its pitch in the array.
            forget (latencyLine[i]);
            latencyLine[i] = makeEvent (due, bytes, size);
            earliestDue = std::min (earliestDue, due);
            return true;
        }
    }
    if (overflowCount < kOverflowSize)
    {
        overflow[overflowCount++] = makeEvent (sendAt, bytes, size);
        return true;
    }
    return false;
}

void LatencyLine::emitOverflow (MidiWriter& out, int64_t blockStart, int n) noexcept
{
    for (int32_t i = 0; i < overflowCount; ++i)
        out.add (overflow[i].bytes, overflow[i].size, clampOffset (overflow[i].due, blockStart, n));
    overflowCount = 0;
}

bool LatencyLine::addSysex (int64_t due, const uint8_t* bytes, int size) noexcept
{
    // Where the bytes go: after the newest, or at the store's start when the end has
    // no room and the oldest lies beyond them.
    int32_t at = -1;
    if (sysexCount == 0)
    {
        at = size <= kSysexStoreBytes ? 0 : -1;
    }
    else if (sysexCount < kSysexStoreCount)
    {
        const auto& oldest = sysexStored[sysexFirst];
        const auto& newest = sysexStored[(sysexFirst + sysexCount - 1) % kSysexStoreCount];
        const int32_t end = newest.start + newest.size;
        // Unwrapped, the free bytes lie behind the newest and before the oldest; wrapped, only
        // between the two. In a 1000-byte store used from 400 to 900, 100 bytes go to 900, 200 go
        // to 0 and 500 find no room.
        if (newest.start >= oldest.start)
        {
            if (size <= kSysexStoreBytes - end)
                at = end;
            else if (size <= oldest.start)
                at = 0;
        }
        else if (size <= oldest.start - end)
        {
            at = end;
        }
    }
    if (at < 0 || latencyLineCount >= kSize)
    {
        ++sysexDropped;
        return false;
    }
    std::memcpy (sysexBytes + at, bytes, (size_t) size);
    sysexStored[(sysexFirst + sysexCount) % kSysexStoreCount] = { at, size };
    ++sysexCount;
    LatencyEvent e;
    e.due = due;
    e.size = 0;
    latencyLine[latencyLineCount++] = e;
    earliestDue = std::min (earliestDue, due);
    return true;
}

const LatencyLine::StoredSysex& LatencyLine::takeSysex() noexcept
{
    const auto& x = sysexStored[sysexFirst];
    sysexFirst = (sysexFirst + 1) % kSysexStoreCount;
    --sysexCount;
    return x;
}

void LatencyLine::blockEnd (MidiWriter& out, int64_t blockStart, int n, int32_t wanted) noexcept
{
    // With no latency and nothing waiting, the buffer passes through untouched.
    if (latencyApplied > 0 || latencyLineCount > 0 || overflowCount > 0)
    {
        forEachEvent (*out.buffer, [&] (const juce::MidiMessageMetadata& meta) {
            // After the latency drops from 480 to 0, an event at 522 still waits for the last one,
            // due at 980.
            const int64_t due = std::max (blockStart + meta.samplePosition + latencyApplied, lastBlockDue);
            lastBlockDue = due;
            if (meta.numBytes > 3)
                addSysex (due, meta.data, meta.numBytes);
            else
                place (inNoteOrder (due, meta.data, meta.numBytes, false), blockStart + meta.samplePosition, meta.data,
                       meta.numBytes);
        });
        out.clear();
        emitOverflow (out, blockStart, n);

        if (earliestDue < blockStart + n)
        {
            int32_t kept = 0;
            earliestDue = INT64_MAX;
            for (int32_t i = 0; i < latencyLineCount; ++i)
            {
                const auto e = latencyLine[i];
                // An event due exactly at blockStart + n belongs to the next block, at offset 0.
                if (e.due < blockStart + n)
                {
                    if (e.size == 0)
                    {
                        const auto& x = takeSysex();
                        out.add (sysexBytes + x.start, x.size, clampOffset (e.due, blockStart, n));
                    }
                    else
                    {
                        out.add (e.bytes, e.size, clampOffset (e.due, blockStart, n));
                    }
                }
                else
                {
                    latencyLine[kept++] = e;
                    earliestDue = std::min (earliestDue, e.due);
                }
            }
            latencyLineCount = kept;
        }
    }
    // Changed last, so that this block's early notes and the walk above use the same latency.
    latencyApplied = wanted;
    ++blocksEnded;
}

void LatencyLine::sortByDue() noexcept
{
    // Graces enter ahead of the notes already waiting, so the line is nearly in
    // order: an insertion sort is stable, allocates nothing and is quick here.
    for (int32_t i = 1; i < latencyLineCount; ++i)
    {
        const auto e = latencyLine[i];
        int32_t j = i;
        for (; j > 0 && latencyLine[j - 1].due > e.due; --j)
            latencyLine[j] = latencyLine[j - 1];
        latencyLine[j] = e;
    }
}

void LatencyLine::empty() noexcept
{
    sysexFirst = 0;
    sysexCount = 0;
    overflowCount = 0;
    latencyLineCount = 0;
    earliestDue = INT64_MAX;
    // Otherwise events after the flush would wait behind ones already sent.
    lastBlockDue = INT64_MIN;
    std::memset (onsOpen, 0, sizeof (onsOpen));
    std::memset (onDropped, 0, sizeof (onDropped));
}

int32_t wantedLatency (bool beforeTheBeat, bool liveGraceOn, double graceMs, double sampleRate) noexcept
{
    if (! beforeTheBeat || ! liveGraceOn)
        return 0;
    const double rate = sampleRate > 0.0 ? sampleRate : 48000.0;
    // A grace of 40 ms at 44100 Hz becomes 46 ms, or 2028.6 samples, rounded up to 2029.
    return (int32_t) std::ceil (graceMs * 1.15 * 0.001 * rate);
}
} // namespace tolvane
