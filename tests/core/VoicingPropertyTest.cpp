/*
 * Sweeps every quality, sound, register, bass mode, open setting and root through
 * VoicingEngine::make and checks each result against rules written out here apart from the search.
 * Each cell starts from a voicer with a short random history, because the notes chosen may depend
 * on the chord before. The search that won, reported by make, decides which bounds and interval
 * rules apply in check. Each cell is then replayed from a copy of the voicer taken just before the
 * call, which must give the same voicing, search and memory. The relaxed search gets a test of its
 * own.
 */
#include "engine/harmony/ChordTables.h"
#include "engine/voicing/VoicingEngine.h"
#include "engine/voicing/VoicingTables.h"
#include "tests/core/VoicingTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace tolvane;
using zevo::test::mod12;
using zevo::test::notePcs;
using zevo::test::rowPcs;
using zevo::test::show;
using zevo::test::strictRulesHold;
using zevo::test::Xorshift;

namespace
{
struct Cell
{
    int quality, sound, reg, bassMode;
    bool open;
};

std::string describe (const Cell& c, int root)
{
    return "quality " + std::to_string (c.quality) + " sound " + std::to_string (c.sound) + " register "
           + std::to_string (c.reg) + " bass " + std::to_string (c.bassMode) + (c.open ? " open" : " close")
           + " root " + std::to_string (root);
}

// The voicer after a few random chords in random settings and registers.
VoicingEngine withHistory (Xorshift& rng)
{
    VoicingEngine e;
    // Gives 0 to 3 chords, so a voicer with no chord before is among the histories.
    const int chords = rng.below (4);
    for (int i = 0; i < chords; ++i)
    {
        Params p;
        p.style = rng.below (kNumSounds);
        p.bassMode = rng.below (4);
        p.open = rng.below (2) == 1;
        e.setRegister (rng.below (3));
        // Roots run from -12 to 35, so roots below zero and above an octave also shape the memory.
        e.make (rng.below (48) - 12, rng.below (kNumQualities), p);
    }
    return e;
}

bool sameVoicing (const Voicing& a, const Voicing& b)
{
    if (a.count != b.count || a.twoHands != b.twoHands || a.bass != b.bass || a.bass2 != b.bass2 || a.root != b.root
        || a.quality != b.quality)
        return false;
    for (int i = 0; i < a.count; ++i)
        if (a.notes[i] != b.notes[i])
            return false;
    return true;
}

// All four remembered notes are compared, even those past prevCount. Both voicers start as copies
// of one state, so a leftover slot that differs also counts as a difference.
bool sameMemory (const VoicingEngine& a, const VoicingEngine& b)
{
    if (a.prevCount != b.prevCount || a.lastBass != b.lastBass || a.low != b.low || a.high != b.high
        || a.centre != b.centre || a.bassLow != b.bassLow || a.registerIndex != b.registerIndex)
        return false;
    for (int i = 0; i < 4; ++i)
        if (a.prevNotes[i] != b.prevNotes[i])
            return false;
    return true;
}

// Checks one voicing against the bounds and rules of the search that made it;
// returns an empty text when it holds.
std::string check (const Cell& c, int rootArg, const VoicingEngine& before, const VoicingEngine& after,
                   const Voicing& v, VoicingSearch won)
{
    const int root = mod12 (rootArg);
    const VoicingRow& row = voicingRow (c.quality, c.sound);
    // The sound's lift moves the window of the upper notes but not the bass band. In register 1
    // with no lift the window is 56..73 and the band starts at 34.
    const int lift = kStyleLift[c.sound];
    const int lo = 52 + 4 * c.reg + lift, hi = 69 + 4 * c.reg + lift;
    const int bassLow = 28 + 6 * c.reg;

    if (v.root != root || v.quality != c.quality)
        return "root or quality not as passed";
    if (won == VoicingSearch::none)
        return "nothing found";

    const bool rootless = won == VoicingSearch::rootless;
    if (v.count != (rootless ? 4 : row.count))
        return "count";
    // Qualities from 10 up share the last rootless entry used here. The pitch classes must match
    // exactly, so a missing note fails as much as a foreign one.
    const int wanted = rootless ? rowPcs (kRootless[c.quality < 10 ? c.quality : 10], root) : rowPcs (row, root);
    if (notePcs (v.notes, v.count) != wanted)
        return "pitch classes not the row's";
    // Equal neighbours fail too, so no note is doubled. The checks below rely on this order when
    // they take the first note as the lowest and the last as the highest.
    for (int i = 0; i < v.count; ++i)
        if (v.notes[i] < 0 || v.notes[i] > 127 || (i > 0 && v.notes[i] <= v.notes[i - 1]))
            return "notes not low to high in 0..127";

    // The close and rootless searches stay within the window and the others may leave it by a
    // margin. In register 0 with no lift the window is 52..69, an open voicing may span 38..83, a
    // shape 47..74 and the higher close searches 52..73.
    int min = lo, max = hi;
    switch (won)
    {
        case VoicingSearch::open: min = lo - 14; max = hi + 14; break;
        case VoicingSearch::shape: min = lo - 5; max = hi + 5; break;
        case VoicingSearch::closeHigh:
        case VoicingSearch::closeRelaxed: max = hi + 4; break;
        default: break;
    }
    if (v.notes[0] < min || v.notes[v.count - 1] > max)
        return "outside the search's bounds " + std::to_string (min) + ".." + std::to_string (max);

    // Only a four-note row without a fixed shape can be opened. The open search may also be tried
    // and lose, in which case the chord must come out in one hand.
    const bool openTried = c.open && row.count == 4 && ! row.shape;
    if (v.twoHands != (won == VoicingSearch::open) || (won == VoicingSearch::open && ! openTried))
        return "two hands without the open search";

    if (c.bassMode == 0)
    {
        // With the bass off, the remembered bass must stay as it was.
        if (v.bass != -1 || v.bass2 != -1 || after.lastBass != before.lastBass)
            return "a bass with the bass off";
    }
    else
    {
        // Bass mode 3 sounds an octave above the band while the memory keeps the note inside it: a
        // bass of 48 is remembered as 36. In register 0 the band is 26..41, wider than an octave,
        // so some roots have two valid places and either is accepted.
        const int band = c.bassMode == 3 ? v.bass - 12 : v.bass;
        if (band < bassLow - 2 || band > bassLow + 13 || mod12 (band) != root || after.lastBass != band)
            return "bass outside its band";
        // The second bass depends on whether the open search was tried, not on whether it won: an
        // open setting that fell back to a close voicing has none either.
        const int bass2 = c.bassMode == 2 && ! openTried ? v.bass + 12 : -1;
        if (v.bass2 != bass2)
            return "second bass";
    }

    // The open search has its own rules below, and the relaxed one is exempt because it gives
    // these up to find notes at all.
    const bool strict = won == VoicingSearch::shape || won == VoicingSearch::rootless || won == VoicingSearch::close
                        || won == VoicingSearch::closeHigh;
    if (strict && ! strictRulesHold (v.notes, v.count, v.bass, v.bass2))
        return "interval rules broken";
    if (won == VoicingSearch::open)
    {
        const int* n = v.notes;
        const int iv = mod12 (n[0] - root);
        if (iv != 3 && iv != 4 && iv != 10 && iv != 11)
            return "left hand not a third or seventh";
        if (n[0] > lo + 11 || n[1] - n[0] < 5 || n[1] < lo - 2 || n[3] - n[2] == 1 || n[3] - n[1] == 13)
            return "hands out of place";
        for (int i = 1; i < 4; ++i)
            if (n[i] - n[0] == 13)
                return "minor ninth over the left hand";
        if (v.bass >= 0)
        {
            // The left hand keeps at least a fifth above the bass and avoids the major seventh. A
            // second bass needs no test, since a chord that tried the open search has none.
            if (n[0] - v.bass < 7 || n[0] - v.bass == 11)
                return "left hand too near the bass";
            for (int i = 0; i < 4; ++i)
                if (n[i] - v.bass == 13)
                    return "minor ninth over the bass";
        }
    }

    if (after.prevCount != v.count)
        return "memory count";
    for (int i = 0; i < v.count; ++i)
        if (after.prevNotes[i] != v.notes[i])
            return "memory notes";
    // These values leave out the sound's lift, unlike lo and hi above. A lift left in the engine
    // would carry over into the next chord's window.
    if (after.low != 52 + 4 * c.reg || after.high != 69 + 4 * c.reg || after.centre != 60 + 4 * c.reg)
        return "window not restored";
    return {};
}
} // namespace

