#pragma once

#include <cstdint>

// The arpeggio's step clock: the step in force, the one it started on, when a
// step last sounded, and the beat its grid counts from.
namespace tolvane
{
struct ArpState
{
    int64_t arpStep = 0;
    int64_t arpStartStep = 0;
    int64_t arpLastTime = -1;
    double arpOriginBeat = 0.0;
};
} // namespace tolvane
