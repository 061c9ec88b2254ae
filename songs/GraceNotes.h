#pragma once

#include "songs/TakeNotes.h"

#include <vector>

namespace tolvane
{
// The grace notes the export adds: the chance per chord group, and how long
// before its main note a grace starts.
struct GraceSettings
{
    int chancePct = 0;
    double windowBeats = 0.0;
};

// A grace a semitone below the top note (or the next one) of some groups of two or
// more notes, chosen by a fixed random sequence so that one take always exports
// alike; graces that would clash with what sounds before are skipped. The notes end
// sorted by start (stable), the graces among them.
void addGraceNotes (std::vector<TakeNote>& notes, const GraceSettings& settings);
} // namespace tolvane
