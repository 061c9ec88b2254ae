#pragma once

#include "engine/voicing/VoicingEngine.h"

#include <cstdint>

// The voicer with the chord it voiced last, the wheel's climb base, and the first
// voicing of each part.
namespace tolvane
{
struct VoicingState
{
    // The first voicing played in a part, so that coming back to the part comes back to it.
    struct GoalCache
    {
        int32_t root = -1; // pitch class; -1 = empty slot
        int32_t quality = 0;
        int32_t climb = 0;
        Voicing voicing;
        int32_t climbBase[4] {};
    };

    VoicingEngine voicer;
    Voicing voicing;
    int32_t climbBase[4] {};
    GoalCache goalCache[4];
    int32_t cachePart = -1;
};
} // namespace tolvane
