#include "music/MelodyGuide.h"

#include "engine/harmony/ChordTables.h"
#include "engine/harmony/EntryChord.h"
#include "engine/library/SongLibrary.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <sstream>
#include <string>

using namespace tolvane;

namespace
{
// The roles in words, C first, as a player reads the guide.
const char* word (int role)
{
    switch (role)
    {
        case MelodyRole::land: return "land";
        case MelodyRole::colour: return "colour";
        case MelodyRole::passing: return "passing";
        case MelodyRole::spice: return "spice";
        case MelodyRole::avoid: return "avoid";
        default: return "?";
    }
}

std::string words (const MelodyGuide& g)
{
    std::string s;
    for (int p = 0; p < 12; ++p)
        s += std::string (p > 0 ? ", " : "") + word (g.role[p]);
    return s;
}

// The guide worked out a second way, with sets of notes and the written table, step by
// step as a musician would: scale, chord tones, colours moved into the key, the step,
// sixth, #11 and 11 of the scale, roles, then the blue third.
struct WrittenRow { const char* suffix; const char* tones; const char* colours; };
const WrittenRow written[24] = {
    { "maj9", "0 4 7 11", "2 9" },   { "m9", "0 3 7 10", "2 5 9" },  { "m11", "0 3 7 10", "2 5 9" },
    { "13sus", "0 7 10", "2 5 9" },  { "m7b5", "0 3 6 8 10", "5" },  { "7alt", "0 4 8 10", "1 3 6" },
    { "9", "0 4 7 10", "2 9" },      { "13", "0 4 7 10", "2 9" },    { "m6/9", "0 3 7 9", "2 5" },
    { "maj9#11", "0 4 7 11", "2 6 9" }, { "7#9", "0 4 7 10", "3" },  { "", "0 4 7", "2 9" },
    { "m", "0 3 7", "2 5 10" },      { "sus2", "0 2 7", "5 9" },     { "sus4", "0 5 7", "2 9 10" },
    { "add9", "0 4 7", "2 9" },      { "m(add9)", "0 3 7", "2 5 10" }, { "6", "0 4 7 9", "2" },
    { "maj7", "0 4 7 11", "2 9" },   { "m7", "0 3 7 10", "2 5 9" },  { "7", "0 4 7 10", "2 9" },
    { "dim", "0 3 6", "9" },         { "5", "0 7", "2 5 10" },       { "9#11", "0 4 7 10", "2 6 9" },
};
const std::set<int> dominants { 3, 5, 6, 7, 10, 20, 23 };
const std::set<int> minorThirds { 1, 2, 4, 8, 12, 16, 19, 21 };
const std::set<int> majorFamily { 0, 9, 11, 15, 17, 18 };

int mod12 (int x) { return ((x % 12) + 12) % 12; }

std::set<int> notesOf (const char* intervals, int root)
{
    std::set<int> notes;
    std::istringstream in (intervals);
    for (int i; in >> i;)
        notes.insert (mod12 (root + i));
    return notes;
}

std::array<int, 12> byHand (int key, bool minor, int root, int q)
{
    std::array<int, 12> roles {};
    if (q < 0 || q > 23)
        return roles;
    const int c = mod12 (root);
    const auto scale = notesOf (minor ? "0 2 3 5 7 8 10" : "0 2 4 5 7 9 11", key);
    const auto tones = notesOf (written[q].tones, c);
    auto colours = notesOf (written[q].colours, c);
    std::set<int> own { c };
    for (int iv : kQualIv[q])
        own.insert (mod12 (c + iv));
    auto inKey = [&] (int p) { return scale.count (mod12 (p)) > 0; };
    auto tone = [&] (int p) { return tones.count (mod12 (p)) > 0; };
    auto sounds = [&] (int p) { return own.count (mod12 (p)) > 0; };
    if (dominants.count (q) == 0)
    {
        std::set<int> moved;
        for (int p : colours) // ascending
            if (inKey (p) || sounds (p)) moved.insert (p);
            else if (inKey (p - 1) && ! tone (p - 1)) moved.insert (mod12 (p - 1));
            else if (inKey (p + 1) && ! tone (p + 1)) moved.insert (mod12 (p + 1));
        colours = moved;
    }
    for (int p : scale)
    {
        const int i = mod12 (p - c);
        if (! tone (p) && colours.count (p) == 0
            && (i == 2 || i == 9 || (i == 6 && majorFamily.count (q)) || (i == 5 && minorThirds.count (q))))
            colours.insert (p);
    }
    if (dominants.count (q) == 0) // a minor ninth above a chord tone is no colour
        for (int t : tones)
            if (! sounds (t + 1))
                colours.erase (mod12 (t + 1));
    for (int p = 0; p < 12; ++p)
        roles[p] = tone (p) ? 1 : colours.count (p) ? 2 : inKey (p) ? 3 : 0;
    if (dominants.count (q) && q != 3 && roles[mod12 (c + 3)] != 1 && roles[mod12 (c + 3)] != 2)
        roles[mod12 (c + 3)] = 4;
    return roles;
}

void expectByHand (int key, bool minor, int root, int q)
{
    const auto expected = byHand (key, minor, root, q);
    const auto got = makeMelodyGuide (key, minor, root, q);
    for (int p = 0; p < 12; ++p)
        ASSERT_EQ (got.role[p], expected[p]) << "key " << key << (minor ? "m" : "") << " root " << root << " quality "
                                             << q << " pitch class " << p;
}
} // namespace

