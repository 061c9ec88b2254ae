#pragma once

#include "songs/TakeNotes.h"

#include <vector>

namespace tolvane
{
// How far one chord moved: its start before the swing, and the shift.
struct ChordShift
{
    double start = 0.0;
    double shift = 0.0;
};

// Swings the take's chords on a grid of `grid` beats (0.5 or 0.25) by `percent`
// (taken into 50..75): chords near an even grid point move onto it, those near an
// odd one to its swung place, the rest keep their time; notes follow their chord and
// are cut before the next one, then no key overlaps itself. Returns each chord's
// shift, in chord order (empty when there was no chord and nothing moved).
std::vector<ChordShift> swingTake (std::vector<TakeNote>& notes, double grid, double percent);

// The shift of the last chord whose start (before the swing) less 0.06 beat is not
// after t; the first chord's when there is none; 0 with no chords.
double shiftAt (const std::vector<ChordShift>& shifts, double t);
} // namespace tolvane
