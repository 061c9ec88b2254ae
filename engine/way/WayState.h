#pragma once

#include "engine/harmony/ChordTables.h"

#include <cstdint>

// The way home: the planned chords and basses, how far it has been played, where it
// goes and how often it has arrived.
namespace tolvane
{
struct WayState
{
    ChordItem wayPlan[8] {};
    int32_t wayBass[8] { -1, -1, -1, -1, -1, -1, -1, -1 };
    int32_t wayCount = 0;
    int32_t wayStep = 0;
    int32_t wayLen = -1;
    int32_t wayEnding = -1;
    int32_t wayTargetKey = -1;
    int32_t wayGoal = 0;
    bool wayEndsSong = false;
    int32_t wayArrivals = 0;
    bool arrivalRoll = false;
};
} // namespace tolvane
