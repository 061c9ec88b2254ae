#pragma once

#include "engine/base/Progression.h"

// The fill rule: after a song's own chords, the spare keys get the chords of the
// key, then colour chords, each only where no entry has its root yet. The library
// compiler, the Song Lab's made songs and the palettes all fill through this.
namespace tolvane
{
struct FillPair
{
    int32_t code;
    int32_t root;
};

// The scale's (fill code, root) pairs, walked in order.
inline constexpr FillPair kMajRava[7] = { { 0, 0 }, { 2, 2 }, { 4, 4 }, { 5, 5 }, { 7, 7 }, { 9, 9 }, { 11, 11 } };
inline constexpr FillPair kMinRava[7] = { { 0, 0 }, { 2, 2 }, { 4, 3 }, { 5, 5 }, { 7, 7 }, { 9, 8 }, { 11, 10 } };

// Colour chords in the order they fill, and the root of each (the root of kColour[k]).
inline constexpr int32_t kColourOrder[12] = { 0, 7, 5, 2, 9, 11, 4, 6, 1, 3, 10, 8 };
inline constexpr int32_t kColourRoot[12] = { 5, 1, 2, 6, 4, 8, 0, 10, 8, 9, 11, 3 };

// Appends fill entries after the first `count` entries (clamped to 0..12) until there
// are twelve; roots compare as pitch classes. Returns the new count, always 12.
int applyFillRule (ProgChord (&chords)[kEntries], int count, bool minor) noexcept;
} // namespace tolvane