TEST (MelodyGuide, ExampleRowsRoleByRole)
{
    const struct { int key; bool minor; int root, quality; const char* roles; } rows[] = {
        { 0, false, 0, 11, "land, avoid, colour, avoid, land, passing, avoid, land, avoid, colour, avoid, passing" },
        { 0, false, 7, 20, "passing, avoid, land, avoid, colour, land, avoid, land, avoid, colour, spice, land" },
        { 0, false, 2, 19, "land, avoid, land, avoid, colour, land, avoid, colour, avoid, land, avoid, colour" },
        { 0, false, 10, 11, "colour, avoid, land, avoid, colour, land, avoid, colour, avoid, passing, land, passing" },
        // Abmaj7: its 9th (Bb) moves down to A, a minor ninth above G, so A is only a
        // note of the key; its #11 (D) is a colour of the key.
        { 0, false, 8, 18, "land, avoid, colour, land, passing, colour, avoid, land, land, passing, avoid, passing" },
        { 0, false, 7, 5, "passing, colour, passing, land, colour, land, avoid, land, colour, colour, colour, land" },
        // E7 in A minor: the dominant keeps F# and C#; G turns to spice.
        { 9, true, 4, 20, "passing, colour, land, avoid, land, passing, colour, spice, land, passing, avoid, land" },
        // Cm in C major: Bb moves to A; D and F colours; E and B passing.
        { 0, false, 0, 12, "land, avoid, colour, land, passing, colour, avoid, land, avoid, colour, avoid, passing" },
        // The Ab triad in C major: its 9th Bb would become A, a minor ninth above the root.
        { 0, false, 8, 11, "land, avoid, colour, land, passing, colour, avoid, passing, land, passing, avoid, passing" },
        // Dbmaj9 in C: its own 9th Eb stays a colour (it sounds); D, a minor ninth above
        // Db, and A, where the 13th Bb would move, a minor ninth above Ab, are only notes
        // of the key; G is the #11.
        { 0, false, 1, 0, "land, land, passing, colour, passing, land, avoid, colour, land, passing, avoid, passing" },
    };
    for (const auto& r : rows)
        EXPECT_EQ (words (makeMelodyGuide (r.key, r.minor, r.root, r.quality)), r.roles)
            << "key " << r.key << " root " << r.root << " quality " << r.quality;
}

TEST (MelodyGuide, EveryQualityOverCInCMajorAndAMinorAsWorkedByHand)
{
    for (int q = 0; q < 24; ++q)
    {
        expectByHand (0, false, 0, q);
        expectByHand (9, true, 0, q);
    }
    // And every key, mode and root: the same rule everywhere.
    for (int key = 0; key < 12; ++key)
        for (int minor = 0; minor < 2; ++minor)
            for (int root = 0; root < 12; ++root)
                for (int q = 0; q < 24; ++q)
                    expectByHand (key, minor != 0, root, q);
}

