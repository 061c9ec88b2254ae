/*
 * Picks songs by number or by words in their names and checks that their chords show what the name
 * says. Most checks run on the loop from ProgGen::loopOf, read through small helpers for bass,
 * pitch classes and root motion. Roots count semitones above the tonic, so 0 is I, 5 is IV and 7
 * is V. Song numbers start at 1 and the table at 0, hence the n - 1 at each lookup.
 */
#include "engine/harmony/ChordTables.h"
#include "engine/library/SongLibrary.h"
#include "songlab/ProgGen.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace tolvane;

// A song's name is a promise to the player: these tests hold the library to the
// progressions and devices its names spell out.
namespace
{
using Loop = std::vector<GenChord>;

char family (int quality) { return ProgGen::familyLetter (quality); }

// The root, the voicing's intervals and any slash bass, measured from the tonic like the root. A
// chord on 7 with interval 10 holds 17 % 12 = 5. A negative bass means there is none.
std::set<int> pitchClasses (const GenChord& c)
{
    std::set<int> pcs { c.root % 12 };
    for (int iv : kQualIv[c.quality])
        pcs.insert ((c.root + iv) % 12);
    if (c.bass >= 0)
        pcs.insert (c.bass);
    return pcs;
}

int bassOf (const GenChord& c) { return c.bass >= 0 ? c.bass : c.root; }

bool anyChord (const Loop& loop, const std::function<bool (const GenChord&)>& f) { return std::any_of (loop.begin(), loop.end(), f); }

// Root motion between neighbours of the loop, read cyclically, in semitones up (0..11).
bool anyMove (const Loop& loop, const std::function<bool (const GenChord&, const GenChord&, int)>& f)
{
    for (size_t k = 0; k < loop.size(); ++k)
    {
        const auto& a = loop[k];
        // The last chord is paired with the first, and the chord of a one-chord loop with itself,
        // a move of 0.
        const auto& b = loop[(k + 1) % loop.size()];
        // The remainder of a negative difference is negative, so 12 is added before the second
        // one: from 7 to 0 gives -7, then 5 up.
        if (f (a, b, ((b.root - a.root) % 12 + 12) % 12))
            return true;
    }
    return false;
}

// Looks for three neighbouring bass notes that each fall by one or two semitones, with a slash
// chord somewhere in the loop. Basses 0, 11, 9 fall by 1 and 2, so the run reaches 3.
bool descendingBassLine (const Loop& loop)
{
    const auto n = (int) loop.size();
    int run = 1, best = 1;
    // Nearly two rounds, so that a run crossing from the loop's end to its start is counted whole.
    // An empty loop never enters, which also keeps % n from dividing by zero.
    for (int k = 1; k < 2 * n; ++k)
    {
        const int down = ((bassOf (loop[(k - 1) % n]) - bassOf (loop[k % n])) % 12 + 12) % 12;
        run = down == 1 || down == 2 ? run + 1 : 1;
        best = std::max (best, run);
    }
    return best >= 3 && anyChord (loop, [] (const GenChord& c) { return c.bass >= 0; });
}

// Finds the bass note that the largest number of chords share and allows one chord to leave it:
// four chords need three on the same bass. Loops of one or two chords pass whatever their basses.
bool pedal (const Loop& loop)
{
    int most = 0;
    for (int b = 0; b < 12; ++b)
        most = std::max (most, (int) std::count_if (loop.begin(), loop.end(), [b] (const GenChord& c) { return bassOf (c) == b; }));
    return loop.size() <= 2 || most >= (int) loop.size() - 1;
}

// A rule applies to every song whose name matches pattern, in either case. The text in promise
// ends the failure message after "lacks", and holds gets the song's row besides its loop because
// one rule also needs the mode.
struct NameRule
{
    const char* pattern;
    const char* promise;
    std::function<bool (const Progression&, const Loop&)> holds;
};
} // namespace

TEST (LibraryNames, SongsThatNameAProgressionStartWhereItBegins)
{
    // Each row gives a song number, the root of its first chord and the family letters allowed
    // there; "mo" accepts either letter.
    const struct { int song, root; const char* families; } cases[] = {
        { 26, 2, "m" },   // Two-five-one on ii
        { 608, 5, "M" },  // Royal road on IV
        { 122, 0, "M" },  // Fifties on I
        { 28, 0, "M" },   // Rhythm turnaround on I
        { 31, 5, "m" },   // Back door on iv
        { 29, 2, "mo" },  // Minor two-five on ii
    };
    for (auto& c : cases)
    {
        const auto& first = kProgressions[c.song - 1].chords[0];
        EXPECT_EQ (first.root, c.root) << kProgressions[c.song - 1].name;
        EXPECT_NE (std::string (c.families).find (family (first.quality)), std::string::npos) << kProgressions[c.song - 1].name;
    }
}

