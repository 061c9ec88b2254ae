#pragma once

#include <cstdint>

// The bass left ringing under the next chords: its notes, the bar it was struck in,
// and when it ends (-1: it does not ring).
namespace tolvane
{
struct BassRing
{
    int64_t bassOffAt = -1;
    int32_t bassNote = -1;
    int32_t bassNote2 = -1;
    int32_t bassBar = 0;
};
} // namespace tolvane
