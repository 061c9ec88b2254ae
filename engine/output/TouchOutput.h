#pragma once

#include "engine/touch/HumanTouch.h"
#include "engine/output/MidiSink.h"
#include "engine/output/OutputBook.h"

#include <cstdint>
#include <cstring>

// The moment a humanised chord meets the output: the chord before is released,
// and the new chord's notes are struck now or queued for their times.
namespace tolvane
{
// Calls f(note) for every note flagged in a 128-note set, low to high; skips
// eight silent notes at a time.
template <typename F>
void forEachFlagged (const bool* flags, F&& f) noexcept
{
    for (int base = 0; base < 128; base += 8)
    {
        uint64_t word;
        std::memcpy (&word, flags + base, 8);
        if (word == 0)
            continue;
        for (int n = base; n < base + 8; ++n)
            if (flags[n])
                f (n);
    }
}

// The notes sounding just before the new chord, and those it releases.
struct ChordRelease
{
    bool before[128] {};
    int32_t released[128] {};
    int32_t releasedCount = 0;
};

// Empties the pending queue, takes the snapshot and marks every sounding note
// released, except common tones (with "holdCommon") and the ringing bass.
void releaseChordBefore (OutputBook& book, const VoiceList& chord, bool holdCommon, bool bassRings,
                         int bassNote, int bassNote2, ChordRelease& out) noexcept;

// Sends the released notes' note-offs, up to `releaseLead` samples early (a grace
// before the beat) but never before one sample after their own note-on.
void sendReleases (OutputBook& book, MidiSink& sink, const ChordRelease& release, int64_t now,
                   int64_t releaseLead) noexcept;

struct StrikePlan
{
    bool bassOnly = false;       // the arpeggio plays the upper notes
    bool bassRings = false;      // bassNote and bassNote2 ring on: never struck again
    int32_t bassNote = -1;
    int32_t bassNote2 = -1;
    GraceNote grace;
    bool graceBeforeBeat = false;
};

// Strikes or queues every entry at now + its time, with the grace note crushed
// into its main note.
void strikeChord (OutputBook& book, MidiSink& sink, const VoiceList& chord, const StrikePlan& plan,
                  int64_t now) noexcept;
} // namespace tolvane
