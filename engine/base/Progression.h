#pragma once

#include <cstdint>

// A song part as the engine plays it: twelve entries, one per key of an octave, and a
// play order. Library rows, made songs and (in BridgePalette) the palettes share it.
// Plain data with no initialisers: an all-zero record is an empty part.
namespace tolvane
{
constexpr int kEntries = 12;
constexpr int kMaxSteps = 16;

struct ProgChord
{
    int32_t root;      // semitones above the key, 0..11
    int32_t quality;   // 0..23
    int32_t bass;      // slash bass above the key, -1 = root position
    const char* label; // null for fill entries
    int32_t fill;      // -1 own chord, 0..11 chord of the key, 100..111 colour chord
    int32_t weight;    // 2 main chord, 1 other own chord, 0 fill
};

struct Progression
{
    int32_t group;
    const char* name;
    int32_t chordCount; // readers clamp it to 0..12
    bool minor;
    ProgChord chords[kEntries];
    int32_t stepCount; // 0 = no song
    int32_t steps[kMaxSteps];
};

constexpr int kFillOwn = -1;
constexpr int kFillColour = 100;

static_assert (sizeof (void*) != 8 || sizeof (Progression) == 480, "the record's layout is part of its contract");

inline int clampedChordCount (const Progression& p) noexcept
{
    return p.chordCount < 0 ? 0 : (p.chordCount > kEntries ? kEntries : p.chordCount);
}
} // namespace tolvane
