/*
 * Pins counts that the Song Lab's own functions derive from kProgressions: loop lengths, the size
 * of one loop family, and how many songs and chords a model learns. The wanted numbers are exact,
 * so a change to a song's chords, group or mode can shift several of them at once.
 */
#include "engine/library/SongLibrary.h"
#include "songlab/ProgGen.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace tolvane;

// The library's figures as the Song Lab sees them, computed by its own functions.
namespace
{
int authoredRows()
{
    int n = 0;
    for (const auto& p : kProgressions)
        n += p.stepCount > 0;
    return n;
}

// The model is new for each song, so the indices depend on this loop alone and keys of different
// songs can be compared. An empty loop gives an empty key.
std::string keyOfSong (const Progression& song)
{
    ProgGen::Model m;
    std::vector<int32_t> idx;
    for (const auto& chord : ProgGen::loopOf (song))
        idx.push_back (m.indexOf (chord));
    return idx.empty() ? std::string() : ProgGen::familyKey (m, idx);
}
} // namespace

TEST (LibraryFigures, WholeLibrary)
{
    // The wanted figures count the whole table, so a single row without steps skips the test.
    if (const int authored = authoredRows(); authored < kNumSongs)
        GTEST_SKIP() << authored << " of " << kNumSongs << " rows are written; the figures need them all";

    std::map<size_t, int> lengths;
    std::vector<int> oneChord;
    for (int n = 1; n <= kNumSongs; ++n)
    {
        const auto loop = ProgGen::loopOf (kProgressions[n - 1]);
        ++lengths[loop.size()];
        if (loop.size() == 1)
            oneChord.push_back (n);
    }
    // Each song adds one to a single length, so these counts must add up to kNumSongs: they come
    // to 762. There is no entry for 0, so an empty loop fails too.
    const std::map<size_t, int> wantLengths {
        { 4, 418 }, { 8, 97 }, { 2, 93 }, { 7, 53 }, { 3, 44 }, { 6, 26 }, { 5, 23 }, { 1, 4 }, { 12, 2 }, { 15, 1 }, { 9, 1 },
    };
    EXPECT_EQ (lengths, wantLengths);

    const std::string axis = keyOfSong (kProgressions[120]);
    EXPECT_EQ (axis, "aMm hMm jmm fMm ");
    // The count includes song 121 itself, at index 120.
    int axisFamily = 0;
    for (const auto& p : kProgressions)
        axisFamily += keyOfSong (p) == axis;
    EXPECT_EQ (axisFamily, 4);

    ProgGen::Model pop;
    ProgGen::learn (pop, 6, false, 1.0);
    EXPECT_EQ (pop.learned, 60);
    EXPECT_EQ (pop.chords.size(), 33u);

    // No one-chord song sits in Pop major or in these minor slots: each learns all its songs.
    const struct { int group, learned; } minorSlots[] = { { 9, 3 }, { 11, 8 }, { 12, 3 }, { 15, 6 }, { 16, 8 } };
    for (auto& s : minorSlots)
    {
        ProgGen::Model m;
        ProgGen::learn (m, s.group, true, 1.0);
        EXPECT_EQ (m.learned, s.learned) << "group " << s.group;
    }
    for (int n : oneChord)
    {
        const auto& p = kProgressions[n - 1];
        EXPECT_FALSE (p.group == 6 && ! p.minor) << n;
    }

}

// The library-wide counts: how many loop families and chords the Song Lab meets.
TEST (LibraryFigures, FamiliesAndChordsOfTheWholeLibrary)
{
    EXPECT_EQ (ProgGen::libraryRava().size(), 557u);

    // One model for each mode keeps the major and minor chord counts apart.
    ProgGen::Model major, minor;
    ProgGen::learn (major, -1, false, 1.0);
    ProgGen::learn (minor, -1, true, 1.0);
    EXPECT_EQ (major.chords.size(), 182u);
    EXPECT_EQ (minor.chords.size(), 92u);
}
