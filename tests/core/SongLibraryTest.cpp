/*
 * Checks the compiled song tables against rows typed out by hand, against rules restated in
 * rowProblem, and against fixed counts and song numbers. The typed rows are compared field by
 * field with kProgressions, then rowProblem runs over the whole table and its findings are joined
 * into one failure text. Later tests follow the tables that point into it, such as kChorusFor and
 * kDefaultProgression, and the mapping between keys and chord slots. Song numbers start at 1 while
 * the arrays start at 0, so a lookup takes the number minus 1.
 */
#include "engine/harmony/ChordTables.h"
#include "engine/harmony/FillRule.h"
#include "engine/harmony/KeySlots.h"
#include "engine/library/SongLibrary.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

using namespace tolvane;

namespace
{
// An own chord has fill -1, a label and weight 1 or 2. A fill has its code, a null label and
// weight 0.
struct Entry
{
    int root, quality, bass;
    const char* label;
    int fill, weight;
};

struct FullRow
{
    // Counted from 1, so song 331 is compared with kProgressions[330].
    int number;
    const char* name;
    int group;
    bool minor;
    // The size of this list stands for the row's stepCount.
    std::vector<int> steps;
    Entry entries[12];
};

// The rows as the song list gives them in full, entry by entry.
const FullRow kFullRows[] = {
    { 331, "Original", 0, false, { 0, 1, 2, 3, 4, 5, 6, 0 },
      { { 0, 0, -1, "Imaj9", -1, 2 }, { 2, 1, -1, "ii9", -1, 2 }, { 4, 2, -1, "iii11", -1, 1 },
        { 5, 0, -1, "IVmaj9", -1, 1 }, { 7, 3, -1, "V13sus", -1, 1 }, { 9, 1, -1, "vi9", -1, 1 },
        { 11, 4, -1, "vii7b5", -1, 1 }, { 10, 0, -1, nullptr, 107, 0 }, { 8, 0, -1, nullptr, 105, 0 },
        { 3, 0, -1, nullptr, 111, 0 }, { 1, 0, -1, nullptr, 101, 0 }, { 6, 0, -1, nullptr, 103, 0 } } },
    { 1, "Dorian sway", 0, true, { 0, 1 },
      { { 0, 1, -1, "i9", -1, 2 }, { 5, 6, -1, "IV9", -1, 2 }, { 2, 0, -1, nullptr, 2, 0 },
        { 3, 0, -1, nullptr, 4, 0 }, { 7, 0, -1, nullptr, 7, 0 }, { 8, 0, -1, nullptr, 9, 0 },
        { 10, 0, -1, nullptr, 11, 0 }, { 9, 0, -1, nullptr, 109, 0 }, { 4, 0, -1, nullptr, 104, 0 },
        { 1, 0, -1, nullptr, 101, 0 }, { 6, 0, -1, nullptr, 103, 0 }, { 11, 0, -1, nullptr, 110, 0 } } },
    { 35, "Jazz blues", 1, false, { 0, 1, 0, 2, 0, 1, 3, 0, 4, 5, 6, 0, 4, 5, 6 },
      { { 0, 7, -1, "I13", -1, 2 }, { 5, 7, -1, "IV13", -1, 2 }, { 7, 1, -1, "v9", -1, 1 },
        { 6, 4, -1, "#IVdim7", -1, 1 }, { 9, 5, -1, "VI7alt", -1, 1 }, { 2, 1, -1, "ii9", -1, 1 },
        { 7, 7, -1, "V13", -1, 1 }, { 4, 0, -1, nullptr, 4, 0 }, { 11, 0, -1, nullptr, 11, 0 },
        { 10, 0, -1, nullptr, 107, 0 }, { 8, 0, -1, nullptr, 105, 0 }, { 3, 0, -1, nullptr, 111, 0 } } },
    { 164, "Slash descent", 8, false, { 0, 1, 2, 3, 4, 5, 6 },
      { { 0, 15, -1, "Iadd9", -1, 2 }, { 7, 11, 11, "V/VII", -1, 1 }, { 10, 15, -1, "bVIIadd9", -1, 1 },
        { 5, 11, 9, "IV/VI", -1, 1 }, { 5, 8, -1, "iv6", -1, 1 }, { 0, 11, 7, "I/V", -1, 1 },
        { 5, 11, 7, "IV/V", -1, 2 }, { 2, 0, -1, nullptr, 2, 0 }, { 4, 0, -1, nullptr, 4, 0 },
        { 9, 0, -1, nullptr, 9, 0 }, { 11, 0, -1, nullptr, 11, 0 }, { 8, 0, -1, nullptr, 105, 0 } } },
    { 121, "Axis", 6, false, { 0, 1, 2, 3 },
      { { 0, 11, -1, "I", -1, 2 }, { 7, 11, -1, "V", -1, 2 }, { 9, 12, -1, "vi", -1, 1 },
        { 5, 11, -1, "IV", -1, 1 }, { 2, 0, -1, nullptr, 2, 0 }, { 4, 0, -1, nullptr, 4, 0 },
        { 11, 0, -1, nullptr, 11, 0 }, { 10, 0, -1, nullptr, 107, 0 }, { 8, 0, -1, nullptr, 105, 0 },
        { 3, 0, -1, nullptr, 111, 0 }, { 1, 0, -1, nullptr, 101, 0 }, { 6, 0, -1, nullptr, 103, 0 } } },
};

// A std::string must not be built from a null pointer. Giving null a text of its own also lets
// null labels be compared as strings.
std::string text (const char* s) { return s != nullptr ? s : "(null)"; }

// What is wrong with one compiled row, or the empty text. Written apart from the
// library compiler, so that the two check each other.
std::string rowProblem (const Progression& p)
{
    if (p.group < 0 || p.group >= kNumGroups)
        return "group " + std::to_string (p.group);
    if (p.name == nullptr || *p.name == 0)
        return "no name";
    // Both counts must be 0 for a row to pass as unwritten. If just one of them is 0, the checks
    // below report it.
    if (p.chordCount == 0 && p.stepCount == 0)
        return {}; // chords not written yet
    if (p.chordCount != 12)
        return "chordCount " + std::to_string (p.chordCount);
    if (p.stepCount < 1 || p.stepCount > 15)
        return "stepCount " + std::to_string (p.stepCount);
    // Own chords are the unbroken run at the front of the row. One that stood after a fill would
    // not be counted here and would have to match the fill walk below.
    int own = 0;
    while (own < 12 && p.chords[own].fill == kFillOwn)
        ++own;
    if (own == 0)
        return "no own chord";
    // firstUnused is the lowest entry that no step has named so far, and a step may go no higher
    // than that. Steps 0 1 0 2 raise it to 3; steps 0 2 fail at the second step, because entry 2
    // comes while entry 1 is still unused.
    int firstUnused = 0, pillars = 0;
    for (int k = 0; k < p.stepCount; ++k)
    {
        const int e = p.steps[k];
        if (e < 0 || e >= own)
            return "step " + std::to_string (k) + " names entry " + std::to_string (e);
        if (e > firstUnused)
            return "entry " + std::to_string (e) + " is used before entry " + std::to_string (firstUnused);
        if (e == firstUnused)
            ++firstUnused;
    }
    // Steps are below own, so firstUnused cannot pass it. A smaller value is the first own chord
    // left over.
    if (firstUnused != own)
        return "own chord " + std::to_string (firstUnused) + " is never played";
    for (int i = 0; i < own; ++i)
    {
        const auto& c = p.chords[i];
        if (c.root < 0 || c.root > 11 || c.quality < 0 || c.quality >= kNumQualities || c.bass < -1 || c.bass > 11)
            return "entry " + std::to_string (i) + " is out of range";
        // The null test has to come before strlen. The limit counts bytes, so a label with
        // non-ASCII characters reaches it sooner.
        if (c.label == nullptr || *c.label == 0 || std::strlen (c.label) > 15)
            return "entry " + std::to_string (i) + " label '" + text (c.label) + "'";
        if (c.weight != 1 && c.weight != 2)
            return "entry " + std::to_string (i) + " weight " + std::to_string (c.weight);
        pillars += c.weight == 2;
        // Labels play no part in this comparison. In "Slash descent" the entries IV/VI and IV/V
        // share root 5 and quality 11 and differ by bass alone, 9 against 7, which is enough.
        for (int j = 0; j < i; ++j)
            if (p.chords[j].root == c.root && p.chords[j].quality == c.quality && p.chords[j].bass == c.bass)
                return "entries " + std::to_string (j) + " and " + std::to_string (i) + " are the same chord";
    }
    // Weight 2 marks a main chord. A row has two of them, except that a row with a single own
    // chord can have just one.
    if (pillars != (own == 1 ? 1 : 2))
        return std::to_string (pillars) + " main chords";

    // The fill rule: walk the scale, then the colour chords, taking each root no entry has.
    struct Want { int root, fill; };
    // The full list of candidates in order of preference, scale first. For song 121 the own roots
    // 0, 7, 9 and 5 drop out, which leaves 2, 4, 11 from the scale and then 10, 8, 3, 1, 6 from
    // the colour chords: eight fills for entries 4 to 11.
    std::vector<Want> walk;
    for (auto& pair : p.minor ? kMinRava : kMajRava)
        walk.push_back ({ pair.root, pair.code });
    for (int k : kColourOrder)
        walk.push_back ({ kColour[k].root, kFillColour + k });
    // Indexed by root alone, so an own chord of whatever quality or bass keeps a fill off its
    // root.
    bool have[12] = {};
    for (int i = 0; i < own; ++i)
        have[p.chords[i].root] = true;
    int next = own;
    for (auto& w : walk)
    {
        // The entries can run out before the roots do. "Jazz blues" has two own chords on root 7,
        // so its 7 own chords cover 6 roots; the 5 entries left take 4, 11, 10, 8 and 3, and root
        // 1 gets none.
        if (next == 12 || have[w.root])
            continue;
        const auto& f = p.chords[next];
        // A fill holds just a root and a code. Its quality, bass, label and weight must keep these
        // neutral values, since the sounding chord is looked up from the code.
        if (f.fill != w.fill || f.root != w.root || f.quality != 0 || f.bass != -1 || f.label != nullptr || f.weight != 0)
            return "entry " + std::to_string (next) + " is not the fill " + std::to_string (w.fill);
        have[w.root] = true;
        ++next;
    }
    // With 12 own chords next starts at 12 and the walk adds nothing.
    return next == 12 ? std::string() : "only " + std::to_string (next) + " entries";
}
} // namespace

