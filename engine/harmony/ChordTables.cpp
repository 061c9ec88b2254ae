/*
 * Turns a chord, held as semitones above the key plus a quality index, into note names and roman
 * labels, and holds the constant chords a key offers. The quality index ties the tables together,
 * so a reordering has to reach each of them. chordLabel and soundingChordLabel only choose a row
 * of names for chordLabelFrom, which has noteInKey spell the root in flats or sharps as
 * keySpellsSharp decides. Nothing here changes at run time, so the calls need no order.
 */
#include "engine/harmony/ChordTables.h"

#include "engine/base/Pitch.h"

#include <cstdio>

namespace tolvane
{
const char* const kQualName[kNumQualities] = {
    "maj9", "m9", "m11", "13sus", "m7b5", "7alt", "9", "13", "m6/9", "maj9#11", "7#9", "",
    "m", "sus2", "sus4", "add9", "m(add9)", "6", "maj7", "m7", "7", "dim", "5", "9#11",
};

// The text after a leading slash is never printed, since chordLabelFrom tests the first character
// alone and builds both note names itself: sound 4, quality 9 on root 0 in C major reads D/C. In
// m6/9 the slash is not first, so that name stays an ordinary suffix.
const char* const kStyleQualName[kNumSounds][kNumStyleNamed] = {
    { "maj9", "m9", "m11", "13sus", "m7b5", "7alt", "9", "13", "m6/9", "maj9#11", "7#9" },
    { "maj9", "m9", "m11", "13sus", "m7b5", "7alt", "9", "13", "m6/9", "maj9#11", "7#9" },
    { "maj7", "m9", "m7", "9sus4", "m7b5", "9", "9", "13", "m6/9", "maj9", "7#9" },
    { "6/9", "m11", "m11", "7sus4", "m7b5", "7alt", "13", "13", "m13", "maj13#11", "7#9" },
    { "maj9", "m7", "m7", "9sus4", "m7b5", "7#9", "9", "9", "m6/9", "/2", "7#9" },
    { "maj9", "m9", "m9", "9sus4", "m7b5", "9", "9", "9", "m6/9", "maj9#11", "7#9" }, // its 7alt plays a 9
    { "add9", "m(add9)", "m7", "7sus4", "dim", "7", "7", "7", "m6", "add9", "7" },
    { "", "m", "m", "sus4", "dim", "", "", "", "m", "", "" },
    { "add9", "m(add9)", "m(add9)", "9sus4", "m7b5", "9", "/2", "/2", "m6/9", "/2", "7#9" }, // so does this one
    { "maj9", "m9", "m11", "13sus", "m9b5", "7alt", "9", "13", "m6/9", "maj9#11", "7#9" },
};

const char* const kFlatNames[12] = { "C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B" };
const char* const kSharpNames[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

namespace
{
using R = RomanTable;
// Quality 3, the 13sus, counts as dominant although it has no third, while the plain sus4 at 14 is
// labelled as major.
constexpr RomanTable kRomanTableOf[kNumQualities] = {
    R::maj, R::mnr, R::mnr, R::dom, R::hd, R::dom, R::dom, R::dom, R::mnr, R::maj, R::dom, R::maj,
    R::mnr, R::maj, R::maj, R::maj, R::mnr, R::maj, R::maj, R::mnr, R::dom, R::hd, R::maj, R::dom,
};

// Rows follow the numeric order of RomanTable, because romanFor casts the enum to the row index.
const char* const kRoman[4][12] = {
    { "I", "bII", "II", "bIII", "III", "IV", "#IV", "V", "bVI", "VI", "bVII", "VII" },
    { "i", "bii", "ii", "biii", "iii", "iv", "#iv", "v", "bvi", "vi", "bvii", "vii" },
    { "I7", "bII7", "II7", "bIII7", "III7", "IV7", "#IV7", "V7", "bVI7", "VI7", "bVII7", "VII7" },
    { "i7b5", "bii7b5", "ii7b5", "biii7b5", "iii7b5", "iv7b5", "#iv7b5", "v7b5", "bvi7b5", "vi7b5", "bvii7b5", "vii7b5" },
};
} // namespace

RomanTable romanTableFor (int quality) noexcept
{
    return quality >= 0 && quality < kNumQualities ? kRomanTableOf[quality] : RomanTable::maj;
}

bool isDominantQuality (int quality) noexcept { return romanTableFor (quality) == RomanTable::dom; }

// Columns are the scale steps that kHomeWhite yields. Take the root from the item, not from the
// code that led to it: for sound 7 the last column is bVII, so code 11 gives root 10.
const ChordItem kStyleMajor[kNumSounds][7] = {
    { { 0, 0, "I" }, { 2, 1, "ii" }, { 4, 2, "iii" }, { 5, 9, "IV" }, { 7, 3, "V" }, { 9, 1, "vi" }, { 11, 4, "vii" } },
    { { 0, 0, "I" }, { 2, 1, "ii" }, { 4, 2, "iii" }, { 5, 0, "IV" }, { 7, 7, "V13" }, { 9, 1, "vi" }, { 11, 4, "vii" } },
    { { 0, 0, "I" }, { 2, 2, "ii" }, { 4, 1, "iii" }, { 5, 6, "IV9" }, { 7, 3, "V" }, { 9, 1, "vi" }, { 11, 4, "vii" } },
    { { 0, 0, "I" }, { 2, 2, "ii" }, { 4, 2, "iii" }, { 5, 9, "IV" }, { 7, 3, "V" }, { 9, 2, "vi" }, { 11, 4, "vii" } },
    { { 0, 6, "I9" }, { 2, 2, "ii" }, { 4, 2, "iii" }, { 5, 6, "IV9" }, { 7, 10, "V7" }, { 9, 1, "vi" }, { 11, 4, "vii" } },
    { { 0, 0, "I" }, { 2, 1, "ii" }, { 4, 1, "iii" }, { 5, 0, "IV" }, { 7, 3, "V" }, { 9, 1, "vi" }, { 11, 4, "vii" } },
    { { 0, 0, "I" }, { 2, 1, "ii" }, { 4, 1, "iii" }, { 5, 0, "IV" }, { 7, 0, "V" }, { 9, 1, "vi" }, { 11, 4, "vii" } },
    { { 0, 0, "I" }, { 2, 1, "ii" }, { 4, 1, "iii" }, { 5, 0, "IV" }, { 7, 0, "V" }, { 9, 1, "vi" }, { 10, 0, "bVII" } },
    { { 0, 0, "I" }, { 2, 1, "ii" }, { 4, 2, "iii" }, { 5, 6, "IV" }, { 7, 3, "V" }, { 9, 1, "vi" }, { 11, 4, "vii" } },
    { { 0, 0, "I" }, { 2, 2, "ii" }, { 4, 1, "iii" }, { 5, 9, "IV" }, { 7, 3, "V" }, { 9, 1, "vi" }, { 11, 4, "vii" } },
};

// The index is a fill code, not the root: code 6 is V7 on root 7. homeChord reads only codes 1, 3,
// 6, 8 and 10 here, as kStyleMajor answers the others.
const ChordItem kHomeMajor[12] = {
    { 0, 0, "I" }, { 2, 5, "II7" }, { 2, 1, "ii" }, { 4, 5, "III7" }, { 4, 2, "iii" }, { 5, 0, "IV" },
    { 7, 5, "V7" }, { 7, 3, "V" }, { 9, 5, "VI7" }, { 9, 1, "vi" }, { 10, 0, "bVII" }, { 11, 4, "vii" },
};

// For the codes in kMinRava the root has to equal the pair's root, for instance code 4 and root 3,
// because the fill rule tests that root before it hands out the code.
const ChordItem kHomeMinor[12] = {
    { 0, 1, "i" }, { 1, 9, "bII" }, { 2, 4, "ii" }, { 7, 5, "V7" }, { 3, 0, "bIII" }, { 5, 1, "iv" },
    { 5, 6, "IV9" }, { 7, 1, "v" }, { 9, 4, "vi" }, { 8, 0, "bVI" }, { 8, 6, "bVI9" }, { 10, 7, "bVII" },
};

// Roots must stay equal to kColourRoot at the same index: the fill rule compares those, while
// entryChord plays the root given here.
const ChordItem kColour[12] = {
    { 5, 8, "iv" }, { 1, 6, "bII9" }, { 2, 6, "II9" }, { 6, 4, "#iv" }, { 4, 5, "III7" }, { 8, 9, "bVI" },
    { 0, 7, "I7" }, { 10, 6, "bVII9" }, { 8, 6, "bVI9" }, { 9, 10, "VI7" }, { 11, 5, "VII7" }, { 3, 0, "bIII" },
};

const int32_t kHomeWhite[12] = { 0, -1, 1, -1, 2, 3, -1, 4, -1, 5, -1, 6 };

bool keySpellsSharp (int key, bool minor) noexcept
{
    // Overflow-safe: the key is taken into the octave before the minor third is added.
    switch (pitchClass (pitchClass (key) + (minor ? 3 : 0)))
    {
        // E minor gives 4 + 3 = 7 and spells sharp; A minor gives 12, wrapped to 0, and spells
        // flat like C major.
        case 2: case 4: case 6: case 7: case 9: case 11: return true;
        default: return false;
    }
}

const char* noteInKey (int pc, int key, bool minor) noexcept
{
    const int p = pitchClass (pc);
    if (! keySpellsSharp (key, minor))
        return kFlatNames[p];
    // A sharp key whose scale holds both F and F# (F# major, D# minor) writes the F as
    // E#; one holding both C and C# (C# major, A# minor) writes the C as B#.
    const int m = pitchClass (pitchClass (key) + (minor ? 3 : 0));
    // Counts q from the relative major's tonic. In F# major (m = 6) F lies 11 above it and F# 0,
    // both in the scale, so F becomes E#; in G major F lies 10 above, outside the scale, and stays
    // F.
    auto inScale = [m] (int q) { return kHomeWhite[pitchClass (q - m)] >= 0; };
    if (p == 5 && inScale (5) && inScale (6))
        return "E#";
    if (p == 0 && inScale (0) && inScale (1))
        return "B#";
    return kSharpNames[p];
}

void chordLabel (int root, int quality, int sound, char* out, int size, int key, bool minor) noexcept
{
    chordLabelFrom (root, quality, kStyleQualName[clampInt (sound, 0, kNumSounds - 1)], out, size, key, minor);
}

void soundingChordLabel (int root, int quality, int sound, bool rootless, char* out, int size, int key, bool minor) noexcept
{
    // The rootless voicings are the ones the general names describe.
    chordLabelFrom (root, quality, rootless ? kQualName : kStyleQualName[clampInt (sound, 0, kNumSounds - 1)], out, size,
                    key, minor);
}

void chordLabelFrom (int root, int quality, const char* const* names0to10, char* out, int size, int key, bool minor) noexcept
{
    if (out == nullptr || size <= 0)
        return;
    const int q = clampInt (quality, 0, kNumQualities - 1);
    // The range test must come before the index, as a given row has only eleven names; qualities
    // 11 to 23 use the general names for every sound.
    const char* suffix = q < kNumStyleNamed && names0to10 != nullptr ? names0to10[q] : kQualName[q];
    const int r = pitchClass (root);
    if (suffix[0] == '/')
        std::snprintf (out, (size_t) size, "%s/%s", noteInKey (r + 2, key, minor), noteInKey (r, key, minor));
    else
        std::snprintf (out, (size_t) size, "%s%s", noteInKey (r, key, minor), suffix);
}

const char* romanFor (int semitone, int quality) noexcept
{
    // A dominant quality on semitone 10 reads bVII7, and -2 wraps to the same column.
    return kRoman[(int) romanTableFor (quality)][pitchClass (semitone)];
}
} // namespace tolvane
