/*
 * Checks how section templates become playable twelve-key palettes, and how a song, its mode and a
 * variant pick the template. makePalette copies a template's chords into the first entries, points
 * the steps at them and gives the remaining entries a fill chord each. verseMinor and
 * verseOnDominant read the verse, preChorusTemplate and bridgeTemplate turn such answers into a
 * table row, and PaletteCache keeps the two built palettes until a choice changes. Many expected
 * values name rows and chords of the engine's tables, so reordering those tables breaks these
 * tests.
 */
#include "engine/harmony/KeySlots.h"
#include "engine/harmony/PaletteChoice.h"
#include "engine/library/SongLibrary.h"
#include "engine/library/VerseSong.h"
#include "tests/support/AllocationGuard.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace tolvane;

namespace
{
// Lists the fill codes in entry order. The template's own chords carry kFillOwn, which is
// negative, so they drop out: four template chords in a twelve-entry palette leave a list of
// eight.
std::vector<int> fills (const BridgePalette& p)
{
    std::vector<int> out;
    for (int i = 0; i < p.chordCount; ++i)
        if (p.chords[i].fill >= 0)
            out.push_back (p.chords[i].fill);
    return out;
}

// A made major verse whose first chord is on the tonic with the given quality.
Progression verseStartingOn (int root, int quality, bool minor = false)
{
    Progression p {};
    p.name = "verse";
    p.minor = minor;
    p.chordCount = 12;
    p.chords[0] = { 5, 11, -1, "IV", kFillOwn, 2 };
    p.chords[1] = { root, quality, -1, "x", kFillOwn, 2 };
    p.stepCount = 2;
    // The verse starts on entry 1, not entry 0. Code that looked at chords[0] instead of following
    // steps[0] would find root 5 with quality 11 and judge the wrong chord.
    p.steps[0] = 1;
    p.steps[1] = 0;
    return p;
}
} // namespace

TEST (Palettes, MajorPreChorusLaysTheTemplateThenFills)
{
    const BridgePalette p = makePalette (kPreChoruses[0], false);
    ASSERT_EQ (p.chordCount, 12);
    const char* labels[4] = { "ii9", "iii11", "IVmaj9", "V13sus" };
    // The first and last steps of the template weigh 2 and those between weigh 1. The five-step
    // template further down shows the same pattern.
    const int weights[4] = { 2, 1, 1, 2 };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_STREQ (p.chords[i].label, labels[i]);
        EXPECT_EQ (p.chords[i].weight, weights[i]);
        EXPECT_EQ (p.chords[i].fill, kFillOwn);
        EXPECT_EQ (p.chords[i].bass, -1);
        EXPECT_EQ (p.steps[i], i);
    }
    EXPECT_EQ (p.stepCount, 4);
    EXPECT_EQ (p.kind, 0);
    EXPECT_EQ (fills (p), (std::vector<int> { 0, 9, 11, 107, 105, 111, 101, 103 }));
    // White keys C..F play the template, G A B the chords of the key, the black keys colour.
    EXPECT_STREQ (p.chords[progIndexForKey (5)].label, "V13sus");
    // G and B land on entries 4 and 6, and C sharp on entry 7, right after the white keys. That is
    // why key 1 finds the fourth fill, 107.
    EXPECT_EQ (p.chords[progIndexForKey (7)].fill, 0);
    EXPECT_EQ (p.chords[progIndexForKey (11)].fill, 11);
    EXPECT_EQ (p.chords[progIndexForKey (1)].fill, 107);
    for (int i = 4; i < 12; ++i)
    {
        // A fill has no label, weight or quality of its own here; its fill code carries the
        // meaning. Code that shows labels has to allow for the null.
        EXPECT_EQ (p.chords[i].weight, 0);
        EXPECT_EQ (p.chords[i].label, nullptr);
        EXPECT_EQ (p.chords[i].quality, 0);
    }
}

TEST (Palettes, MinorRelativeBridge)
{
    const BridgePalette p = makePalette (kBridges[8], true);
    EXPECT_STREQ (p.chords[0].label, "bIIImaj9");
    EXPECT_STREQ (p.chords[3].label, "V7alt");
    // The codes below 12 come first and equal the root of their entry: entry 5 has code 2 and root
    // 2.
    EXPECT_EQ (fills (p), (std::vector<int> { 0, 2, 5, 109, 104, 101, 103, 110 }));
    EXPECT_EQ (p.chords[4].root, 0);
    EXPECT_EQ (p.chords[5].root, 2);
    EXPECT_EQ (p.chords[6].root, 5);
}

