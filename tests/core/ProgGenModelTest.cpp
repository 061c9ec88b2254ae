/*
 * Checks the steps that turn library songs into a model: a song is cut to its loop, its chords get
 * indices, and learn adds weights for starts, single steps and steps after a pair. The same
 * indices feed familyKey, which names a loop regardless of where it starts. Small hand-built songs
 * keep the expected weights easy to work out, and one library song ties the keys to real data.
 */
#include "engine/library/SongLibrary.h"
#include "songlab/ProgGen.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace tolvane;

namespace
{
struct C
{
    int root, quality, bass;
};

// A song playing the chords in the given order (its own chords numbered by first use).
Progression songOf (const std::vector<C>& order, int group = 0, bool minor = false)
{
    Progression p {};
    p.group = group;
    p.minor = minor;
    p.name = "fixture";
    int own = 0;
    for (const auto& c : order)
    {
        int e = 0;
        // Finds a chord by root, quality and bass, so the order a, b, a, c becomes the steps 0, 1,
        // 0, 2. The table has 12 entries, so a fixture may use at most 12 different chords.
        while (e < own && ! (p.chords[e].root == c.root && p.chords[e].quality == c.quality && p.chords[e].bass == c.bass))
            ++e;
        if (e == own)
            p.chords[own++] = { c.root, c.quality, c.bass, "x", kFillOwn, 1 };
        p.steps[p.stepCount++] = e;
    }
    p.chordCount = 12;
    // The entries after the song's own are filled like a library song's, which lets a test point a
    // step at one of them.
    for (int i = own; i < 12; ++i)
        p.chords[i] = { i, 0, -1, nullptr, 100, 0 };
    return p;
}

const C a { 0, 11, -1 }, b { 7, 11, -1 }, c { 9, 12, -1 }, d { 5, 11, -1 };

std::string keyOf (const std::vector<C>& loop)
{
    ProgGen::Model m;
    std::vector<int32_t> idx;
    for (const auto& ch : loop)
        idx.push_back (m.indexOf ({ ch.root, ch.quality, ch.bass, "" }));
    // The key is built from the chords behind the indices, so numbering them in a fresh model does
    // not affect it.
    return ProgGen::familyKey (m, idx);
}
} // namespace

TEST (GenChord, EqualityIgnoresTheLabel)
{
    const GenChord x { 2, 1, -1, "ii" }, y { 2, 1, -1, "ii9" };
    EXPECT_EQ (x, y);
    EXPECT_NE (x, (GenChord { 2, 1, 9, "ii" }));
    EXPECT_NE (x, (GenChord { 2, 2, -1, "ii" }));
    EXPECT_STREQ (GenChord {}.label, "");
    EXPECT_EQ (GenChord {}.bass, -1);
}

TEST (ProgGen, LoopOfCutsToTheShortestRepeatingPeriod)
{
    // A shorter period counts only if it fits the song exactly. Five steps of a and b stay whole
    // because 2 does not divide 5, and the 15-step song stays whole because its last chord breaks
    // the period of 3.
    const struct { std::vector<C> order; size_t loop; } cases[] = {
        { { a, b, a, b }, 2 },
        { { a, b, a, c }, 4 },
        { { a, b, c, d, a, b, c, d }, 4 },
        { { a, a, a }, 1 },
        { { a, b, a, b, a }, 5 },
        { { a, b, c, a, b, c, a, b, c, a, b, c, a, b, d }, 15 },
    };
    for (auto& t : cases)
        EXPECT_EQ (ProgGen::loopOf (songOf (t.order)).size(), t.loop);

    const auto loop = ProgGen::loopOf (songOf ({ a, b, a, b }));
    EXPECT_EQ (loop[0], (GenChord { 0, 11, -1, "" }));
    EXPECT_EQ (loop[1], (GenChord { 7, 11, -1, "" }));
    EXPECT_STREQ (loop[1].label, "x");
}

