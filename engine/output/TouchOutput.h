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
// The notes sounding just before the new chord, and those it releases. Filled
// whole by releaseChordBefore (only the first releasedCount of `released`): every
// chord key makes one, so nothing is cleared first.
struct ChordRelease
{
    bool before[128];
    int32_t released[128];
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
