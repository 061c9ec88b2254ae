/*
 * Checks that ProgGen learns chord steps from the library and makes parts that are new, obey fixed
 * loop rules and honour locked chords. Several tests go through checkedMake, which compares the
 * part and the generator's memory before and after one call, and obeysTheRules then judges the
 * chords alone. A ProgGen carries state between calls: slots learned on first use, the family keys
 * of parts already made, and its random numbers. The outcome of a call therefore depends on the
 * calls before it, so the tests of make build their own generators with fixed seeds.
 */
#include "engine/library/SongLibrary.h"
#include "songlab/ProgGen.h"
#include "tests/support/TestScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace tolvane;

namespace
{
// Numbers the part's chords in a fresh model, so the key depends only on the part and not on what
// a generator has learned. Rotations of one loop give the same key.
std::string keyOfPart (const GenProg& p)
{
    ProgGen::Model m;
    std::vector<int32_t> idx;
    for (int i = 0; i < p.length; ++i)
        idx.push_back (m.indexOf (p.chords[i]));
    return ProgGen::familyKey (m, idx);
}

std::string expectedName (int number)
{
    // Numbers from 1000 up stand for the chorus of the song 1000 lower: 7 gives "Song Lab 7" and
    // 1007 gives "Song Lab 7 chorus".
    return number < 1000 ? "Song Lab " + std::to_string (number) : "Song Lab " + std::to_string (number - 1000) + " chorus";
}

// The rules every made part obeys: a real loop (no chord next to itself, enough
// different chords, not a shorter loop repeated), neighbours labelled apart, and a
// chord on the key's root outside "Transitions".
::testing::AssertionResult obeysTheRules (const GenProg& p, int group)
{
    const int n = p.length;
    for (int k = 0; k < n; ++k)
    {
        // The modulo makes the last chord a neighbour of the first, because the part is played as
        // a loop.
        const GenChord &a = p.chords[k], &b = p.chords[(k + 1) % n];
        if (a == b)
            return ::testing::AssertionFailure() << "chord " << k << " repeats next to itself";
        // Labels need a check of their own, since chord equality ignores them: two different
        // chords could still read the same.
        if (std::strcmp (a.label, b.label) == 0)
            return ::testing::AssertionFailure() << "neighbours " << k << " share the label " << a.label;
    }
    std::vector<GenChord> distinct;
    for (int k = 0; k < n; ++k)
        if (std::find (distinct.begin(), distinct.end(), p.chords[k]) == distinct.end())
            distinct.push_back (p.chords[k]);
    // Short loops may reuse one chord, longer ones must be just over half different: 4 chords need
    // 3, 5 need 3 and 8 need 5.
    if ((int) distinct.size() < (n < 5 ? n - 1 : n / 2 + 1))
        return ::testing::AssertionFailure() << distinct.size() << " different chords in " << n;
    for (int period = 1; period < n; ++period)
    {
        // Only a period that divides the length can repeat without a remainder. For 8 chords that
        // leaves 1, 2 and 4.
        if (n % period != 0)
            continue;
        bool repeats = true;
        for (int k = period; k < n && repeats; ++k)
            repeats = p.chords[k] == p.chords[k - period];
        if (repeats)
            return ::testing::AssertionFailure() << "a loop of " << period << " repeated";
    }
    // Two-chord loops are exempt as well as group 9, so a pair with neither chord on root 0 still
    // passes.
    if (group != 9 && n >= 3 && std::none_of (p.chords, p.chords + n, [] (const GenChord& c) { return c.root == 0; }))
        return ::testing::AssertionFailure() << "no chord on the key's root";
    return ::testing::AssertionSuccess();
}

// One call of make checked against everything a caller relies on, whatever it returned.
bool checkedMake (ProgGen& gen, int group, bool minor, int length, const GenChord* const* locks, int number)
{
    // The title is a marker: a make that returns false must leave both it and the zero length
    // alone, which shows that nothing was half written.
    GenProg out;
    out.setTitle ("untouched");
    // This has to be a copy, not a reference, because a successful make adds to the set that it is
    // compared with afterwards.
    const auto before = gen.remembered;
    const bool made = gen.make (group, minor, length, locks, number, out);
    if (! made)
    {
        EXPECT_STREQ (out.prog.name, "untouched");
        EXPECT_EQ (out.length, 0);
        EXPECT_TRUE (gen.remembered == before);
        return false;
    }
    // The expected values repeat the limits that make applies, groups 0 to 16 and lengths 2 to 8,
    // so callers may pass numbers outside them.
    const int g = std::clamp (group, 0, 16), len = std::clamp (length, 2, 8);
    EXPECT_EQ (out.length, len);
    EXPECT_EQ (out.prog.group, g);
    EXPECT_EQ (out.prog.minor, minor);
    EXPECT_EQ (out.prog.stepCount, len);
    EXPECT_EQ (out.number, number);
    EXPECT_EQ (std::string (out.prog.name), expectedName (number));
    EXPECT_TRUE (obeysTheRules (out, g)) << out.toText();
    const std::string key = keyOfPart (out);
    // New means two things here: the family key belongs to no library loop, and this generator had
    // not made it before. On success make records the key itself, and exactly one is added.
    EXPECT_EQ (ProgGen::libraryRava().count (key), 0u) << out.toText();
    EXPECT_EQ (before.count (key), 0u) << out.toText();
    EXPECT_EQ (gen.remembered.count (key), 1u);
    EXPECT_EQ (gen.remembered.size(), before.size() + 1);
    for (int k = 0; k < len; ++k)
    {
        EXPECT_LE (std::strlen (out.labels[k]), 15u);
        // Both sides are pointers, so this compares addresses: the chord's label must point at the
        // part's own text and not at the text of a lock or a learned chord.
        EXPECT_EQ (out.chords[k].label, out.labels[k]);
        EXPECT_TRUE (out.chords[k].root >= 0 && out.chords[k].root < 12 && out.chords[k].quality >= 0
                     && out.chords[k].quality < 24 && out.chords[k].bass >= -1 && out.chords[k].bass < 12);
        if (locks != nullptr && locks[k] != nullptr)
        {
            // Equality covers root, quality and bass only, so make is free to clean the label of a
            // lock.
            EXPECT_TRUE (out.chords[k] == *locks[k]) << "position " << k << " of " << out.toText();
        }
    }
    return true;
}

// Counts the library songs of exactly this group and mode. Zero means that the style has nothing
// of its own to draw a length from.
int songsOf (int group, bool minor)
{
    return (int) std::count_if (std::begin (kProgressions), std::end (kProgressions),
                                [&] (const Progression& p) { return p.group == group && p.minor == minor; });
}
} // namespace

