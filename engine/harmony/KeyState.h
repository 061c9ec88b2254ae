#pragma once

#include <cstdint>

// The key in force: the song's home key as the chord keys last saw it, the key the
// key changes have moved to, and the route of the last key change (-1: none).
namespace tolvane
{
struct KeyState
{
    int32_t curKey = 0;
    bool curMinor = false;
    int32_t songKey = 0;
    bool songMinor = false;
    int32_t lastRoute = -1;
};
} // namespace tolvane
