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

// What each sound calls the first eleven qualities, after what its voicings play.
// A name that begins with "/" is a slash name: the chord a whole tone up over the root.
constexpr int kNumStyleNamed = 11;
extern const char* const kStyleQualName[kNumSounds][kNumStyleNamed];

// Note names by pitch class, for keys spelled with flats and with sharps.
extern const char* const kFlatNames[12];
extern const char* const kSharpNames[12];

// True when the key (pitch class, minor flag) spells with sharps: its relative major
// is D, E, F#, G, A or B.
bool keySpellsSharp (int key, bool minor) noexcept;

// A note's name in the key: flats or sharps as keySpellsSharp says, and E# and B# where a
// sharp key's scale holds them (F# major, D# minor). Any integers, wrapped.
const char* noteInKey (int pc, int key, bool minor) noexcept;

// The name of a chord as the window shows it (Am7, Dbmaj9, E/D): root pitch class and
// quality, the sound's own names for qualities 0..10, note names spelled for the key.
// Writes at most size - 1 bytes and a NUL; every caller passes 24 bytes. Out-of-range
// roots, keys, qualities and sounds are wrapped or clamped.
void chordLabel (int root, int quality, int sound, char* out, int size, int key, bool minor) noexcept;

// The name of a chord that sounds: as chordLabel, but a voicing that took the rootless
// alternative to its sound's fixed shape is named as the rootless voicings are.
void soundingChordLabel (int root, int quality, int sound, bool rootless, char* out, int size, int key, bool minor) noexcept;

// The same with the names of qualities 0..10 given (null: the general names).
void chordLabelFrom (int root, int quality, const char* const* names0to10, char* out, int size, int key, bool minor) noexcept;

// The chord's notes besides the root, as semitones above it (constexpr: tables built
// at compile time read it).
inline constexpr int32_t kQualIv[kNumQualities][4] = {
    { 4, 7, 11, 14 }, { 3, 7, 10, 14 }, { 3, 7, 10, 17 }, { 10, 14, 17, 21 }, { 3, 6, 8, 10 },
    { 4, 8, 10, 15 }, { 4, 7, 10, 14 }, { 4, 10, 14, 21 }, { 3, 7, 9, 14 }, { 4, 11, 14, 18 },
    { 4, 7, 10, 15 }, { 4, 7, 12, 16 }, { 3, 7, 12, 15 }, { 2, 7, 12, 14 }, { 5, 7, 12, 17 },
    { 4, 7, 14, 16 }, { 3, 7, 14, 15 }, { 4, 7, 9, 16 }, { 4, 7, 11, 16 }, { 3, 7, 10, 15 },
    { 4, 7, 10, 16 }, { 3, 6, 12, 15 }, { 7, 12, 19, 24 }, { 4, 10, 14, 18 },
};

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