TEST (ProgGen, StepWeightBlendsFirstAndSecondOrder)
{
    ProgGen::Model m;
    for (int r : { 0, 7, 9 })
        m.indexOf ({ r, 11, -1, "" });
    // Row 0 becomes { 0, 3, 1 }, so the step from chord 0 to chord 1 has 3 of 4 parts, or 0.75.
    // The -1 passed below says that there is no chord before the last one.
    m.firstOrder[0][1] = 3;
    m.firstOrder[0][2] = 1;
    EXPECT_DOUBLE_EQ (ProgGen::stepWeight (m, -1, 0, 1), 0.75);
    EXPECT_DOUBLE_EQ (ProgGen::stepWeight (m, 2, 0, 1), 0.75); // the pair (2, 0) was never met
    // The key packs the earlier chord times 1024 plus the later one. Once the pair is known, its
    // row counts 0.6 and the first-order row 0.4: chord 1 gets 0.4 * 0.75 + 0.6 * 0 = 0.3, chord 2
    // gets 0.4 * 0.25 + 0.6 * 1 = 0.7.
    m.secondOrder[2 * 1024 + 0] = { 0, 0, 2 };
    EXPECT_DOUBLE_EQ (ProgGen::stepWeight (m, 2, 0, 1), 0.4 * 0.75);
    EXPECT_DOUBLE_EQ (ProgGen::stepWeight (m, 2, 0, 2), 0.4 * 0.25 + 0.6);
    EXPECT_EQ (ProgGen::stepWeight (m, -1, 1, 0), 0.0); // a row without weight
    EXPECT_EQ (ProgGen::stepWeight (m, -1, 7, 0), 0.0); // out of the model
    EXPECT_EQ (ProgGen::stepWeight (m, -1, 0, 7), 0.0);
}

