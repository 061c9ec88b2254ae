#pragma once

#include "engine/base/Pitch.h"

#include <cstdint>

// Which key of an octave holds which entry of a song: the white keys C..B hold
// entries 0..6 (the song's own chords first), the black keys C# D# F# G# A# 7..11.
namespace tolvane
{
inline constexpr int32_t kKeyForProgIndex[12] = { 0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10 };
inline constexpr int32_t kProgIndexForKey[12] = { 0, 7, 1, 8, 2, 3, 9, 4, 10, 5, 11, 6 };

// Entry played by the key of pitch class pc (any integer, taken mod 12).
constexpr int progIndexForKey (int pc) noexcept
{
    return kProgIndexForKey[pitchClass (pc)];
}

// Pitch class of the key that holds entry i; -1 outside 0..11.
constexpr int keyForProgIndex (int entry) noexcept
{
    return entry >= 0 && entry < 12 ? kKeyForProgIndex[entry] : -1;
}
} // namespace tolvane