TEST (ProgGen, LoopOfRefusesFillStepsAndEmptySongs)
{
    Progression p = songOf ({ a, b });
    // The song owns entries 0 and 1, so 5 lies among the fill entries and 40 lies past the table.
    // One such step rejects the whole song instead of being left out.
    p.steps[1] = 5; // a fill entry
    EXPECT_TRUE (ProgGen::loopOf (p).empty());
    p.steps[1] = 40; // no entry at all
    EXPECT_TRUE (ProgGen::loopOf (p).empty());
    EXPECT_TRUE (ProgGen::loopOf (Progression {}).empty());
    Progression unlabelled = songOf ({ a });
    unlabelled.chords[0].label = nullptr;
    EXPECT_STREQ (ProgGen::loopOf (unlabelled)[0].label, "");
}

TEST (ProgGen, IndexOfAddsNewChordsAndKeepsEveryArrayInStep)
{
    ProgGen::Model m;
    // Puts in an empty row before any chord exists, so that adding chords has to widen rows
    // already stored in the map as well.
    m.secondOrder[0] = {};
    EXPECT_EQ (m.indexOf ({ 0, 11, -1, "I" }), 0);
    EXPECT_EQ (m.indexOf ({ 7, 11, -1, "V" }), 1);
    // The same chord under another label keeps its index and its first label, while another bass
    // makes a new chord.
    EXPECT_EQ (m.indexOf ({ 0, 11, -1, "Imaj" }), 0);
    EXPECT_STREQ (m.chords[0].label, "I");
    EXPECT_EQ (m.indexOf ({ 7, 11, 11, "V/VII" }), 2);
    ASSERT_EQ (m.chords.size(), 3u);
    EXPECT_EQ (m.startWeight.size(), 3u);
    ASSERT_EQ (m.firstOrder.size(), 3u);
    for (auto& row : m.firstOrder)
        EXPECT_EQ (row.size(), 3u);
    EXPECT_EQ (m.secondOrder[0].size(), 3u);
}

TEST (ProgGen, LearnTwoChordLoop)
{
    const Progression songs[] = {
        songOf ({ a, b, a, b }, 2),
        songOf ({ c, d }, 3),             // another group
        songOf ({ c, d }, 2, true),       // another mode
        songOf ({ d, d }, 2),             // one chord: skipped
    };
    ProgGen::Model m;
    // Only the first song fits the group and mode and has two different chords. It is cut to a, b
    // before weighing, so each step counts once although the song plays it twice.
    ProgGen::learn (m, songs, 4, 2, false, 1.0);
    ASSERT_EQ (m.chords.size(), 2u);
    EXPECT_EQ (m.learned, 1);
    EXPECT_EQ (m.startWeight, (std::vector<double> { 1, 0 }));
    EXPECT_EQ (m.firstOrder[0], (std::vector<double> { 0, 1 }));
    EXPECT_EQ (m.firstOrder[1], (std::vector<double> { 1, 0 }));
    ASSERT_EQ (m.secondOrder.size(), 2u);
    // After a, b comes a, and after b, a comes b. The second key exists only because the loop is
    // read past its end.
    EXPECT_EQ (m.secondOrder.at (0 * 1024 + 1), (std::vector<double> { 1, 0 }));
    EXPECT_EQ (m.secondOrder.at (1 * 1024 + 0), (std::vector<double> { 0, 1 }));

    // Every group: the other group's loop joins, weighted, and is not counted.
    ProgGen::learn (m, songs, 4, -1, false, 0.15);
    EXPECT_EQ (m.learned, 1);
    ASSERT_EQ (m.chords.size(), 4u);
    // The a, b loop is met again in this pass, 1 + 0.15, while c, d comes only from group 3 and
    // gets 0.15. Had the minor song joined, that weight would be 0.30.
    EXPECT_DOUBLE_EQ (m.startWeight[0], 1.15);
    EXPECT_DOUBLE_EQ (m.startWeight[2], 0.15);
    EXPECT_DOUBLE_EQ (m.firstOrder[2][3], 0.15);
    for (auto& [key, next] : m.secondOrder)
        EXPECT_EQ (next.size(), 4u) << key;
    for (auto& row : m.firstOrder)
        EXPECT_EQ (row.size(), 4u);
}