TEST (ProgGen, SlotsWithFewLoopsAlsoLearnTheWholeMode)
{
    ProgGen::Model allMinor;
    // Group -1 takes the songs of every group in the mode, which gives the full chord set to
    // compare the slots with.
    ProgGen::learn (allMinor, -1, true, 1.0);
    ProgGen gen (1);
    const struct
    {
        int group;
        bool minor;
        int learned;
        bool secondPass;
    } cases[] = { { 9, true, 3, true }, { 12, true, 3, true }, { 15, true, 6, true }, { 11, true, 8, false }, { 16, true, 8, false } };
    // A second pass over the whole mode brings in all its chords, so equal chord counts reveal it.
    // The learned count stays at the style's own loops. The cases put the limit above 6 loops and
    // no higher than 8.
    for (const auto& t : cases)
    {
        const auto& slot = gen.learnedSlot (t.group, t.minor);
        EXPECT_TRUE (slot.ready);
        EXPECT_EQ (slot.model.learned, t.learned) << t.group;
        EXPECT_EQ (slot.model.chords.size() == allMinor.chords.size(), t.secondPass) << t.group;
    }
    // Group 12 minor: its own songs weigh 1.15, the rest of the mode 0.15.
    ProgGen::Model own;
    ProgGen::learn (own, 12, true, 1.0);
    const auto& twelve = gen.learnedSlot (12, true).model;
    // Chord 0 of the slot is also chord 0 of own, because the style's songs are learned first in
    // both. The whole-mode model may number it differently, so it is looked up there.
    const auto inAll = (size_t) (std::find (allMinor.chords.begin(), allMinor.chords.end(), twelve.chords[0]) - allMinor.chords.begin());
    ASSERT_LT (inAll, allMinor.chords.size());
    // The style's songs are met in both passes, 1 + 0.15, and the others only in the second. With
    // a start weight of 2 in the style and 10 in the mode this gives 2 * 1.15 + 8 * 0.15 = 3.5.
    EXPECT_NEAR (twelve.startWeight[0], own.startWeight[0] * 1.15 + (allMinor.startWeight[inAll] - own.startWeight[0]) * 0.15, 1e-9);

    const auto& pop = gen.learnedSlot (6, false).model;
    EXPECT_EQ (pop.learned, 60);
    EXPECT_EQ (pop.chords.size(), 33u);
    // Slots are numbered group * 2, plus 1 for minor, and are learned when first asked for. This
    // is group 8 minor, which no call above has touched.
    EXPECT_FALSE (gen.slots[8 * 2 + 1].ready); // nothing else was learned
}

TEST (ProgGen, TypicalLenDrawsFromTheStylesSongs)
{
    ProgGen gen (3);
    std::multiset<int> lengths;
    for (const auto& p : kProgressions)
        if (p.group == 9 && p.minor)
            lengths.insert (std::clamp<int> (p.stepCount, 3, 8));
    ASSERT_EQ (lengths.size(), 3u);
    std::set<int> seen;
    // With only three songs to draw from, 300 draws are ample for each of their lengths to turn
    // up, and the fixed seed keeps the result the same on each run.
    for (int n = 0; n < 300; ++n)
    {
        const int len = gen.typicalLen (9, true);
        EXPECT_EQ (lengths.count (len) > 0, true) << len;
        seen.insert (len);
    }
    EXPECT_EQ (seen, std::set<int> (lengths.begin(), lengths.end()));
    for (int group : { 17, 20, -1 })
        EXPECT_EQ (gen.typicalLen (group, false), 4) << group;
    // A style without songs falls back to 4, as a group outside 0 to 16 does.
    for (int g = 0; g < 17; ++g)
        for (bool minor : { false, true })
            if (songsOf (g, minor) == 0)
            {
                EXPECT_EQ (gen.typicalLen (g, minor), 4) << g;
            }
}

TEST (ProgGen, RememberKeepsOneKeyPerFamily)
{
    ProgGen gen (4);
    // Neither a part of length 0 nor one with a length but untouched default steps may leave a key
    // behind.
    gen.remember (GenProg {});
    GenProg noSteps;
    noSteps.length = 2;
    gen.remember (noSteps);
    EXPECT_TRUE (gen.remembered.empty());

    GenProg a, b;
    // Each chord is written as root, quality, bass and label, with -1 for no separate bass.
    ASSERT_TRUE (GenProg::fromText ("1;g=0;c=0,11,-1,I|2,12,-1,ii|7,20,-1,V7", a));
    // Read from its second chord this is major on 0, minor on 2, dominant on 7, as in the first
    // part. The qualities differ, 18 for 11, 19 for 12 and 6 for 20, but share a family letter, so
    // the second remember adds nothing.
    ASSERT_TRUE (GenProg::fromText ("1;g=3;c=7,6,-1,V9|0,18,-1,Imaj7|2,19,-1,ii7", b)); // a rotation, same families
    gen.remember (a);
    gen.remember (b);
    ASSERT_EQ (gen.remembered.size(), 1u);
    EXPECT_EQ (*gen.remembered.begin(), keyOfPart (a));
}

