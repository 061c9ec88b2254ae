#pragma once

#include <cstdint>

// What the chord keys remember of the chords they played: the key held and the
// last one struck, how often it repeated, the chord's notes for the next grace,
// and the release the arpeggio waits out.
namespace tolvane
{
struct ChordMemory
{
    int32_t lastKey = -1;
    int32_t repeatCount = 0;
    int32_t chordsInPart = 0;
    int64_t lastChordTime = -1;
    int32_t heldKey = -1;
    int32_t heldVoices = 0;
    int32_t lastCell = -1;
    int32_t lastVelocity = 100;
    int64_t releaseAt = -1;
    bool enginePedal = false;
    bool chordNotes[128] {};
};
} // namespace tolvane