TEST (LibraryNames, BluesNamesBringInOneFourFiveInThatOrder)
{
    int blues = 0;
    for (int n = 1; n <= kNumSongs; ++n)
    {
        const auto& song = kProgressions[n - 1];
        const std::string name = song.name;
        // Leaving out the first letter matches both "Blues" and "blues".
        if (name.find ("lues") == std::string::npos || n == 343) // 343 "Bluesy one" is one chord
            continue;
        ++blues;
        const auto loop = ProgGen::loopOf (song);
        std::vector<int> roots;
        for (auto& c : loop)
            roots.push_back (c.root);
        // Gives the position of the first chord on r, or roots.size() if there is none.
        auto firstOf = [&] (int r) { return std::find (roots.begin(), roots.end(), r) - roots.begin(); };
        EXPECT_LT (firstOf (0), firstOf (5)) << n << " " << name;
        EXPECT_LT (firstOf (5), firstOf (7)) << n << " " << name;
        EXPECT_LT (firstOf (7), (long) roots.size()) << n << " " << name;
        if (n == 36)
        {
            EXPECT_EQ (loop.size(), 12u) << "the minor blues is a twelve-bar";
        }
        else if (n != 35)
        {
            // Song 35 is held to the chord order but not to a length; the others must stay shorter
            // than twelve chords.
            EXPECT_LT (loop.size(), 12u) << n << " " << name;
        }
    }
    // Keeps the loop above from passing because hardly any name matched.
    EXPECT_GE (blues, 8);
}

TEST (LibraryNames, NamesThatNameADeviceShowIt)
{
    // A name that matches several patterns must satisfy each of those rules. The \b in "\\blydian"
    // demands the start of a word, so a "mixolydian" name falls under the "mixo" rule and not
    // under this one.
    const NameRule rules[] = {
        { "walk-down|falling line|descending bass|slash descent", "a descending bass by slash chords",
          [] (auto&, auto& l) { return descendingBassLine (l); } },
        { "pedal", "one bass under (nearly) every chord", [] (auto&, auto& l) { return pedal (l); } },
        { "\\blydian", "a raised fourth or a #11 chord",
          [] (auto&, auto& l) { return anyChord (l, [] (auto& c) { return c.quality == 9 || c.quality == 23 || pitchClasses (c).count (6) > 0; }); } },
        { "mixo", "the flat seventh", [] (auto&, auto& l) { return anyChord (l, [] (auto& c) { return pitchClasses (c).count (10) > 0; }); } },
        { "dorian", "the natural sixth", [] (auto&, auto& l) { return anyChord (l, [] (auto& c) { return pitchClasses (c).count (9) > 0; }); } },
        { "phrygian", "the flat second", [] (auto&, auto& l) { return anyChord (l, [] (auto& c) { return pitchClasses (c).count (1) > 0; }); } },
        { "\\bsus", "a suspended chord", [] (auto&, auto& l) { return anyChord (l, [] (auto& c) { return c.quality == 3 || c.quality == 13 || c.quality == 14; }); } },
        { "half-step", "a root moving by a half step", [] (auto&, auto& l) { return anyMove (l, [] (auto&, auto&, int up) { return up == 1 || up == 11; }); } },
        { "whole-step", "a root moving by a whole step", [] (auto&, auto& l) { return anyMove (l, [] (auto&, auto&, int up) { return up == 2 || up == 10; }); } },
        { "tritone", "a tritone move or substitute",
          [] (auto&, auto& l) {
              // Three ways to pass: roots six semitones apart, a move to a dominant on the flat
              // second, or a dominant whose root falls by a semitone. From 1 down to 0 counts as
              // 11 up.
              return anyMove (l, [] (auto& a, auto& b, int up) {
                  return up == 6 || (b.root == 1 && family (b.quality) == '7') || (up == 11 && family (a.quality) == '7');
              });
          } },
        { "back ?door", "the flat-seven dominant", [] (auto&, auto& l) { return anyChord (l, [] (auto& c) { return c.root == 10 && family (c.quality) == '7'; }); } },
        { "borrowed", "a chord from the minor key",
          [] (auto& s, auto& l) {
              // A minor song passes outright. A major one needs a chord on 3, 8 or 10, or a minor
              // chord on 5.
              return s.minor || anyChord (l, [] (auto& c) { return c.root == 3 || c.root == 8 || c.root == 10 || (c.root == 5 && family (c.quality) == 'm'); });
          } },
    };

    for (auto& rule : rules)
    {
        const std::regex re (rule.pattern, std::regex::icase);
        int named = 0;
        for (int n = 1; n <= kNumSongs; ++n)
        {
            const auto& song = kProgressions[n - 1];
            if (! std::regex_search (song.name, re))
                continue;
            ++named;
            EXPECT_TRUE (rule.holds (song, ProgGen::loopOf (song))) << n << " \"" << song.name << "\" lacks " << rule.promise;
        }
        // A pattern that matches no name would otherwise pass without checking anything.
        EXPECT_GT (named, 0) << rule.pattern;
    }
}

TEST (LibraryNames, MinorSongsSoundInMinorAndDefaultsAreMajor)
{
    for (int n = 1; n <= kNumSongs; ++n)
    {
        const auto& song = kProgressions[n - 1];
        if (! song.minor)
            continue;
        const auto loop = ProgGen::loopOf (song);
        // One chord anywhere in the loop is enough, but it must stand on the tonic with the tonic
        // in the bass, so a tonic chord over another bass does not count.
        EXPECT_TRUE (anyChord (loop, [] (auto& c) { return c.root == 0 && (c.bass < 0 || c.bass == 0) && (family (c.quality) == 'm' || family (c.quality) == 'o'); }))
            << n << " \"" << song.name << "\" has no minor tonic";
    }
    // kDefaultProgression holds song numbers that start at 1, like the numbers above.
    for (int g = 0; g < 17; ++g)
        EXPECT_FALSE (kProgressions[kDefaultProgression[g] - 1].minor) << g;
}