TEST (Palettes, EveryTemplateFillsTwelveKeysWithoutReuse)
{
    // Builds each row in both modes, which makes 72 palettes over the four calls below.
    auto check = [] (const BridgeTemplate* table, int rows, const char* name) {
        for (int r = 0; r < rows; ++r)
            for (bool minor : { false, true })
            {
                const BridgeTemplate& t = table[r];
                const BridgePalette p = makePalette (t, minor);
                SCOPED_TRACE (std::string (name) + "[" + std::to_string (r) + "]");
                EXPECT_EQ (p.chordCount, 12);
                EXPECT_EQ (p.stepCount, t.count);
                EXPECT_EQ (t.chords[t.count - 1].root, 7); // every template ends on the fifth degree
                for (int i = 0; i < t.count; ++i)
                    EXPECT_EQ (p.steps[i], i);
                // Indexed by root, so the fill roots must stay within 0 to 11.
                bool roots[12] = {};
                for (int i = t.count; i < 12; ++i)
                {
                    EXPECT_FALSE (roots[p.chords[i].root]) << "fill root twice";
                    roots[p.chords[i].root] = true;
                    // A fill must also keep off the roots of the template's chords, whatever their
                    // quality.
                    for (int j = 0; j < t.count; ++j)
                        EXPECT_NE (p.chords[i].root, p.chords[j].root);
                }
            }
    };
    // The table arrives as a bare pointer, so the row count is given by hand. A row added to a
    // table is not checked until its count here grows too.
    check (kPreChoruses, 8, "kPreChoruses");
    check (kPreChorusesDom, 4, "kPreChorusesDom");
    check (kBridges, 16, "kBridges");
    check (kBridgesDom, 8, "kBridgesDom");
}

TEST (Palettes, RepeatedTemplateChordKeepsOneEntry)
{
    // Steps 0 and 2 share root 9 and quality 1, so both point at entry 0 and the second label is
    // not used. Root 5 comes with qualities 0 and 6, which makes two entries. Five steps thus need
    // four entries, and the fills start at entry 4.
    const BridgeTemplate t { 5, { { 9, 1, "vi9" }, { 5, 0, "IVmaj9" }, { 9, 1, "vi9 again" }, { 5, 6, "IV9" }, { 7, 7, "V13" } } };
    const BridgePalette p = makePalette (t, false);
    EXPECT_EQ (p.stepCount, 5);
    EXPECT_EQ (std::vector<int> (p.steps, p.steps + 5), (std::vector<int> { 0, 1, 0, 2, 3 }));
    EXPECT_STREQ (p.chords[0].label, "vi9");
    EXPECT_EQ (p.chords[0].weight, 2); // kept from its first use
    EXPECT_EQ (p.chords[2].weight, 1); // IV9: same root as IVmaj9, another quality
    EXPECT_EQ (p.chords[3].weight, 2);
    EXPECT_EQ (p.chords[4].fill, 0);
    EXPECT_EQ (p.chordCount, 12);
}

TEST (Palettes, TemplateCountOutOfRangeIsClamped)
{
    // A copy, so changing the count leaves the shared table as it is.
    BridgeTemplate t = kBridges[1];
    t.count = 9;
    EXPECT_EQ (makePalette (t, false).stepCount, 5);
    // A negative count becomes 0. No template chord is laid, and all twelve entries are left to
    // the fills, beginning with code 0.
    t.count = -2;
    const BridgePalette empty = makePalette (t, false);
    EXPECT_EQ (empty.stepCount, 0);
    EXPECT_EQ (empty.chordCount, 12);
    EXPECT_EQ (empty.chords[0].fill, 0);
}

TEST (PaletteChoice, VerseOnDominant)
{
    MadeSlots none;
    EXPECT_FALSE (verseOnDominant (0, none));
    EXPECT_FALSE (verseOnDominant (121, none)); // starts on a major triad
    EXPECT_TRUE (verseOnDominant (35, none));   // "Jazz blues" starts on I13

    const struct { int quality; bool dominant; } cases[] = {
        { 6, true }, { 7, true }, { 10, true }, { 20, true }, { 23, true },
        { 3, false }, { 5, false }, { 0, false }, { 11, false },
    };
    for (auto& c : cases)
    {
        Progression verse = verseStartingOn (0, c.quality);
        MadeSlots slots;
        // The slot holds the verse's address, so the verse has to outlive the lookup. Song 763
        // reads slot 0, 764 slot 1 and 765 slot 2.
        slots.slot[0] = &verse;
        EXPECT_EQ (verseOnDominant (763, slots), c.dominant) << c.quality;
    }
    // These three verses keep quality 20, which passes in the table above, and each breaks one
    // other condition: a root off the tonic, the minor mode, or a first step outside the chord
    // count.
    Progression offTonic = verseStartingOn (7, 20);
    Progression minorVerse = verseStartingOn (0, 20, true);
    Progression pastCount = verseStartingOn (0, 20);
    // With a count of 1 only entry 0 is valid, but steps[0] is 1. The answer is false although
    // entry 1 holds a fitting chord.
    pastCount.chordCount = 1;
    MadeSlots slots;
    slots.slot[0] = &offTonic;
    slots.slot[1] = &minorVerse;
    slots.slot[2] = &pastCount;
    EXPECT_FALSE (verseOnDominant (763, slots));
    EXPECT_FALSE (verseOnDominant (764, slots));
    EXPECT_FALSE (verseOnDominant (765, slots));
    // Out of range: clamped to 766, an empty slot, so library song 762.
    EXPECT_EQ (verseOnDominant (9000, none), verseOnDominant (762, none));
}

