/*
 * Holds the chord rows the voicer starts from, as semitones above the root, and picks one by
 * quality and sound. make() folds a plain row to sorted pitch classes and leaves the octaves to
 * its searches, while a shape row keeps its written spacing. The pitch classes within a row must
 * all differ, or keyClasses() stops reporting that the chord will sound.
 */
#include "engine/voicing/VoicingTables.h"

#include "engine/harmony/ChordTables.h"

namespace tolvane
{
namespace
{
// Readers stop at the count, so the padding zeros are not taken for the root.
constexpr VoicingRow r2 (int a, int b) { return { 2, { a, b, 0, 0 }, false }; }
constexpr VoicingRow r3 (int a, int b, int c) { return { 3, { a, b, c, 0 }, false }; }
constexpr VoicingRow r4 (int a, int b, int c, int d) { return { 4, { a, b, c, d }, false }; }
// The four values must rise: make() tests only the first and last against the window, and the
// voice-leading memory runs low to high. At offset 48, shape (4, 9, 14, 19) gives 52, 57, 62, 67.
constexpr VoicingRow shape (int a, int b, int c, int d) { return { 4, { a, b, c, d }, true }; }
} // namespace

// Rows by quality: maj9, m9, m11, 13sus, m7b5, 7alt, 9, 13, m6/9, maj9#11, 7#9.
const VoicingRow kRootless[kExtendedQualities] = {
    r4 (4, 7, 11, 14), r4 (3, 7, 10, 14), r4 (3, 7, 10, 17), r4 (10, 14, 17, 21), r4 (3, 6, 8, 10), r4 (4, 8, 10, 15),
    r4 (4, 7, 10, 14), r4 (4, 10, 14, 21), r4 (3, 7, 9, 14), r4 (4, 11, 14, 18), r4 (4, 7, 10, 15),
};

const VoicingRow kSoul[kExtendedQualities] = {
    r4 (0, 4, 7, 11), r4 (3, 7, 10, 14), r4 (0, 3, 7, 10), r4 (5, 7, 10, 14), r4 (3, 6, 8, 10), r4 (4, 7, 10, 14),
    r4 (4, 7, 10, 14), r4 (4, 10, 14, 21), r4 (3, 7, 9, 14), r4 (4, 7, 11, 14), r4 (4, 7, 10, 15),
};

// The shapes skip the open search and compete with kRootless on cost; the plain m7b5 row goes
// through the open or close search.
const VoicingRow kFourths[kExtendedQualities] = {
    shape (4, 9, 14, 19), shape (5, 10, 15, 19), shape (5, 10, 15, 19), shape (7, 12, 17, 22), r4 (3, 6, 8, 10),
    shape (4, 10, 15, 20), shape (10, 16, 21, 26), shape (10, 16, 21, 26), shape (5, 10, 15, 21), shape (6, 11, 16, 21),
    shape (4, 10, 15, 19),
};

// With three notes a row, this sound never enters the open search, which needs four.
const VoicingRow kGrips[kExtendedQualities] = {
    r3 (7, 11, 14), r3 (3, 7, 10), r3 (3, 7, 10), r3 (10, 14, 17), r3 (3, 6, 10), r3 (4, 10, 15),
    r3 (4, 10, 14), r3 (4, 10, 14), r3 (3, 9, 14), r3 (2, 6, 9), r3 (4, 10, 15),
};

const VoicingRow kDisco[kExtendedQualities] = {
    r4 (4, 7, 11, 14), r4 (3, 7, 10, 14), r4 (3, 7, 10, 14), r3 (10, 14, 17), r4 (3, 6, 8, 10), r3 (10, 14, 16),
    r3 (4, 10, 14), r3 (4, 10, 14), r4 (3, 7, 9, 14), r4 (4, 11, 14, 18), r3 (4, 10, 15),
};

const VoicingRow kPop[kExtendedQualities] = {
    r4 (0, 4, 7, 14), r4 (0, 3, 7, 14), r4 (0, 3, 7, 10), r4 (0, 5, 7, 10), r3 (0, 3, 6), r4 (0, 4, 7, 10),
    r4 (0, 4, 7, 10), r4 (0, 4, 7, 10), r4 (0, 3, 7, 9), r4 (0, 4, 7, 14), r4 (0, 4, 7, 10),
};

const VoicingRow kRock[kExtendedQualities] = {
    r3 (0, 4, 7), r3 (0, 3, 7), r3 (0, 3, 7), r3 (0, 5, 7), r3 (0, 3, 6), r3 (0, 4, 7),
    r3 (0, 4, 7), r3 (0, 4, 7), r3 (0, 3, 7), r3 (0, 4, 7), r3 (0, 4, 7),
};

const VoicingRow kWestCoast[kExtendedQualities] = {
    r4 (0, 2, 4, 7), r4 (0, 2, 3, 7), r4 (0, 2, 3, 7), r3 (10, 14, 17), r3 (3, 6, 10), r3 (10, 14, 16),
    r3 (2, 6, 9), r3 (2, 6, 9), r4 (3, 7, 9, 14), r3 (2, 6, 9), r3 (4, 10, 15),
};

// Solo steps with sounds 6..8 read this table too, through soloStyle().
const VoicingRow kJazzFunk[kExtendedQualities] = {
    r4 (4, 7, 11, 14), r4 (3, 7, 10, 14), shape (5, 10, 15, 19), r4 (10, 14, 17, 21), r4 (3, 6, 10, 14),
    r4 (4, 10, 15, 20), r4 (4, 7, 10, 14), r4 (4, 10, 14, 21), r4 (3, 7, 9, 14), r4 (4, 11, 14, 18),
    r4 (4, 7, 10, 15),
};

// Rows by quality: major, m, sus2, sus4, add9, m(add9), 6, maj7, m7, 7, dim, 5, 9#11.
const VoicingRow kLiteral[kLiteralQualities] = {
    r3 (0, 4, 7), r3 (0, 3, 7), r3 (0, 2, 7), r3 (0, 5, 7), r4 (0, 4, 7, 14), r4 (0, 3, 7, 14), r4 (0, 4, 7, 9),
    r4 (0, 4, 7, 11), r4 (0, 3, 7, 10), r4 (0, 4, 7, 10), r3 (0, 3, 6), r2 (0, 7), r4 (4, 10, 14, 18),
};

// Only sus4, maj7 and m7 differ from kLiteral in pitch classes; the add9 rows match, since 14
// folds to 2.
const VoicingRow kLiteralBright[kLiteralQualities] = {
    r3 (0, 4, 7), r3 (0, 3, 7), r3 (0, 2, 7), r4 (0, 2, 5, 7), r4 (0, 2, 4, 7), r4 (0, 2, 3, 7), r4 (0, 4, 7, 9),
    r4 (4, 7, 11, 14), r4 (3, 7, 10, 14), r4 (0, 4, 7, 10), r3 (0, 3, 6), r2 (0, 7), r4 (4, 10, 14, 18),
};

namespace
{
// The sound's table for qualities 0..10, by sound 0..9.
const VoicingRow* const kSoundTable[kNumSounds] = {
    kRootless, kRootless, kSoul, kFourths, kGrips, kDisco, kPop, kRock, kWestCoast, kJazzFunk,
};

// Solo colours by quality: { Extended, Full }.
constexpr int8_t kSoloColour[kNumQualities][2] = {
    { 9, 9 }, { 2, 2 }, { 2, 2 }, { 3, 3 }, { 4, 4 }, { 5, 5 }, { 7, 7 }, { 7, 7 }, { 8, 2 }, { 9, 9 }, { 10, 5 },
    { 0, 9 }, { 1, 2 }, { 0, 9 }, { 3, 3 }, { 0, 9 }, { 1, 2 }, { 0, 9 }, { 9, 9 }, { 2, 2 }, { 6, 7 }, { 4, 4 },
    { 0, 9 }, { 23, 23 },
};
} // namespace

const VoicingRow& voicingRow (int quality, int sound) noexcept
{
    const int q = quality < 0 ? 0 : (quality >= kNumQualities ? kNumQualities - 1 : quality);
    // Quality 14 with sound 6 takes kLiteralBright[3], the sus4 row with an added 2.
    if (q >= kExtendedQualities)
        return (sound == 6 || sound == 8 ? kLiteralBright : kLiteral)[q - kExtendedQualities];
    // A sound out of range falls back to kRootless instead of being clamped to the nearest table.
    const VoicingRow* table = sound >= 0 && sound < kNumSounds ? kSoundTable[sound] : kRootless;
    return table[q];
}

int soloColourQuality (int quality, int soloColour) noexcept
{
    // The table has no row for these, so they pass through for voicingRow() to clamp.
    if (quality < 0 || quality >= kNumQualities)
        return quality;
    // Quality 20 becomes 7 when soloColour is 2, and 6 for any other setting.
    return kSoloColour[quality][soloColour == 2 ? 1 : 0];
}
} // namespace tolvane
