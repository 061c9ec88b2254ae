#pragma once

#include "songs/TakeNotes.h"

#include <vector>

namespace tolvane
{
// Keeps notes of one key and channel from overlapping: an earlier note ends `gap`
// beats before the next one starts (but lasts at least 1/16 beat), and a note that
// still starts inside its predecessor moves to that one's end. Neighbours are
// taken by pitch, channel and start; notes on other channels are never changed.
// The list ends sorted by start (stable).
void noSameKeyOverlap (std::vector<TakeNote>& notes, double gap);
} // namespace tolvane