TEST (PaletteChoice, TemplatesByModeDominantAndWay)
{
    // Song 0 takes the mode parameter and is never dominant.
    MadeSlots none;
    EXPECT_TRUE (verseMinor (0, true, none));
    EXPECT_FALSE (verseMinor (0, false, none));
    // Other songs go by their own mode: song 1 is minor though the parameter says major, and song
    // 331 is major though it says minor.
    EXPECT_TRUE (verseMinor (1, false, none));
    EXPECT_FALSE (verseMinor (331, true, none));

    for (int v = 0; v < 4; ++v)
    {
        // Addresses are compared, so the functions must return the table rows themselves and not
        // copies.
        EXPECT_EQ (&preChorusTemplate (true, false, v), &kPreChoruses[4 + v]);
        EXPECT_EQ (&preChorusTemplate (true, true, v), &kPreChoruses[4 + v]); // minor wins over dominant
        EXPECT_EQ (&preChorusTemplate (false, true, v), &kPreChorusesDom[v]);
        EXPECT_EQ (&preChorusTemplate (false, false, v + 4), &kPreChoruses[v]); // variant & 3
        // Minor moves the row by 8 and the parallel way by 4, so minor, parallel and variant 2
        // give row 14. The dominant table has no minor half; there the parallel way alone adds 4.
        EXPECT_EQ (&bridgeTemplate (false, false, v, false), &kBridges[v]);
        EXPECT_EQ (&bridgeTemplate (false, false, v, true), &kBridges[4 + v]);
        EXPECT_EQ (&bridgeTemplate (true, true, v, false), &kBridges[8 + v]);
        EXPECT_EQ (&bridgeTemplate (true, false, v, true), &kBridges[12 + v]);
        EXPECT_EQ (&bridgeTemplate (false, true, v, false), &kBridgesDom[v]);
        EXPECT_EQ (&bridgeTemplate (false, true, v, true), &kBridgesDom[4 + v]);
    }
    // Minor counts 2 and the parallel way 1.
    EXPECT_EQ (bridgeKind (false, true), 1);
    EXPECT_EQ (bridgeKind (true, false), 2);
    EXPECT_EQ (bridgeKind (true, true), 3);
}

TEST (PaletteChoice, CacheRebuildsOnlyWhenTheChoiceChanges)
{
    PaletteCache cache;
    // No choice has the key -1, so the first update builds both palettes.
    EXPECT_EQ (cache.preKey, -1);
    EXPECT_EQ (cache.bridgeKey, -1);
    using R = PaletteCache;

    // The guard starts once the cache exists, and its counts are read before the first EXPECT that
    // follows, so only the four updates are measured. A rebuild has to write into the cache
    // without using the heap.
    zevo::test::AllocationGuard guard;
    const int first = cache.update (false, true, 2, 1, 1); // parallel bridge of a dominant major verse
    const int again = cache.update (false, true, 2, 1, 1);
    const int bridgeOnly = cache.update (false, true, 2, 3, 1);
    const int both = cache.update (true, true, 2, 3, 0);
    const auto counts = guard.counts();

    EXPECT_EQ (first, R::preChorusRebuilt | R::bridgeRebuilt);
    EXPECT_EQ (again, R::none);
    EXPECT_EQ (bridgeOnly, R::bridgeRebuilt);
    EXPECT_EQ (both, R::preChorusRebuilt | R::bridgeRebuilt);
    EXPECT_EQ (counts.total(), 0);

    // The keys end in the variants of the last update, 2 for the pre-chorus and 3 for the bridge.
    EXPECT_EQ (cache.preKey, 1000 + 100 + 2);
    EXPECT_EQ (cache.bridgeKey, 1000 + 100 + 3);
    // makePalette alone leaves kind 0, as the first test shows; in the cache a pre-chorus carries
    // -1, which no bridge kind uses.
    EXPECT_EQ (cache.preChorus.kind, -1);
    EXPECT_EQ (cache.bridge.kind, 2);
    EXPECT_STREQ (cache.bridge.chords[0].label, kBridges[8 + 3].chords[0].label);

    PaletteCache dom;
    dom.update (false, true, 0, 2, 1);
    EXPECT_EQ (dom.bridgeKey, 1000 + 10 + 2);
    EXPECT_EQ (dom.bridge.kind, 1);
    EXPECT_STREQ (dom.bridge.chords[0].label, kBridgesDom[6].chords[0].label);
    EXPECT_STREQ (dom.bridge.chords[1].label, "iv9");
    EXPECT_STREQ (dom.preChorus.chords[2].label, "IV9");
}