TEST (SongLibrary, RowsGivenInFullMatchEntryByEntry)
{
    for (const auto& want : kFullRows)
    {
        SCOPED_TRACE ("song " + std::to_string (want.number));
        const Progression& p = kProgressions[want.number - 1];
        EXPECT_STREQ (p.name, want.name);
        EXPECT_EQ (p.group, want.group);
        EXPECT_EQ (p.minor, want.minor);
        EXPECT_EQ (p.chordCount, 12);
        // An ASSERT, because the next line reads stepCount values from p.steps and should not do
        // so with an unexpected count. A failure here ends the test, so later songs are not
        // compared.
        ASSERT_EQ (p.stepCount, (int) want.steps.size());
        EXPECT_EQ (std::vector<int> (p.steps, p.steps + p.stepCount), want.steps);
        for (int i = 0; i < 12; ++i)
        {
            const auto& e = p.chords[i];
            const auto& w = want.entries[i];
            EXPECT_EQ (e.root, w.root) << "entry " << i;
            EXPECT_EQ (e.quality, w.quality) << "entry " << i;
            EXPECT_EQ (e.bass, w.bass) << "entry " << i;
            EXPECT_EQ (text (e.label), text (w.label)) << "entry " << i;
            EXPECT_EQ (e.fill, w.fill) << "entry " << i;
            EXPECT_EQ (e.weight, w.weight) << "entry " << i;
        }
    }
}