TEST (ProgGen, MakeSweepsEverySlotWithAndWithoutLocks)
{
#ifdef ZEVO_SANITIZE
    const int perSlot = zevo::test::scaled (100); // the sanitizers make each call slower
#else
    const int perSlot = zevo::test::scaled (1000);
#endif
    for (int slot = 0; slot < ProgGen::kSlots; ++slot)
    {
        const int group = slot / 2;
        const bool minor = slot % 2 == 1;
        ProgGen gen ((uint32_t) slot + 100);
        // The locks are drawn from a separate random source, so choosing them does not disturb the
        // generator's own sequence.
        std::mt19937 pick ((uint32_t) slot);
        const auto& model = gen.learnedSlot (group, minor).model;
        ASSERT_FALSE (model.chords.empty()) << slot;
        int made = 0;
        for (int call = 0; call < perSlot; ++call)
        {
            // Lengths run through 2 to 8, odd calls offer locks at about one position in four, and
            // every third call uses a number from 1000 up to cover chorus names.
            const int length = 2 + call % 7;
            GenChord lockChords[8];
            const GenChord* locks[8] = {};
            if (call % 2 == 1)
                for (int k = 0; k < length; ++k)
                    if (std::uniform_int_distribution<int> (0, 3) (pick) == 0)
                    {
                        // The array holds the copy that the lock points at, so it must live until
                        // make returns.
                        lockChords[k] = model.chords[(size_t) std::uniform_int_distribution<int> (0, (int) model.chords.size() - 1) (pick)];
                        locks[k] = &lockChords[k];
                    }
            made += checkedMake (gen, group, minor, length, call % 2 == 1 ? locks : nullptr, call % 3 == 0 ? 1000 + call : call) ? 1 : 0;
        }
        // One success is enough, since locks may be impossible to join and each part made leaves
        // fewer new ones for later calls.
        EXPECT_GT (made, 0) << "slot " << slot;
    }
}

TEST (ProgGen, MakeClampsGroupAndLength)
{
    ProgGen gen (5);
    const struct
    {
        // Covers one step past the limits and the extremes of the integer type: group -3 becomes
        // 0, 20 becomes 16, length 1 becomes 2 and 12 becomes 8.
        int group, length, wantGroup, wantLength;
    } cases[] = { { 6, 1, 6, 2 }, { 6, 12, 6, 8 }, { 20, 4, 16, 4 }, { -3, 4, 0, 4 }, { INT32_MIN, INT32_MAX, 0, 8 } };
    for (const auto& t : cases)
    {
        GenProg out;
        ASSERT_TRUE (gen.make (t.group, false, t.length, nullptr, 1, out)) << t.group;
        EXPECT_EQ (out.prog.group, t.wantGroup);
        EXPECT_EQ (out.length, t.wantLength);
    }
    // Learning uses the clamped group, so 20 fills the slot of group 16 major. Its minor slot
    // stays empty because each call asked for major.
    EXPECT_TRUE (gen.slots[16 * 2].ready);
    EXPECT_TRUE (gen.slots[0].ready);
    EXPECT_FALSE (gen.slots[16 * 2 + 1].ready);
}

TEST (ProgGen, SameSeedMakesTheSameParts)
{
    ProgGen a (77), b (77);
    for (int n = 0; n < 20; ++n)
    {
        GenProg x, y;
        const bool madeA = a.make (n % 17, n % 2 == 1, 2 + n % 7, nullptr, n, x);
        // Failed calls must agree too, because they also move the random state on which later
        // parts depend.
        ASSERT_EQ (madeA, b.make (n % 17, n % 2 == 1, 2 + n % 7, nullptr, n, y));
        EXPECT_EQ (x.toText(), y.toText());
    }
}

