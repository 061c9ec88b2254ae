#pragma once

#include "engine/base/Progression.h"

#include <cstdint>

// The song records the chord keys read, filled by the block from the song numbers
// in force: the verse, chorus, bridge and pre-chorus, and per part (0 verse,
// 1 pre-chorus, 2 chorus, 3 bridge) where its steps start in the play order.
namespace tolvane
{
struct SongParts
{
    // One part the chord keys read: twelve entries (or none), their count and mode.
    struct PartRecord
    {
        const ProgChord* chords = nullptr;
        int32_t count = 0;
        bool minor = false;
    };

    PartRecord verseChords, chorusChords, bridgeChords, preChords;
    int32_t firstStep[4] {};
    int32_t stepCountOf[4] {};
};
} // namespace tolvane