// Over every chord the library's songs play, in every sound and key: the notes the
// chord itself has are never "avoid", and over a chord that is not a dominant no
// colour sits a semitone above a chord tone unless the chord has that note too.
TEST (MelodyGuide, NoChordsOwnNoteIsAvoidAndNoMinorNinthIsAColour)
{
    std::set<std::array<int, 3>> chords; // song mode, root above the key, quality
    for (const auto& song : kProgressions)
        for (int j = 0; j < std::min (std::max (song.chordCount, 0), kEntries); ++j)
            for (int sound = 0; sound < kNumSounds; ++sound)
            {
                const EntryChord c = entryChord (song.chords[j], song.minor, sound);
                chords.insert ({ song.minor ? 1 : 0, mod12 (c.root), c.quality });
            }
    ASSERT_GT (chords.size(), 100u);
    int checked = 0;
    for (const auto& [minor, root, q] : chords)
        for (int key = 0; key < 12; ++key)
        {
            const int c = mod12 (key + root);
            const auto g = makeMelodyGuide (key, minor != 0, c, q);
            std::set<int> own { c };
            for (int iv : kQualIv[q])
                own.insert (mod12 (c + iv));
            for (int p = 0; p < 12; ++p, ++checked)
            {
                const auto where = "key " + std::to_string (key) + (minor ? "m" : "") + " root " + std::to_string (c)
                                 + " quality " + std::to_string (q) + " note " + std::to_string (p);
                if (own.count (p))
                {
                    EXPECT_NE (g.role[p], MelodyRole::avoid) << where;
                }
                if (! isGuideDominant (q) && g.role[p] == MelodyRole::colour && ! own.count (p))
                {
                    EXPECT_NE (g.role[mod12 (p - 1)], MelodyRole::land) << where;
                }
            }
        }
    EXPECT_GT (checked, 10000);
}

TEST (MelodyGuide, OutOfRangeInputs)
{
    const MelodyGuide none;
    for (int q : { 24, -1, 1000, -2147483647 - 1 })
        EXPECT_EQ (words (makeMelodyGuide (0, false, 0, q)), words (none)) << q;
    EXPECT_EQ (words (none), "avoid, avoid, avoid, avoid, avoid, avoid, avoid, avoid, avoid, avoid, avoid, avoid");

    const struct { int key, root, sameKey, sameRoot; } wraps[] = {
        { 0, -1, 0, 11 }, { 12, 0, 0, 0 }, { -12, 7, 0, 7 }, { -1, 2147483647, 11, 7 }, { -2147483647 - 1, -13, 4, 11 },
    };
    for (const auto& w : wraps)
        for (int q : { 0, 12, 20 })
            EXPECT_EQ (words (makeMelodyGuide (w.key, false, w.root, q)), words (makeMelodyGuide (w.sameKey, false, w.sameRoot, q)))
                << w.key << " " << w.root << " " << q;
}

TEST (MelodyGuide, SpiceOnlyWhereTheMinorThirdIsFree)
{
    // 7alt and 7#9 have the minor third as a colour: nothing is spice.
    for (int q : { 5, 10 })
        for (int root = 0; root < 12; ++root)
            for (int role : makeMelodyGuide (0, false, root, q).role)
                EXPECT_NE (role, MelodyRole::spice) << q << " " << root;
    // 13sus keeps what the roles gave its minor third: passing in C major over G, avoid over C.
    EXPECT_EQ (makeMelodyGuide (0, false, 7, 3).role[10], MelodyRole::avoid);
    EXPECT_EQ (makeMelodyGuide (0, false, 9, 3).role[0], MelodyRole::passing);
    // Every other dominant turns a passing or avoid minor third to spice.
    for (int q : { 6, 7, 20, 23 })
        EXPECT_EQ (makeMelodyGuide (0, false, 7, q).role[10], MelodyRole::spice) << q;
}

