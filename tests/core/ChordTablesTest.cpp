/*
 * Checks the harmony lookup tables and the small functions that name and classify chords. Labels
 * are compared as text for wrapped semitones and odd qualities, and the tables are walked entry by
 * entry for bounds and for how they relate to one another. The tests share no state.
 */
#include "engine/harmony/ChordTables.h"

#include <gtest/gtest.h>
#include <string>

using namespace tolvane;

TEST (ChordTables, RomanLabelsWrapTheSemitoneAndFollowTheQualityTable)
{
    // Semitones wrap into 0 to 11 on both sides: -1 and -13 become 11 (VII), 14 becomes 2 (ii).
    // The qualities -5 and 24 give a plain upper-case numeral instead of reading past the table.
    const struct { int semitone, quality; const char* label; } cases[] = {
        { -1, 20, "VII7" }, { 14, 1, "ii" }, { 7, 21, "v7b5" }, { 0, 11, "I" }, { 6, 4, "#iv7b5" },
        { 10, 23, "bVII7" }, { 3, -5, "bIII" }, { 3, 24, "bIII" }, { -13, 0, "VII" },
    };
    for (auto& c : cases)
        EXPECT_STREQ (romanFor (c.semitone, c.quality), c.label) << c.semitone << " " << c.quality;
}

TEST (ChordTables, DominantQualitiesAreExactlyTheSeven)
{
    std::string dominant;
    for (int q = 0; q < kNumQualities; ++q)
        if (isDominantQuality (q))
            dominant += std::to_string (q) + " ";
    // Comparing the whole list catches an extra quality as well as a missing one.
    EXPECT_EQ (dominant, "3 5 6 7 10 20 23 ");
}

TEST (ChordTables, EveryTableChordLiesInTheOctaveWithAKnownQuality)
{
    auto check = [] (const ChordItem& c) {
        EXPECT_GE (c.root, 0);
        EXPECT_LE (c.root, 11);
        EXPECT_GE (c.quality, 0);
        EXPECT_LT (c.quality, kNumQualities);
        EXPECT_NE (c.label, nullptr);
    };
    for (auto& row : kStyleMajor)
        for (auto& c : row)
            check (c);
    for (int i = 0; i < 12; ++i)
    {
        check (kHomeMajor[i]);
        check (kHomeMinor[i]);
        check (kColour[i]);
    }
    // Rock's seventh step is the flat seventh, every other sound's is the leading tone.
    for (int s = 0; s < kNumSounds; ++s)
        EXPECT_EQ (kStyleMajor[s][6].root, s == 7 ? 10 : 11) << s;
    // The white-key table inverts the scale steps of every row.
    for (int pc = 0; pc < 12; ++pc)
        if (kHomeWhite[pc] >= 0)
        {
            EXPECT_EQ (kStyleMajor[0][kHomeWhite[pc]].root, pc);
        }
}
