/*
 * Checks how song names are cleaned, ordered and turned into titles, and that a LabSong survives
 * being moved about in a vector. Lists are built in memory, passed through putLabSong or
 * sortLabSongs, and then checked by name, size or address. Name length is counted in characters
 * and title length in bytes, which is why long names are tried in both ASCII and Japanese.
 */
#include "songlab/LabNames.h"
#include "songlab/LabSave.h"
#include "tests/core/LabRig.h"

#include <gtest/gtest.h>

#include <random>

using namespace tolvane;
using zevo::test::labSong;
using zevo::test::namesOf;

// Blanks have to be trimmed after the forbidden characters are gone: trimming ` ;|" ;; ` first
// would still leave the blank between the quote and the last semicolons.
TEST (LabNames, CleaningTable)
{
    // Forty characters are cut to 30. The Japanese row shows that the limit counts characters,
    // since its 30 take 90 bytes.
    const juce::String forty = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
    struct Case
    {
        juce::String in;
        juce::String out;
    } cases[] = {
        { "Morning", "Morning" },
        { "  a;b|c\"d  ", "abcd" },
        { " ;|\" ;; ", "" },
        { juce::String ("tab\there") + juce::String::charToString (1) + "x" + juce::String::charToString (0x85), "tabherex" },
        { forty, forty.substring (0, 30) },
        { juce::String::repeatedString (juce::CharPointer_UTF8 ("\xe6\x9c\x9d"), 35), juce::String::repeatedString (juce::CharPointer_UTF8 ("\xe6\x9c\x9d"), 30) },
    };
    for (const auto& c : cases)
        EXPECT_EQ (cleanLabName (c.in), c.out) << c.in;
}

TEST (LabNames, NaturalOrderIgnoringCase)
{
    std::vector<LabSong> songs;
    for (const char* n : { "Song 10", "song 9", "Song 1", "b", "A" })
    {
        songs.push_back (labSong (1));
        songs.back().name = n;
    }
    sortLabSongs (songs);
    EXPECT_EQ (namesOf (songs), (std::vector<std::string> { "A", "b", "Song 1", "song 9", "Song 10" }));
}

TEST (LabNames, OrderIsStrictAndTheSortStaysInTheListForAnyNames)
{
    // Names made of the pieces natural order treats specially: digits with and
    // without leading zeros, spaces, case, punctuation.
    const char* pieces[] = { "0", "00", "1", "01", "9", "10", " ", "  ", "a", "A", "_", "-", ".", "\xc3\xa9", "\xc3\x89" };
    // The fixed seed gives the same names on each run.
    std::mt19937 rng (7);
    std::vector<LabSong> songs;
    for (int i = 0; i < 3000; ++i)
    {
        std::string name;
        for (int k = 0, n = 1 + (int) (rng() % 5); k < n; ++k)
            name += pieces[rng() % std::size (pieces)];
        songs.push_back (LabSong {});
        songs.back().name = name;
    }
    std::vector<juce::String> names;
    for (const auto& s : songs)
        names.push_back (juce::String::fromUTF8 (s.name.data(), (int) s.name.size()));
    for (size_t i = 0; i < 300; ++i)
        for (size_t j = 0; j < 300; ++j)
        {
            const bool ab = labNameBefore (names[i], names[j]), ba = labNameBefore (names[j], names[i]);
            // If two names each came before the other, std::sort would have no valid order to work
            // with and could run past the ends of the list.
            ASSERT_FALSE (ab && ba) << songs[i].name << " / " << songs[j].name;
            // Names tie only when they are identical, so "1" and "01", or "a" and "A", still have
            // a fixed order between them.
            ASSERT_EQ (! ab && ! ba, songs[i].name == songs[j].name) << songs[i].name << " / " << songs[j].name;
        }

    auto sorted = songs;
    sortLabSongs (sorted);
    // Both lists of names are sorted as plain strings, so the comparison ignores order and shows
    // whether a name was lost or doubled.
    auto a = namesOf (songs), b = namesOf (sorted);
    std::sort (a.begin(), a.end());
    std::sort (b.begin(), b.end());
    EXPECT_EQ (a, b);
}