// The written table against the engine's voicings: the chord tones are the root, the
// voicing's notes below the octave and the fifth (not for m7b5, 7alt, dim); the voicing's
// upper notes are chord tones or colours. The quality numbers name the same chords.
TEST (MelodyGuide, TableAgreesWithTheEngineQualities)
{
    for (int q = 0; q < 24; ++q)
    {
        SCOPED_TRACE (q);
        EXPECT_STREQ (kQualName[q], written[q].suffix);
        std::set<int> tones { 0 };
        if (q != 4 && q != 5 && q != 21)
            tones.insert (7);
        for (int iv : kQualIv[q])
            if (iv <= 11)
                tones.insert (iv);
        EXPECT_EQ (tones, notesOf (written[q].tones, 0));
        for (int iv : kQualIv[q])
            if (iv >= 12)
            {
                EXPECT_TRUE (notesOf (written[q].tones, 0).count (iv % 12) + notesOf (written[q].colours, 0).count (iv % 12) == 1)
                    << iv;
            }
        uint16_t tonesMask = 0, coloursMask = 0;
        for (int i : notesOf (written[q].tones, 0)) tonesMask |= (uint16_t) (1 << i);
        for (int i : notesOf (written[q].colours, 0)) coloursMask |= (uint16_t) (1 << i);
        EXPECT_EQ (guideChordTones (q), tonesMask);
        EXPECT_EQ (guideColourCandidates (q), coloursMask);
        EXPECT_EQ (isGuideDominant (q), dominants.count (q) == 1);
        EXPECT_EQ (isGuideDominant (q), isDominantQuality (q)); // the roman tables agree
        EXPECT_EQ (isGuideMinorThird (q), minorThirds.count (q) == 1);
        EXPECT_EQ (isGuideMajorFamily (q), majorFamily.count (q) == 1);
        EXPECT_EQ (isGuideSpice (q), dominants.count (q) == 1 && q != 3);
    }
    for (int q : { -1, 24 })
        EXPECT_FALSE (isGuideDominant (q) || isGuideSpice (q) || isGuideMinorThird (q) || isGuideMajorFamily (q)
                      || guideChordTones (q) != 0 || guideColourCandidates (q) != 0);
}

TEST (MelodyGuide, IntervalLabelsAndTheStrongGreen)
{
    const struct { int interval, quality; const char* label; } labels[] = {
        { 0, 20, "R" },   { 1, 5, "b9" },   { 2, 0, "9" },    { 3, 12, "3" },   { 3, 20, "#9" },  { 3, 10, "#9" },
        { 3, 11, "b3" },  { 3, 3, "#9" },   { 4, 11, "3" },   { 5, 14, "11" },  { 6, 4, "b5" },   { 6, 21, "b5" },
        { 6, 9, "#11" },  { 7, 11, "5" },   { 8, 5, "b13" },  { 9, 7, "13" },   { 10, 20, "7" },  { 10, 14, "b7" },
        { 10, 4, "7" },   { 11, 18, "7" },  { -2, 20, "7" },  { 15, 12, "3" },  { 3, 99, "b3" },  { 10, -1, "b7" },
    };
    for (const auto& l : labels)
        EXPECT_STREQ (guideIntervalLabel (l.interval, l.quality), l.label) << l.interval << " " << l.quality;

    const struct { int quality; std::set<int> strong; } greens[] = {
        { 20, { 4, 10 } }, { 12, { 3 } }, { 19, { 3, 10 } }, { 18, { 4, 11 } }, { 14, {} }, { 13, {} }, { 22, {} },
        { 3, { 10 } },     { 21, { 3 } }, { 4, { 3, 10 } },  { 7, { 4, 10 } },  { 11, { 4 } }, { 17, { 4 } },
        { 24, {} },        { -1, {} },
    };
    for (const auto& g : greens)
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ (isGuideThirdOrSeventh (i, g.quality), g.strong.count (i) == 1) << g.quality << " " << i;
    EXPECT_TRUE (isGuideThirdOrSeventh (-8, 20)); // E over C, whichever way it is counted
}