TEST (SongLibrary, EveryAuthoredRowKeepsTheInvariants)
{
    // Problems are gathered instead of failing one by one, so a single run names each broken row.
    std::string offenders;
    int authored = 0;
    for (int n = 1; n <= kNumSongs; ++n)
    {
        const Progression& p = kProgressions[n - 1];
        authored += p.stepCount > 0;
        if (auto problem = rowProblem (p); ! problem.empty())
            offenders += "\n  song " + std::to_string (n) + " \"" + text (p.name) + "\": " + problem;
    }
    EXPECT_TRUE (offenders.empty()) << "rows breaking the library's rules:" << offenders;
    // Unwritten rows pass rowProblem, so without this floor a library with no chords at all would
    // pass the test.
    EXPECT_GE (authored, 5);
}

TEST (SongLibrary, RowsNotWrittenYetHoldNoChordsAndNoSteps)
{
    for (const auto& p : kProgressions)
        EXPECT_EQ (p.chordCount, p.stepCount == 0 ? 0 : 12) << p.name;
}

TEST (SongLibrary, GroupsHoldTheirSongsOfEachMode)
{
    // Second index: 0 for major, 1 for minor, the same as in kGroupSongs.
    int count[kNumGroups][2] = {};
    for (const auto& p : kProgressions)
    {
        // The group is used as an index just below, so a bad one must stop the test first.
        ASSERT_GE (p.group, 0);
        ASSERT_LT (p.group, kNumGroups);
        ++count[p.group][p.minor ? 1 : 0];
    }
    int major = 0, minor = 0;
    for (int g = 0; g < kNumGroups; ++g)
    {
        EXPECT_EQ (count[g][0], kGroupSongs[g][0]) << "group " << g;
        EXPECT_EQ (count[g][1], kGroupSongs[g][1]) << "group " << g;
        major += kGroupSongs[g][0];
        minor += kGroupSongs[g][1];
    }
    // The two totals add up to 762, the number of the last song, which is checked by name below.
    EXPECT_EQ (major, 568);
    EXPECT_EQ (minor, 194);
    EXPECT_STREQ (kProgressions[761].name, "Poolside turnaround");
}