TEST (VoicingProperty, EveryCellLiesInItsSearchsBoundsFollowsItsRowAndRepeats)
{
    // One generator feeds the whole sweep, so a cell's history depends on the draws made for the
    // cells before it. An added draw or a reordered loop gives later cells other cases.
    Xorshift rng { 0x5eed1234u };
    int failures = 0;
    // Indexed by the VoicingSearch value, with room for the values 0 to 6; a larger one would
    // write past the end.
    int seen[7] = {};
    for (int q = 0; q < kNumQualities; ++q)
        for (int s = 0; s < kNumSounds; ++s)
            for (int reg = 0; reg < 3; ++reg)
                for (int mode = 0; mode < 4; ++mode)
                    for (int open = 0; open < 2; ++open)
                        for (int root = 0; root < 12; ++root)
                        {
                            const Cell cell { q, s, reg, mode, open == 1 };
                            Params p;
                            p.style = s;
                            p.bassMode = mode;
                            p.open = open == 1;
                            p.registerIndex = reg;

                            VoicingEngine e = withHistory (rng);
                            e.setRegister (reg);
                            // Taken after setRegister, so the replay below starts from exactly the
                            // state that make saw.
                            const VoicingEngine before = e;
                            // Shifts the root by -2 to 2 octaves: 7 may be passed as -17 or 31 and
                            // must still come back as 7.
                            const int rootArg = root + 12 * (rng.below (5) - 2);

                            VoicingSearch won = VoicingSearch::none;
                            const Voicing v = e.make (rootArg, q, p, &won);
                            ++seen[(int) won];

                            const std::string fault = check (cell, rootArg, before, e, v, won);
                            // Every fault is counted but only the first ten are printed, so the
                            // total checked after the loops is what fails the test for the rest.
                            if (! fault.empty() && ++failures <= 10)
                                ADD_FAILURE() << fault << ": " << describe (cell, root) << " " << show (v);

                            VoicingEngine again = before;
                            VoicingSearch wonAgain = VoicingSearch::none;
                            const Voicing w = again.make (rootArg, q, p, &wonAgain);
                            if ((! sameVoicing (v, w) || wonAgain != won || ! sameMemory (e, again)) && ++failures <= 10)
                                ADD_FAILURE() << "not repeatable: " << describe (cell, root);
                        }
    EXPECT_EQ (failures, 0);
    // Every road through make was taken at least once.
    for (auto kind : { VoicingSearch::open, VoicingSearch::shape, VoicingSearch::rootless, VoicingSearch::close,
                       VoicingSearch::closeHigh })
        EXPECT_GT (seen[(int) kind], 0) << (int) kind;
}

// The relaxed search is the last resort; from the window alone it is hard to reach, so
// it is driven directly: the rules go, the bounds stay.
TEST (VoicingProperty, TheRelaxedSearchKeepsTheBoundsButDropsTheRules)
{
    VoicingEngine e;
    // G# and A over an upper bass of 55: every placement rubs against it or ends in a semitone.
    const int pcs[2] = { 8, 9 };
    int out[4];
    EXPECT_FALSE (e.search (pcs, 2, -1, 55, 4, false, out));
    // The search has to succeed before out is read, because the array starts without values.
    ASSERT_TRUE (e.search (pcs, 2, -1, 55, 4, true, out));
    EXPECT_GE (out[0], e.low);
    EXPECT_LE (out[1], e.high + 4);
    EXPECT_EQ (notePcs (out, 2), (1 << 8) | (1 << 9));
    // The notes found must break a rule, which ties the success to the relaxed flag and not to a
    // placement the strict search overlooked.
    EXPECT_FALSE (strictRulesHold (out, 2, -1, 55));
}
