#pragma once

#include "engine/library/SongNumbers.h"

// What the palettes read of the verse song: its mode, and whether it starts on a
// dominant chord of the tonic. The processor and the window's displays read alike.
namespace tolvane
{
// The verse song (truncated "progression") starts on a dominant chord of the tonic in a major key.
bool verseOnDominant (int progression, const MadeSlots& made) noexcept;

// The verse song's mode; song 0 takes the "mode" parameter.
bool verseMinor (int progression, bool modeMinor, const MadeSlots& made) noexcept;
} // namespace tolvane
