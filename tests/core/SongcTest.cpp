/*
 * Tests the songc tool from song text to generated source. readSongFile parses one file into a
 * Library and appends rows and errors to it, checkLibrary then judges the library as a whole, and
 * librarySource, chorusTable and libraryFigures work from the result. Many tests build their input
 * from the compiled library itself, with every row unwritten, and change one or two lines to
 * provoke a known error. The last two compare the figures of the real song files with those of the
 * compiled tables, and loop lengths with a budget text.
 */
#include "engine/library/SongLibrary.h"
#include "songlab/ProgGen.h"
#include "tools/songc/LibraryFigures.h"
#include "tools/songc/LibraryReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace tolvane;

namespace
{
const char* kHead = "# Pop\ngroup 6 | Pop\n\n121 | Axis | major | *I=C *V=G vi=Am IV=F | 0 1 2 3\n";

// Stops after reading. checkLibrary would also report the songs absent from such a short text.
std::vector<std::string> problemsOf (const std::string& text)
{
    songc::Library lib;
    songc::readSongFile (text, "06-pop.songs", lib);
    return lib.errors;
}

// Every library song as a row not written yet, one text per group; `edit` may change a line.
std::vector<std::string> wholeLibrary (std::string (*edit) (int n, const std::string& row) = nullptr)
{
    // Element g holds group g, so a test can append a line to files[0] and know which group it
    // lands in.
    std::vector<std::string> files;
    for (int g = 0; g < kNumGroups; ++g)
    {
        // The reader refuses a group line whose name does not match the number, so the name is
        // taken from the compiled table.
        std::string text = "group " + std::to_string (g) + " | " + kGroupName[g] + "\n";
        for (int n = 1; n <= kNumSongs; ++n)
        {
            const auto& p = kProgressions[n - 1];
            if (p.group != g)
                continue;
            std::string row = std::to_string (n) + " | " + p.name + " | " + (p.minor ? "minor" : "major") + " | - | -";
            // What edit returns replaces the whole line. Returning a '#' comment removes the song
            // and keeps the line count.
            text += (edit != nullptr ? edit (n, row) : row) + "\n";
        }
        files.push_back (text);
    }
    return files;
}

// The whole-library checks run just when reading gave no errors, so one bad line does not also
// bring reports of missing songs. The files are named after their index, g0.songs and so on, which
// the expected messages refer to.
songc::Library readAll (const std::vector<std::string>& files)
{
    songc::Library lib;
    for (size_t i = 0; i < files.size(); ++i)
        songc::readSongFile (files[i], "g" + std::to_string (i) + ".songs", lib);
    if (lib.errors.empty())
        songc::checkLibrary (lib);
    return lib;
}

bool anyContains (const std::vector<std::string>& all, const std::string& part)
{
    for (const auto& s : all)
        if (s.find (part) != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST (Songc, ReadsAWrittenRow)
{
    songc::Library lib;
    // The row ends in \r\n to show that the carriage return does not spoil the last step.
    songc::readSongFile (std::string (kHead) + "164 | Slash | major | *I=C/E V=Gm6/9 iv=Fm6/9/A *bII=Db9#11 | 0 1 2 3 0\r\n"
                         + "122 | Fifties | major | - | -\n",
                         "06-pop.songs", lib);
    ASSERT_TRUE (lib.errors.empty()) << lib.errors[0];
    ASSERT_EQ (lib.rows.size(), 3u);
    const auto& r = lib.rows[1];
    EXPECT_EQ (r.line, 5);
    EXPECT_EQ (r.group, 6);
    ASSERT_EQ (r.chords.size(), 4u);
    EXPECT_EQ (r.chords[0].bass, 4);
    EXPECT_TRUE (r.chords[0].pillar);
    // In Gm6/9 the "/9" belongs to the chord quality, so there is no bass. In Fm6/9/A the second
    // slash does name one, A, which is 9.
    EXPECT_EQ (r.chords[1].root, 7);
    EXPECT_EQ (r.chords[1].quality, 8);
    EXPECT_EQ (r.chords[1].bass, -1);
    EXPECT_EQ (r.chords[2].bass, 9);
    EXPECT_EQ (r.chords[3].root, 1);
    EXPECT_EQ (r.chords[3].quality, 23);
    EXPECT_EQ (r.steps, (std::vector<int> { 0, 1, 2, 3, 0 }));
    EXPECT_FALSE (lib.rows[2].authored);
}

TEST (Songc, RefusesBadRowsWithFileLineAndReason)
{
    // Apart from the listed fault each row is kept valid, since exactly one problem is expected.
    // The order of the checks shows in the last case: 13 own chords with the single step 0 are
    // reported for their number, not for the chords left unplayed.
    const struct { const char* row; const char* reason; } cases[] = {
        { "5 | x | major | *I=C *V=G | 0 1 | 2", "five fields" },
        { "763 | x | major | - | -", "'763' is not one of 1..762" },
        { "0 | x | major | - | -", "'0' is not one of 1..762" },
        { "5a | x | major | - | -", "not one of 1..762" },
        { "5 |  | major | - | -", "no name" },
        { "5 | x | dorian | - | -", "mode is major or minor" },
        { "5 | x | major | - | 0", "'-' marks both" },
        { "5 | x | major | *I=C *V=G | -", "'-' marks both" },
        { "5 | x | major | *I=C *V=G |", "0 steps (1..15)" },
        { "5 | x | major | *I=C *V=G | 0 1 0 1 0 1 0 1 0 1 0 1 0 1 0 1", "16 steps (1..15)" },
        { "5 | x | major | *I=C *V=G | 0 2", "step 2 names no own chord" },
        { "5 | x | major | *I=C *V=G | 0 x", "step 'x' is not an entry number" },
        { "5 | x | major | *I=C *V=G | 0 -1", "step '-1'" },
        { "5 | x | major | *I=C *V=G | 1 0", "order of first use" },
        { "5 | x | major | *I=C *V=G | 0 0", "own chord 1 ('V') is used by no step" },
        { "5 | x | major | *I=C *Imaj=C | 0 1", "the same chord: 'I' and 'Imaj'" },
        { "5 | x | major | *I=C/E *I6=C/E | 0 1", "the same chord" },
        { "5 | x | major | *I=C V=G | 0 1", "1 pillars" },
        { "5 | x | major | I=C | 0", "0 pillars" },
        { "5 | x | major | *I=C *V=G *vi=Am | 0 1 2", "3 pillars" },
        { "5 | x | major | *I=H *V=G | 0 1", "unknown chord 'H'" },
        { "5 | x | major | *I=Cmaj13 *V=G | 0 1", "unknown chord 'Cmaj13'" },
        { "5 | x | major | *I=C/H *V=G | 0 1", "unknown chord" },
        { "5 | x | major | *I *V=G | 0 1", "label=symbol" },
        { "5 | x | major | *I= *V=G | 0 1", "label=symbol" },
        { "5 | x | major | *=C *V=G | 0 1", "label=symbol" },
        { "5 | x | major | **I=C *V=G | 0 1", "one '*'" },
        { "5 | x | major | *ABCDEFGHIJKLMNOP=C *V=G | 0 1", "longer than 15 bytes" },
        { "5 | x | major | *\xff=C *V=G | 0 1", "not UTF-8" },
        { "5 | x\xc3 | major | - | -", "not UTF-8" },
        { "5 | x | major | *a=C *b=D c=E d=F e=G f=A g=B h=C# i=D# j=F# k=G# l=A# m=Cm | 0", "13 own chords (1..12)" },
    };
    for (auto& c : cases)
    {
        const auto problems = problemsOf (std::string (kHead) + c.row + "\n");
        ASSERT_EQ (problems.size(), 1u) << c.row;
        // rfind with position 0 can match at the start alone, so this tests for a prefix.
        EXPECT_EQ (problems[0].rfind ("06-pop.songs:5: ", 0), 0u) << problems[0];
        EXPECT_NE (problems[0].find (c.reason), std::string::npos) << c.row << "\n  gave: " << problems[0];
    }
    // A song of one chord has one pillar; twelve own chords are allowed.
    EXPECT_TRUE (problemsOf (std::string (kHead) + "5 | x | major | *I=C | 0 0 0\n").empty());
    // The upper limit of 12 passes with each entry used once in order and two pillars.
    EXPECT_TRUE (problemsOf (std::string (kHead)
                             + "5 | x | major | *a=C *b=D c=E d=F e=G f=A g=B h=C# i=D# j=F# k=G# l=A# | 0 1 2 3 4 5 6 7 8 9 10 11\n")
                     .empty());
}

TEST (Songc, RefusesBadGroupLines)
{
    EXPECT_TRUE (anyContains (problemsOf ("121 | Axis | major | - | -\n"), "06-pop.songs:1: a row before the file's 'group' line"));
    EXPECT_TRUE (anyContains (problemsOf ("group 17 | Pop\n"), "group '17' is not one of 0..16"));
    EXPECT_TRUE (anyContains (problemsOf ("group six | Pop\n"), "is not one of 0..16"));
    EXPECT_TRUE (anyContains (problemsOf ("group 6 | Rock\n"), "06-pop.songs:1: group 6 is written 'group 6 | Pop'"));
    EXPECT_TRUE (anyContains (problemsOf ("group 6\n"), "is written 'group 6 | Pop'"));
    EXPECT_TRUE (anyContains (problemsOf (std::string (kHead) + "group 6 | Pop\n"), "06-pop.songs:5: a second 'group' line"));

    // Both files go into the same Library, because a group that was already read is remembered
    // from one file to the next.
    songc::Library lib;
    songc::readSongFile ("group 6 | Pop\n", "a.songs", lib);
    songc::readSongFile ("group 6 | Pop\n", "b.songs", lib);
    ASSERT_EQ (lib.errors.size(), 1u);
    EXPECT_EQ (lib.errors[0], "b.songs:1: group 6 already has a file");
}

TEST (Songc, WholeLibraryChecks)
{
    const auto good = readAll (wholeLibrary());
    ASSERT_TRUE (good.errors.empty()) << good.errors[0];
    EXPECT_EQ (good.rows.size(), (size_t) kNumSongs);
    // The rows hold no chords here, so the chorus table depends on numbers, groups and modes alone
    // and can be compared with the compiled one.
    EXPECT_EQ (songc::chorusTable (good), std::vector<int> (kChorusFor, kChorusFor + kNumSongs));

    auto files = wholeLibrary();
    // Group 0 already has song 7 from wholeLibrary, so this line is its second appearance.
    files[0] += "7 | Pool steps | major | - | -\n";
    const auto twice = readAll (files);
    EXPECT_TRUE (anyContains (twice.errors, "song 7 is already at g0.songs:")) << twice.errors.size();

    // The lambdas capture nothing, which lets them convert to the plain function pointer that
    // wholeLibrary takes. Dropping song 300 is seen twice: as a gap in the numbers and as 23 major
    // songs in group 7.
    const auto missing = readAll (wholeLibrary ([] (int n, const std::string& row) { return n == 300 ? std::string ("# gone") : row; }));
    EXPECT_TRUE (anyContains (missing.errors, "songs missing from the library: 300"));
    EXPECT_TRUE (anyContains (missing.errors, "group 7 has 23 major songs, 24 expected"));

    // Song 7 in minor: the group's counts are off and the songs whose chorus it is now cross modes.
    const auto moved = readAll (wholeLibrary ([] (int n, const std::string& row) {
        return n == 7 ? std::string ("7 | Pool steps | minor | - | -") : row;
    }));
    EXPECT_TRUE (anyContains (moved.errors, "group 0 has 46 major songs, 47 expected"));
    // Song 5 is paired with song 7 as its chorus, so the change of mode breaks a song whose own
    // line was not touched.
    EXPECT_TRUE (anyContains (moved.errors, "the chorus of song 5 (group 0 major) is song 7 (group 0 minor), of another group or mode"));

    // The default song of a group must be one of its major songs.
    const auto defaultMinor = readAll (wholeLibrary ([] (int n, const std::string& row) {
        if (n == 121)
            return std::string ("121 | Axis | minor | - | -");
        return n == 123 ? std::string ("123 | Sensitive | major | - | -") : row;
    }));
    EXPECT_TRUE (anyContains (defaultMinor.errors, "the default song of group 6, song 121 (group 6 minor)"));
    EXPECT_TRUE (anyContains (defaultMinor.errors, "the automatic chorus of group 6 minor, song 123 (group 6 major)"));
}

TEST (Songc, WritesRowsAsConstantData)
{
    // Song 121 carries quotes in its name, and song 684 has two non-ASCII bytes in its name and a
    // label that ends in a backslash. Each of them would break a C++ string literal or its
    // encoding if written out unchanged.
    const auto lib = readAll (wholeLibrary ([] (int n, const std::string& row) {
        if (n == 121)
            return std::string ("121 | Axis \"A\" | major | *I=C *V=G vi=Am IV=F | 0 1 2 3");
        if (n == 684)
            return std::string ("684 | For\xc3\xb3 | major | *I\\=C | 0");
        return row;
    }));
    ASSERT_TRUE (lib.errors.empty()) << lib.errors[0];
    const std::string src = songc::librarySource (lib);
    // The row starts with group, name, chord count and the minor flag. Own chords follow with fill
    // -1, and weight 2 for those marked '*'.
    EXPECT_NE (src.find ("{ 6, \"Axis \\\"A\\\"\", 12, false,\n      { { 0, 11, -1, \"I\", -1, 2 }, { 7, 11, -1, \"V\", -1, 2 }"),
               std::string::npos);
    // The text gives four chords and the writer adds the fills. Roots 0, 7, 9 and 5 are taken, so
    // the scale supplies 2, 4 and 11 first.
    EXPECT_NE (src.find ("{ 2, 0, -1, nullptr, 2, 0 }, { 4, 0, -1, nullptr, 4, 0 }, { 11, 0, -1, nullptr, 11, 0 }"), std::string::npos);
    EXPECT_NE (src.find ("4, { 0, 1, 2, 3 } },"), std::string::npos);
    // Bytes above ASCII are written as three-digit octal escapes. These end after three digits,
    // while a hex escape would swallow any hex digits that follow it.
    EXPECT_NE (src.find ("\"For\\303\\263\""), std::string::npos);
    EXPECT_NE (src.find ("\"I\\\\\""), std::string::npos);
    // An unwritten row has both counts at 0 and empty braces for chords and steps.
    EXPECT_NE (src.find ("{ 0, \"Two-step float\", 0, false, {}, 0, {} },"), std::string::npos);
    EXPECT_NE (src.find ("const int32_t kChorusFor[kNumSongs]"), std::string::npos);
}

namespace
{
// Reads the real song files from the directory named by ZEVO_SONG_FILES_DIR. Unlike readAll it
// runs checkLibrary even after reading errors, so lib.errors can hold both kinds.
songc::Library libraryFiles()
{
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator (ZEVO_SONG_FILES_DIR))
        if (entry.path().extension() == ".songs")
            paths.push_back (entry.path());
    // A directory iterator gives its entries in no fixed order. Sorting makes the row order and
    // the first error the same on each run.
    std::sort (paths.begin(), paths.end());
    songc::Library lib;
    for (const auto& path : paths)
    {
        // Binary mode passes line endings and bytes to the reader as they are on disk.
        std::ifstream in (path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        songc::readSongFile (text.str(), path.filename().string(), lib);
    }
    songc::checkLibrary (lib);
    return lib;
}
} // namespace

// songc measures the files before they are compiled; the Song Lab measures the compiled
// library. Both must see the same library.
TEST (Songc, FiguresOfTheFilesAreThoseOfTheCompiledLibrary)
{
    const auto lib = libraryFiles();
    ASSERT_TRUE (lib.errors.empty()) << lib.errors[0];
    const auto f = songc::libraryFigures (lib);
    EXPECT_EQ (f.rows, kNumSongs);
    EXPECT_TRUE (f.warnings.empty()) << f.warnings[0];

    // Maps a loop length to the number of songs that have it. Unwritten rows are left out, as they
    // have no loop to measure.
    std::map<int, int> lengths;
    for (const auto& p : kProgressions)
        if (p.stepCount > 0)
            ++lengths[(int) ProgGen::loopOf (p).size()];
    EXPECT_EQ (f.loopLengths, lengths);
    EXPECT_EQ (f.families, (int) ProgGen::libraryRava().size());
    EXPECT_EQ (f.axisFamily, (std::vector<int> { 121, 465, 590, 636 }));

    for (int m = 0; m < 2; ++m)
    {
        // A model learned with group -1 covers the whole library, and its distinct chords must
        // match the totals for the mode. The inner loop repeats the comparison for each group,
        // with m as 0 for major and 1 for minor.
        ProgGen::Model all;
        ProgGen::learn (all, -1, m == 1, 1.0);
        EXPECT_EQ (m == 1 ? f.minorChords : f.majorChords, (int) all.chords.size());
        for (int g = 0; g < kNumGroups; ++g)
        {
            ProgGen::Model model;
            ProgGen::learn (model, g, m == 1, 1.0);
            EXPECT_EQ (f.groups[(size_t) g].loops[m], model.learned) << g << " " << m;
            EXPECT_EQ (f.groups[(size_t) g].chords[m], (int) model.chords.size()) << g << " " << m;
            EXPECT_EQ (f.groups[(size_t) g].songs[m], kGroupSongs[g][m]) << g << " " << m;
        }
    }

    const auto text = songc::groupText (lib, 6);
    EXPECT_NE (text.find (" 121 Axis (major) loop 4: I V vi IV  key aMm hMm jmm fMm\n"), std::string::npos) << text;
}

TEST (Songc, ComparesLoopLengthsWithTheBudget)
{
    songc::Library lib;
    // Song 164 plays 0 1 0 1, which is a loop of 2 repeated, so it counts as length 2 and not 4.
    // With song 121 at length 4 and song 122 unwritten, the rows come to 2:1 4:1.
    songc::readSongFile (std::string (kHead) + "164 | Slash | major | *I=C *V=G | 0 1 0 1\n122 | Fifties | major | - | -\n",
                         "06-pop.songs", lib);
    ASSERT_TRUE (lib.errors.empty()) << lib.errors[0];

    // The first two budgets match: comments, blank lines and the order of the pairs do not matter,
    // and neither do a count of 0 or a group line without pairs. A group that appears on one side
    // alone is a difference, with "none" for the other side.
    const struct
    {
        const char* budget;
        std::vector<std::string> differences;
    } cases[] = {
        { "# lengths\n\n 6 major 2:1 4:1  # two songs\n", {} },
        { "6 major 4:1 2:1 8:0\n6 minor\n", {} },
        { "6 major 4:2\n", { "group 6 major: the rows have 2:1 4:1, the budget 4:2" } },
        { "6 major 2:1 4:1\n3 minor 4:1\n", { "group 3 minor: the rows have none, the budget 4:1" } },
        { "", { "group 6 major: the rows have 2:1 4:1, the budget none" } },
    };
    for (const auto& c : cases)
    {
        std::vector<std::string> problems;
        const auto budget = songc::readBudget (c.budget, "budget.txt", problems);
        EXPECT_TRUE (problems.empty()) << c.budget;
        EXPECT_EQ (songc::budgetDifferences (lib, budget), c.differences) << c.budget;
    }

    const struct
    {
        const char* budget;
        const char* problem;
    } bad[] = {
        { "6 major 4-1\n", "budget.txt:1: '4-1' is not length:songs" },
        { "\n17 major 4:1\n", "budget.txt:2: a line is 'group mode length:songs ...', a group of 0..16 and major or minor" },
        { "6 dorian 4:1\n", "budget.txt:1: a line is 'group mode length:songs ...', a group of 0..16 and major or minor" },
        { "6 major 4:1\n6 major 2:1\n", "budget.txt:2: group 6 major has a line already" },
    };
    for (const auto& c : bad)
    {
        std::vector<std::string> problems;
        songc::readBudget (c.budget, "budget.txt", problems);
        // The whole list is compared, so a bad line must give this one message and nothing more.
        EXPECT_EQ (problems, std::vector<std::string> { c.problem }) << c.budget;
    }
}
