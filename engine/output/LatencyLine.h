#pragma once

#include "engine/base/EngineRecords.h"
#include "engine/output/MidiWriter.h"

#include <cstdint>

// Delays the whole output by the latency reported to the host, so grace notes
// can land up to that much before the beat.
//
// A full line never breaks a note in two: a release (note-off, pedal up, all notes
// off) takes the place of the newest note-on or controller waiting, and a note-on
// that cannot enter takes its note-off with it.
//
// Messages longer than 3 bytes (SysEx) are delayed like the rest and leave in their
// place among them: their bytes wait in a store of their own, and an entry of the
// line marks where each goes out. One that finds the store (or the line) full is
// dropped and counted, never sent ahead of the notes before it.
namespace tolvane
{
struct LatencyLine
{
    static constexpr int32_t kSize = 2048;
    // Releases that found the line full of releases go out at once.
    static constexpr int32_t kOverflowSize = 64;

    int32_t latencyApplied = 0;
    LatencyEvent latencyLine[kSize] {};
    int32_t latencyLineCount = 0;
    // No entry is due before this: a block that ends sooner leaves the line as it is
    // instead of walking all of it.
    int64_t earliestDue = INT64_MAX;

    // Per channel and note: note-ons that entered and whose note-off has not yet,
    // and a note-on that was dropped while none was open (its note-off goes too).
    uint8_t onsOpen[16][128] {};
    bool onDropped[16][128] {};

    // The due time of the last event a block end put in: when the latency shrinks,
    // later events wait behind it, so a note-off never overtakes its note-on (nor a
    // pedal-up its pedal-down).
    int64_t lastBlockDue = INT64_MIN;

    // Per channel and note, the latest due of its note-ons in the line: of those that
    // entered before the block now ending, and of this block's. A release never leaves
    // ahead of its note-on (a lowered latency would let it, and the note would never
    // end). A block's own releases and note-ons keep the engine's order among them.
    struct NoteOnDue
    {
        int64_t before = INT64_MIN;
        int64_t thisBlock = INT64_MIN;
        uint32_t block = 0;
    };
    NoteOnDue noteOnDue[16][128] {};
    uint32_t blocksEnded = 0;

    // Undelayed sample times and messages of releases that found no room.
    LatencyEvent overflow[kOverflowSize] {};
    int32_t overflowCount = 0;

    // The SysEx waiting in the line, oldest first: their bytes in a ring of their own
    // (each one whole), and where each lies. They enter at block ends in due order, so
    // they leave in the order they came. What one block lets out fits the room the
    // output buffers keep for it.
    static constexpr int32_t kSysexStoreBytes = kSysexBytes;
    static constexpr int32_t kSysexStoreCount = 256;
    struct StoredSysex
    {
        int32_t start = 0;
        int32_t size = 0;
    };
    uint8_t sysexBytes[kSysexStoreBytes];
    StoredSysex sysexStored[kSysexStoreCount] {};
    int32_t sysexFirst = 0;
    int32_t sysexCount = 0;
    // SysEx the store or the line had no room for, since construction.
    uint32_t sysexDropped = 0;

    LatencyLine() = default;

    // Takes a message of at most 3 bytes due at `due` (a note-off never before the
    // note-ons of its note in the line); `sendAt` is when it goes out if it has to
    // bypass the line. False when it was dropped (or is longer).
    bool add (int64_t due, int64_t sendAt, const uint8_t* bytes, int size) noexcept
    {
        return place (inNoteOrder (due, bytes, size, true), sendAt, bytes, size);
    }

    // After the latency was lowered, the block's own events wait behind those of the
    // old latency: a note placed early in this block (a grace before the beat, its
    // release) must then take the block's road too, or it would leave ahead of the
    // block's notes that the engine sent before it.
    bool holdsBack (int64_t blockStart) const noexcept { return lastBlockDue >= blockStart + latencyApplied; }

    // Block end for a block of n samples starting at sample clock blockStart:
    // delays what the block wrote, sends what is due, then takes `wanted` as the
    // latency of the next block.
    void blockEnd (MidiWriter& out, int64_t blockStart, int n, int32_t wanted) noexcept;

    // Hands everything waiting to `send (bytes, size)` at once, in the order it
    // would have gone out (by due time, equal times as they came), and empties the
    // line (Thru takes over the output).
    template <typename Send>
    void flushAll (Send&& send) noexcept
    {
        for (int32_t i = 0; i < overflowCount; ++i)
            send (overflow[i].bytes, (int) overflow[i].size);
        sortByDue();
        for (int32_t i = 0; i < latencyLineCount; ++i)
        {
            const auto& e = latencyLine[i];
            if (e.size == 0)
            {
                const auto& x = takeSysex();
                send (sysexBytes + x.start, (int) x.size);
            }
            else
            {
                send (e.bytes, (int) e.size);
            }
        }
        empty();
    }

private:
    int64_t inNoteOrder (int64_t due, const uint8_t* bytes, int size, bool thisBlockToo) noexcept;
    bool place (int64_t due, int64_t sendAt, const uint8_t* bytes, int size) noexcept;
    // A SysEx into the store, with its entry (size 0) in the line.
    bool addSysex (int64_t due, const uint8_t* bytes, int size) noexcept;
    // The oldest stored SysEx, which leaves now; its bytes stay put until the next add.
    const StoredSysex& takeSysex() noexcept;
    bool placeRelease (int64_t due, int64_t sendAt, const uint8_t* bytes, int size) noexcept;
    void sortByDue() noexcept;
    void empty() noexcept;
    void forget (const LatencyEvent& e) noexcept;
    void emitOverflow (MidiWriter& out, int64_t blockStart, int n) noexcept;
};

// Samples the grace notes before the beat need: 15 % above the longest grace.
int32_t wantedLatency (bool beforeTheBeat, bool liveGraceOn, double graceMs, double sampleRate) noexcept;
} // namespace tolvane
