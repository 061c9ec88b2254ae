#pragma once

#include "engine/harmony/ChordTables.h"

// A way home never stands still: the plan's chords voiced ahead, as their presses
// will voice them from the chord that sounds now. Audio thread, no allocation.
namespace tolvane
{
struct ChordEngine;

// Leaves out of the plan's first `count` chords (wayPlan, wayBass) every chord that
// would sound exactly the notes of the chord before it (the sounding chord for the
// first) or that is the goal itself, as long as one chord is left. A single chord
// left that still repeats (or is the goal) gives its place to an approach chord of
// `approach` (the seven of the plan's tables, moved up `offset`), tried from the last
// to the first: the first that is not the goal and sounds unlike the chord before.
// Returns the chords the plan keeps.
int leaveOutRepeats (ChordEngine& e, int count, const ChordItem& goal, const ChordItem* approach, int offset) noexcept;
} // namespace tolvane