TEST (ProgGen, LockedToALibraryLoopInAnyRotationGivesFalse)
{
    const auto loop = ProgGen::loopOf (kProgressions[120]); // Axis: I V vi IV
    ASSERT_EQ (loop.size(), 4u);
    ProgGen gen (6);
    for (int r = 0; r < 4; ++r)
    {
        const GenChord* locks[8] = {};
        // With r = 1 the locks read V vi IV I. Every position is fixed, so make has nothing left
        // to vary, and the library's key covers each rotation.
        for (int k = 0; k < 4; ++k)
            locks[k] = &loop[(size_t) ((k + r) % 4)];
        EXPECT_FALSE (checkedMake (gen, 6, false, 4, locks, 1)) << r;
    }
}

TEST (ProgGen, LockedToANewLoopReturnsItOnceThenFalse)
{
    ProgGen first (8);
    GenProg fresh;
    ASSERT_TRUE (first.make (3, false, 4, nullptr, 1, fresh));
    const GenChord* locks[8] = {};
    for (int k = 0; k < 4; ++k)
        locks[k] = &fresh.chords[k];
    // A second generator is needed: the first already remembers the loop it made and would refuse
    // it. This one accepts it once, then refuses it for the same reason.
    ProgGen gen (9);
    GenProg out;
    ASSERT_TRUE (gen.make (3, false, 4, locks, 2, out));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (out.chords[k], fresh.chords[k]);
    EXPECT_FALSE (checkedMake (gen, 3, false, 4, locks, 3));
}

TEST (ProgGen, ALockedChordTheStyleNeverUsesStopsTheNextPosition)
{
    const GenChord iv9 { 5, 6, -1, "IV9" };
    ProgGen gen (10);
    int found = -1;
    // Looks for a style without the chord instead of naming one, so the test does not depend on
    // which songs the library holds.
    for (int slot = 0; slot < ProgGen::kSlots && found < 0; ++slot)
    {
        const auto& chords = gen.learnedSlot (slot / 2, slot % 2 == 1).model.chords;
        if (std::find (chords.begin(), chords.end(), iv9) == chords.end())
            found = slot;
    }
    ASSERT_GE (found, 0) << "every style uses IV9";
    const size_t before = gen.learnedSlot (found / 2, found % 2 == 1).model.chords.size();
    // Only position 0 is locked. The model has no step leading away from a chord it has never met,
    // so position 1 cannot be filled at any length.
    const GenChord* locks[8] = { &iv9 };
    for (int length : { 2, 4, 8 })
        EXPECT_FALSE (checkedMake (gen, found / 2, found % 2 == 1, length, locks, 1)) << length;
    EXPECT_EQ (gen.learnedSlot (found / 2, found % 2 == 1).model.chords.size(), before); // the slot never sees the lock
}

TEST (ProgGen, FreePositionsAvoidTheirLockedNeighbours)
{
    ProgGen gen (11);
    std::mt19937 pick (11);
    const auto& model = gen.learnedSlot (6, false).model;
    int made = 0;
    for (int n = 0; n < zevo::test::scaled (300); ++n)
    {
        // Returns a copy of a random chord of the style. The two locks may be equal or hard to
        // join, and such calls are skipped below.
        auto any = [&] { return model.chords[(size_t) std::uniform_int_distribution<int> (0, (int) model.chords.size() - 1) (pick)]; };
        const GenChord at0 = any(), at2 = any();
        const GenChord* locks[8] = { &at0, nullptr, &at2 };
        GenProg out;
        if (! gen.make (6, false, 4, locks, 1, out))
            continue;
        ++made;
        // Position 1 comes just before the lock at 2, and position 3 comes before the lock at 0
        // through the wrap. Both free chords must look ahead, not only at the chord already
        // placed.
        EXPECT_NE (out.chords[1], at2);
        EXPECT_NE (out.chords[3], at0);
    }
    EXPECT_GT (made, 10);
}

