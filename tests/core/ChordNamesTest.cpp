#include "engine/harmony/ChordTables.h"

#include <gtest/gtest.h>
#include <string>

using namespace tolvane;

namespace
{
std::string name (int root, int quality, int sound, int key, bool minor, int size = 24)
{
    char buf[24];
    chordLabel (root, quality, sound, buf, size, key, minor);
    return buf;
}
} // namespace

TEST (ChordNames, SpellingSuffixAndSlashNamesFollowKeyAndSound)
{
    // sound 0 Lounge, 4 Funk, 6 Pop, 7 Rock, 8 Yacht Rock, 9 Jazz-Funk
    const struct { int root, quality, sound, key; bool minor; const char* name; } cases[] = {
        { 9, 19, 0, 0, false, "Am7" },     { 9, 19, 0, 4, false, "Am7" },    { 1, 12, 0, 4, false, "C#m" },
        { 1, 12, 0, 8, false, "Dbm" },     { 10, 11, 0, 7, true, "Bb" },     { 10, 11, 0, 4, true, "A#" },
        { 2, 9, 4, 0, false, "E/D" },      { 7, 6, 8, 7, false, "A/G" },     { 0, 0, 7, 0, false, "C" },
        { 0, 4, 9, 0, false, "Cm9b5" },    { 1, 0, 0, 0, false, "Dbmaj9" },  { 0, 11, 0, 0, false, "C" },
        // A slash name spelled with sharps wraps the whole tone past B.
        { 11, 9, 4, 9, false, "C#/B" },
        // Clamps: quality, sound; roots and keys wrap, negatives too.
        { 0, 30, 0, 0, false, "C9#11" },   { 0, -3, 0, 0, false, "Cmaj9" },  { 0, 2, 12, 0, false, "Cm11" },
        { 0, 2, -1, 0, false, "Cm11" },    { -3, 19, 0, 0, false, "Am7" },   { 13, 12, 0, -10, false, "C#m" },
        { 6, 20, 0, -3, true, "Gb7" },     { 6, 20, 0, 9, true, "Gb7" },     { 6, 20, 0, 4, true, "F#7" },
    };
    for (auto& c : cases)
        EXPECT_EQ (name (c.root, c.quality, c.sound, c.key, c.minor), c.name)
            << c.root << " " << c.quality << " " << c.sound << " " << c.key << " " << c.minor;
}

TEST (ChordNames, EveryNameFitsTheBufferAndASmallBufferIsCut)
{
    size_t longest = 0;
    for (int sound = 0; sound < kNumSounds; ++sound)
        for (int q = 0; q < kNumQualities; ++q)
            for (int r = 0; r < 12; ++r)
                for (int key = 0; key < 12; ++key)
                    longest = std::max (longest, name (r, q, sound, key, false).size());
    EXPECT_LE (longest, 23u);
    EXPECT_EQ (name (1, 9, 3, 0, false, 5), "Dbma");
    EXPECT_EQ (name (1, 9, 3, 0, false, 1), "");
    chordLabel (0, 0, 0, nullptr, 24, 0, false); // no buffer: nothing written, no crash
}
