#pragma once

#include "engine/base/Sounds.h"

#include <cstdint>

// The 24 chord qualities and the constant harmony tables the chords of a key,
// the colour chords and the roman labels come from. All constant data.
namespace tolvane
{
constexpr int kNumQualities = 24;

// A chord of a constant table: root above the key, quality index, roman label
// (null where the chord is never shown).
struct ChordItem
{
    int32_t root;
    int32_t quality;
    const char* label;
};

// The suffix that follows the root's note name (the major triad has none).
extern const char* const kQualName[kNumQualities];

// The chord's notes besides the root, as semitones above it.
extern const int32_t kQualIv[kNumQualities][4];

// Which roman table labels a quality.
enum class RomanTable : int8_t { maj, mnr, dom, hd };
RomanTable romanTableFor (int quality) noexcept;
bool isDominantQuality (int quality) noexcept;

// The diatonic chords I ii iii IV V vi vii of a major key, per sound.
extern const ChordItem kStyleMajor[kNumSounds][7];

// The chords of a major and a minor key by pitch class (fill code).
extern const ChordItem kHomeMajor[12];
extern const ChordItem kHomeMinor[12];

// The twelve colour chords; colour chord k is fill code 100 + k.
extern const ChordItem kColour[12];

// Pitch class -> step of the major scale, -1 outside it (homeChord's "white" table).
extern const int32_t kHomeWhite[12];

// The roman label of a chord on the given semitone above the key.
const char* romanFor (int semitone, int quality) noexcept;
} // namespace tolvane
