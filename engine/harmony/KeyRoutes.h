#pragma once

#include <cstdint>

// The key-change octave: each key of it moves the key in force along one route.
namespace tolvane
{
struct KeyRoute
{
    int32_t kind;  // 0 home key, 1 shift, 2 relative, 3 same root minor, 4 same root major
    int32_t shift; // semitones for kind 1
    const char* name;
};

extern const KeyRoute kRoutes[12];

struct KeyInForce
{
    int32_t key = 0;
    bool minor = false;
};

// Where the route of key-change key `pc` leads from the key in force; the home key
// is the "key" and "mode" parameters.
KeyInForce followRoute (int pc, KeyInForce now, KeyInForce home) noexcept;
} // namespace tolvane