TEST (ProgGen, LearnReadsLoopsCyclically)
{
    const Progression songs[] = { songOf ({ a, b, c }) };
    ProgGen::Model m;
    ProgGen::learn (m, songs, 1, 0, false, 2.0);
    // Each of the three places in the loop adds the full weight of 2, including the two where the
    // pair or its successor crosses the end.
    EXPECT_EQ (m.firstOrder[2][0], 2.0);                          // c -> a wraps round
    EXPECT_EQ (m.secondOrder.at (1 * 1024 + 2)[0], 2.0);          // (b, c) -> a
    EXPECT_EQ (m.secondOrder.at (2 * 1024 + 0)[1], 2.0);          // (c, a) -> b
}

TEST (ProgGen, FamilyKeyNamesTheLoopWhereverItStarts)
{
    // Each chord takes four characters: the root as a letter from a for 0, the family, the bass as
    // a letter with m for none, and a space. Root 7 major without a bass gives "hMm ".
    EXPECT_EQ (keyOf ({ a, b, c, d }), "aMm hMm jmm fMm ");
    EXPECT_EQ (keyOf ({ d, a, b, c }), "aMm hMm jmm fMm ");
    EXPECT_EQ (keyOf ({ c, d, a, b }), "aMm hMm jmm fMm ");
    // Imaj7 V vi7 IV: the same families.
    EXPECT_EQ (keyOf ({ { 0, 18, -1 }, b, { 9, 19, -1 }, d }), keyOf ({ a, b, c, d }));
    // I V7 vi IV: a dominant is another family.
    EXPECT_NE (keyOf ({ a, { 7, 20, -1 }, c, d }), keyOf ({ a, b, c, d }));
    // IV over V writes its bass letter.
    EXPECT_EQ (keyOf ({ { 5, 11, 7 } }), "fMh ");
    EXPECT_EQ (keyOf ({ { 5, 11, 7 }, a }), "aMm fMh ");
    // Every quality's family letter, and one outside the table.
    std::string letters;
    // Position in the string is the quality number, so 11 reads M, 12 reads m and 20 reads 7.
    // Changing a letter changes which loops count as the same.
    for (int q = 0; q < 24; ++q)
        letters += ProgGen::familyLetter (q);
    EXPECT_EQ (letters, "Mmmso777mM7MmssMmMMm7oM7");
    EXPECT_EQ (ProgGen::familyLetter (24), 'M');
    EXPECT_EQ (ProgGen::familyLetter (-1), 'M');
}

TEST (ProgGen, AxisHasTheFamilyKeyOfTheExample)
{
    ProgGen::Model m;
    std::vector<int32_t> idx;
    for (const auto& chord : ProgGen::loopOf (kProgressions[120]))
        idx.push_back (m.indexOf (chord));
    EXPECT_EQ (ProgGen::familyKey (m, idx), "aMm hMm jmm fMm ");
    EXPECT_EQ (ProgGen::libraryRava().count ("aMm hMm jmm fMm "), 1u);
}

TEST (ProgGen, LibraryKeysAreMadeOnceForEveryThread)
{
    const std::unordered_set<std::string>* seen[4] = {};
    std::vector<std::thread> threads;
    for (auto& s : seen)
        threads.emplace_back ([&s] { s = &ProgGen::libraryRava(); });
    // The pointers may be read only after the joins. Each thread writes its own element, and equal
    // addresses show that all of them got one shared set.
    for (auto& t : threads)
        t.join();
    for (auto* s : seen)
        EXPECT_EQ (s, &ProgGen::libraryRava());
    EXPECT_FALSE (ProgGen::libraryRava().empty());
}
