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
        // F# major and D# minor hold E#, never F; the other sharp keys keep F.
        { 5, 4, 0, 6, false, "E#m7b5" },   { 5, 19, 0, 3, true, "E#m7" },    { 3, 9, 4, 6, false, "E#/D#" },
        { 5, 11, 0, 7, false, "F" },       { 5, 11, 0, 11, false, "F" },     { 0, 11, 0, 6, false, "C" },
        // The names say what the voicings play: Disco's and Yacht Rock's 7alt is a 9.
        { 7, 5, 5, 0, false, "G9" },       { 7, 5, 8, 0, false, "G9" },      { 7, 5, 0, 0, false, "G7alt" },
        { 0, 0, 4, 0, false, "Cmaj9" }, // Funk's grip without its third, as players name it
    };
    for (auto& c : cases)
        EXPECT_EQ (name (c.root, c.quality, c.sound, c.key, c.minor), c.name)
            << c.root << " " << c.quality << " " << c.sound << " " << c.key << " " << c.minor;
}

TEST (ChordNames, NotesSpelledInTheKey)
{
    // Per key (relative major) the twelve names from C; flats keys keep the flat table.
    const struct { int key; bool minor; const char* names; } keys[] = {
        { 6, false, "C C# D D# E E# F# G G# A A# B" }, { 3, true, "C C# D D# E E# F# G G# A A# B" },
        { 7, false, "C C# D D# E F F# G G# A A# B" },  { 1, false, "C Db D Eb E F Gb G Ab A Bb B" },
        { 10, true, "C Db D Eb E F Gb G Ab A Bb B" },  { -6, false, "C C# D D# E E# F# G G# A A# B" },
    };
    for (const auto& k : keys)
    {
        std::string all;
        for (int pc = 0; pc < 12; ++pc)
            all += std::string (pc ? " " : "") + noteInKey (pc, k.key, k.minor);
        EXPECT_EQ (all, k.names) << k.key << " " << k.minor;
    }
    EXPECT_STREQ (noteInKey (-7, 6, false), "E#");
}

// Over the keys: the name of a voicing the rootless alternative took is the general one
// where the sound's own name describes its fixed shape; the others keep theirs.
TEST (ChordNames, TheRootlessAlternativeIsNamedForWhatItPlays)
{
    const struct { int quality; const char* shape; const char* rootless; } neoSoul[] = {
        { 0, "C6/9", "Cmaj9" },   { 1, "Cm11", "Cm9" },        { 2, "Cm11", "Cm11" },        { 3, "C7sus4", "C13sus" },
        { 5, "C7alt", "C7alt" },  { 6, "C13", "C9" },          { 8, "Cm13", "Cm6/9" },       { 9, "Cmaj13#11", "Cmaj9#11" },
        { 10, "C7#9", "C7#9" },   { 19, "Cm7", "Cm7" },
    };
    for (const auto& n : neoSoul)
    {
        char buf[24];
        soundingChordLabel (0, n.quality, 3, false, buf, 24, 0, false);
        EXPECT_EQ (std::string (buf), n.shape) << n.quality;
        soundingChordLabel (0, n.quality, 3, true, buf, 24, 0, false);
        EXPECT_EQ (std::string (buf), n.rootless) << n.quality;
        EXPECT_EQ (name (0, n.quality, 3, 0, false), n.shape) << "a chord not yet played keeps the table's name";
    }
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