TEST (LabSave, SameNameInAnotherCaseReplacesAndRetitles)
{
    std::vector<LabSong> songs;
    ASSERT_TRUE (putLabSong (songs, labSong (1), "Morning"));
    // The put finds "Morning" despite the case, replaces its content and takes the new spelling,
    // from which the titles are built again.
    ASSERT_TRUE (putLabSong (songs, labSong (2), "morning"));
    ASSERT_EQ (songs.size(), 1u);
    EXPECT_EQ (songs[0].name, "morning");
    EXPECT_EQ (songs[0].number, 2);
    EXPECT_STREQ (songs[0].verse.title, "+ morning");
    EXPECT_STREQ (songs[0].chorus.title, "+ morning chorus");
    EXPECT_STREQ (songs[0].verse.prog.name, "+ morning");
}

TEST (LabSave, RefusesEmptyNamesAndPartsLeavingTheListAsItWas)
{
    std::vector<LabSong> songs;
    ASSERT_TRUE (putLabSong (songs, labSong (1), "Kept"));
    auto noChorus = labSong (2);
    // The name given with this song is usable, so its refusal comes from the empty chorus alone.
    noChorus.chorus = GenProg {};
    for (const auto& [song, name] : { std::pair { labSong (2), juce::String (" ;|\"  ") }, std::pair { labSong (2), juce::String() },
                                      std::pair { noChorus, juce::String ("Fine") } })
        EXPECT_FALSE (putLabSong (songs, song, name)) << name;
    EXPECT_EQ (namesOf (songs), (std::vector<std::string> { "Kept" }));
}

TEST (LabSave, TitlesKeepTheirByteLimitAtACharacterBoundary)
{
    std::vector<LabSong> songs;
    ASSERT_TRUE (putLabSong (songs, labSong (1), "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN"));
    EXPECT_EQ (songs[0].name.size(), 30u);
    // 2 + 30 + 7 bytes fill the limit exactly.
    EXPECT_EQ (std::strlen (songs[0].chorus.title), 39u); // "+ " + 30 + " chorus"

    const auto japanese = juce::String::repeatedString (juce::CharPointer_UTF8 ("\xe6\x9c\x9d"), 30);
    ASSERT_TRUE (putLabSong (songs, labSong (2), japanese));
    // The song is picked by its 90 bytes, so the test doesn't depend on how the two names sort.
    const auto& s = songs[0].name.size() == 90 ? songs[0] : songs[1];
    EXPECT_EQ (s.name.size(), 90u);
    // "+ " and twelve three-byte characters: the thirteenth would pass 39 bytes.
    EXPECT_EQ (std::string (s.verse.title), "+ " + japanese.substring (0, 12).toStdString());
    EXPECT_EQ (std::string (s.chorus.title), "+ " + japanese.substring (0, 12).toStdString());
}

TEST (LabSong, AVectorOfThemKeepsEverySelfReferenceThroughSortGrowthAndErase)
{
    std::vector<LabSong> songs;
    for (int i = 0; i < 100; ++i)
    {
        songs.push_back (labSong (i));
        // 37 and 100 have no common factor, so each number from 0 to 99 comes up once, out of
        // order, and the sort has real moving to do.
        songs.back().name = "song " + std::to_string ((i * 37) % 100);
    }
    sortLabSongs (songs);
    songs.erase (songs.begin() + 10, songs.begin() + 30);
    // After the erase 80 songs are left, so index 50 exists. The inserted song is an element of
    // the same vector, which insert has to allow for.
    songs.insert (songs.begin() + 5, songs[50]);
    std::rotate (songs.begin(), songs.begin() + 7, songs.end());
    for (const auto& s : songs)
        for (const GenProg* p : { &s.verse, &s.chorus })
        {
            // This compares addresses, not text: a plain copy of the pointer would still point
            // into the song it was copied from.
            ASSERT_EQ (p->prog.name, p->nameBuf);
            for (int i = 0; i < GenProg::kMaxChords; ++i)
                ASSERT_EQ (p->chords[i].label, p->labels[i]);
            // A chord's label may be null or empty; otherwise it has to point into the label block
            // of this very part.
            for (const auto& e : p->prog.chords)
            {
                const bool own = e.label == nullptr || e.label[0] == '\0'
                                 || (e.label >= p->labels[0] && e.label < p->labels[0] + sizeof (p->labels));
                ASSERT_TRUE (own);
            }
        }
}