TEST (SongLibrary, EveryChorusIsOfTheSongsGroupAndMode)
{
    for (int n = 1; n <= kNumSongs; ++n)
    {
        const int c = kChorusFor[n - 1];
        // kChorusFor holds song numbers, not indices. A 0 would make c - 1 negative, so the range
        // is asserted before the lookups.
        ASSERT_GE (c, 1);
        ASSERT_LE (c, kNumSongs);
        EXPECT_EQ (kProgressions[c - 1].group, kProgressions[n - 1].group) << n << " -> " << c;
        EXPECT_EQ (kProgressions[c - 1].minor, kProgressions[n - 1].minor) << n << " -> " << c;
    }
    for (int g = 0; g < kNumGroups; ++g)
        for (bool m : { false, true })
        {
            const int c = autoChorusFor (g, m);
            EXPECT_EQ (kProgressions[c - 1].group, g) << c;
            EXPECT_EQ (kProgressions[c - 1].minor, m) << c;
        }
}

TEST (SongLibrary, ChorusesOwnPairedAndAutomatic)
{
    // The chorus is looked up one time and not followed further: song 2 gets 5, although song 5
    // itself gets 7.
    const struct { int song, chorus; } cases[] = {
        { 4, 4 },     // its own chorus
        { 715, 715 }, // the last of them
        { 5, 7 },     { 760, 7 }, { 761, 7 }, { 762, 760 }, { 654, 612 }, { 340, 335 }, // paired
        { 2, 5 },     // group 0 major, automatic
        { 1, 1 },     // group 0 minor's automatic chorus is the song itself
        { 718, 723 }, // group 16's default takes group 16's automatic chorus
        { 207, 36 },  // a minor jazz song
        { 331, 5 },
    };
    for (auto& c : cases)
        EXPECT_EQ (kChorusFor[c.song - 1], c.chorus) << c.song;

    // Counts the songs that map to themselves, such as 4 and 715 from the list and song 1 by the
    // automatic rule.
    int own = 0;
    for (int n = 1; n <= kNumSongs; ++n)
        own += kChorusFor[n - 1] == n;
    // 131 listed as their own chorus, and 11 songs that are their group's automatic chorus.
    EXPECT_EQ (own, 131 + 11);
}

TEST (SongLibrary, DefaultSongsAndSounds)
{
    for (int g = 0; g < kNumGroups; ++g)
    {
        const Progression& p = kProgressions[kDefaultProgression[g] - 1];
        EXPECT_EQ (p.group, g);
        EXPECT_FALSE (p.minor) << kDefaultProgression[g];
    }
    EXPECT_STREQ (kProgressions[kDefaultProgression[16] - 1].name, "Highway fusion");
    // Sounds below 0 are taken as group 0, and sound 9 and those tried above it as group 16.
    const struct { int sound, group; } cases[] = { { -3, 0 }, { 0, 0 }, { 5, 5 }, { 8, 8 }, { 9, 16 }, { 12, 16 } };
    for (auto& c : cases)
        EXPECT_EQ (groupForSound (c.sound), c.group) << c.sound;
    // Groups out of range still give a song: -1 answers like group 0, whose major chorus is song
    // 5.
    EXPECT_EQ (autoChorusFor (-1, false), 5);
    EXPECT_EQ (autoChorusFor (40, true), 736);
}

// White keys take slots 0 to 6 and black keys 7 to 11, both in rising order, so C# (1) is slot 7
// and A# (10) is slot 11. Keys an octave or more away, below 0 too, fold onto the same slot, while
// a slot outside 0 to 11 gives -1.
TEST (SongLibrary, KeySlotsAreInverses)
{
    const int whiteKeys[7] = { 0, 2, 4, 5, 7, 9, 11 };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (keyForProgIndex (i), whiteKeys[i]);
    for (int pc = 0; pc < 12; ++pc)
    {
        EXPECT_EQ (keyForProgIndex (progIndexForKey (pc)), pc);
        EXPECT_EQ (progIndexForKey (pc + 24), progIndexForKey (pc));
        EXPECT_EQ (progIndexForKey (pc - 12), progIndexForKey (pc));
    }
    EXPECT_EQ (progIndexForKey (1), 7);
    EXPECT_EQ (progIndexForKey (10), 11);
    EXPECT_EQ (keyForProgIndex (12), -1);
    EXPECT_EQ (keyForProgIndex (-1), -1);
}