TEST (ProgGen, BadLocksNeverReachThePart)
{
    ProgGen gen (12);
    // Mixes numbers far out of range, a null label and labels with a space, a control character
    // and the separators of the text form, next to ordinary chords.
    const GenChord wild[8] = { { 100, 99, 40, nullptr }, { -13, -5, -9, "x y" }, { 7, 11, -1, "V\x01;|" }, { 2, 12, 26, "ii/III" },
                               { INT32_MIN, INT32_MAX, INT32_MAX, "" }, { 9, 12, -1, "vi" }, { 5, 11, -1, "IV" }, { 0, 11, -1, "I" } };
    const GenChord* all[8];
    for (int k = 0; k < 8; ++k)
        all[k] = &wild[k];
    for (int length : { 2, 3, 8 })
    {
        GenProg out;
        if (gen.make (0, false, length, all, 1, out))
            for (int k = 0; k < out.length; ++k)
            {
                EXPECT_TRUE (out.chords[k].root >= 0 && out.chords[k].root < 12);
                EXPECT_TRUE (out.chords[k].quality >= 0 && out.chords[k].quality < 24);
                EXPECT_TRUE (out.chords[k].bass >= -1 && out.chords[k].bass < 12);
                EXPECT_EQ (std::strpbrk (out.labels[k], " ;|\x01"), nullptr);
            }
    }
    // The first two locks alone, brought into range: root 4 quality 23 bass 4, then root 11 quality 0 bass -1.
    GenProg out;
    // Root and bass wrap by twelves, 100 to 4, 40 to 4 and -13 to 11. Quality stops at its limits,
    // 99 at 23 and -5 at 0, and a bass of -9 becomes -1, no bass.
    const GenChord* two[8] = { &wild[0], nullptr, nullptr, &wild[1] };
    for (int n = 0; n < 50 && ! gen.make (0, false, 4, two, 1, out); ++n) {}
    // A part that was never made still has length 0, so the exact checks run only after a success.
    if (out.length == 4)
    {
        EXPECT_EQ (out.chords[0], (GenChord { 4, 23, 4, "" }));
        EXPECT_EQ (out.chords[3], (GenChord { 11, 0, -1, "" }));
        EXPECT_STREQ (out.labels[3], "x");
    }
}

TEST (ProgGen, LockLabelsAreComparedAsThePartWillCarryThem)
{
    // Two chords the style never uses, with labels that differ only in what cleaning
    // drops: as neighbours they would carry the same label.
    ProgGen gen (13);
    const auto& chords = gen.learnedSlot (0, false).model.chords;
    const GenChord a { 1, 3, 6, "X y" }, b { 6, 9, 11, "X\x01" };
    // Both chords must be strangers to the style, otherwise a label known to the model could take
    // part in the comparison.
    ASSERT_EQ (std::find (chords.begin(), chords.end(), a), chords.end());
    ASSERT_EQ (std::find (chords.begin(), chords.end(), b), chords.end());
    const GenChord* locks[8] = { &a, &b };
    // "X y" is cut at the space and the control character is dropped, so both would be labelled X.
    // The second pair keeps the same chords and changes one label to Y, which proves that the
    // label alone caused the refusal.
    EXPECT_FALSE (checkedMake (gen, 0, false, 2, locks, 1));
    const GenChord c { 6, 9, 11, "Y" };
    const GenChord* apart[8] = { &a, &c };
    ASSERT_TRUE (checkedMake (gen, 0, false, 2, apart, 2));
}

TEST (ProgGen, ReportHowOftenMakeSucceeds)
{
    // Printed, not asserted: how often a plain call at a typical length finds something new.
#ifdef ZEVO_SANITIZE
    GTEST_SKIP() << "figures from the plain build only";
#endif
    for (int slot = 0; slot < ProgGen::kSlots; ++slot)
    {
        ProgGen gen ((uint32_t) slot + 500);
        int ok = 0, run = 0, calls = 0;
        bool failed = false;
        // Goes on for at least 50 calls, then until the first failure or 2000 calls. The first 50
        // give the success rate, and run counts the parts made before the first false.
        for (; calls < 2000 && (calls < 50 || ! failed); ++calls)
        {
            GenProg out;
            const bool made = gen.make (slot / 2, slot % 2 == 1, gen.typicalLen (slot / 2, slot % 2 == 1), nullptr, calls, out);
            ok += calls < 50 && made ? 1 : 0;
            failed = failed || ! made;
            run += failed ? 0 : 1;
        }
        // A plus sign marks a slot that never failed, so its run is only a lower limit.
        std::printf ("slot %2d (group %2d %s): %2d of 50 made, %4d%s in a row before the first false\n", slot, slot / 2,
                     slot % 2 == 1 ? "minor" : "major", ok, run, failed ? "" : "+");
    }
}
