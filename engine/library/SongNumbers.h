#pragma once

#include "engine/base/Progression.h"

// Song numbers as "progression" and "chorusSong" carry them: 0 none (or the automatic
// chorus), 1..762 the library, 763..766 the four made-song slots (two verses, two choruses).
namespace tolvane
{
constexpr int kFirstMadeSong = 763;
constexpr int kLastSongNumber = 766;
constexpr int kNumMadeSlots = 4;

// A read-only view of the four made slots; nullptr is an empty slot.
struct MadeSlots
{
    const Progression* slot[kNumMadeSlots] = {};
};

// True when the record holds a song: at least one chord and one step.
bool holdsSong (const Progression* p) noexcept;

// The record song number n plays: a filled made slot for 763..766, otherwise library
// row min(n, 762) - 1, so an empty slot plays song 762. Song 0 (and below) has none.
const Progression* songRecord (int n, const MadeSlots& made) noexcept;

// The chorus in force, from the truncated "chorusSong" and "progression" values and the sound.
int chorusIndex (int chorusSong, int progression, int sound, const MadeSlots& made) noexcept;
} // namespace tolvane
