/*
 * Checks how VoicingEngine turns a root, a quality and a sound into notes. make reads a row from
 * the tables, searches for the placement that costs least against the remembered chord, and stores
 * the result as the memory for the next call. The order of calls therefore matters: tests that
 * need a fixed start build a new engine or write prevNotes and lastBass by hand, while others keep
 * one engine to see the voice leading. Further tests cover the register windows, the bass line,
 * the tables themselves and the absence of allocation.
 */
#include "engine/harmony/ChordTables.h"
#include "engine/voicing/VoicingEngine.h"
#include "engine/voicing/VoicingFixups.h"
#include "engine/voicing/VoicingTables.h"
#include "tests/core/VoicingTestSupport.h"
#include "tests/support/AllocationGuard.h"

#include <gtest/gtest.h>

using namespace tolvane;
using zevo::test::mod12;
using zevo::test::notePcs;
using zevo::test::rowPcs;
using zevo::test::show;

namespace
{
// Bass mode 0 plays no bass, 1 a single one, 2 adds its upper octave and 3 plays just the upper
// octave, as the bass tests below show.
Params sound (int style, int bassMode = 1, bool open = false)
{
    Params p;
    p.style = style;
    p.bassMode = bassMode;
    p.open = open;
    return p;
}

// False for the open search as well as for the relaxed one, so it is of use only where open
// voicing is off.
bool isStrict (VoicingSearch s)
{
    return s == VoicingSearch::shape || s == VoicingSearch::rootless || s == VoicingSearch::close
           || s == VoicingSearch::closeHigh;
}
} // namespace

// Rock's rows are triads of the quality's own colour (minor, sus4, diminished), and the
// close search inverts them to lead from the chord before: the tables hold over a
// "root-position 0 4 7 for every quality" reading.
TEST (VoicingEngine, RockPlaysItsRowsTriadsInTheInversionNearestTheLastChord)
{
    // One engine serves the whole loop on purpose: with a new one for each chord, nothing would
    // lead from the chord before.
    VoicingEngine e;
    bool sawInversion = false;
    for (int q = 0; q < kExtendedQualities; ++q)
        for (int root = 0; root < 12; ++root)
        {
            const Voicing v = e.make (root, q, sound (7));
            ASSERT_EQ (v.count, 3) << q;
            // Pitch classes are compared as a set, so an inversion passes; sawInversion then
            // proves that at least one occurred.
            EXPECT_EQ (notePcs (v.notes, 3), rowPcs (kRock[q], root)) << q << " " << root << " " << show (v);
            sawInversion = sawInversion || mod12 (v.notes[0]) != root;
        }
    EXPECT_EQ (rowPcs (kRock[1], 0), rowPcs ({ 3, { 0, 3, 7, 0 }, false }, 0)) << "m9 plays a minor triad";
    EXPECT_EQ (rowPcs (kRock[3], 0), rowPcs ({ 3, { 0, 5, 7, 0 }, false }, 0)) << "13sus plays sus4";
    EXPECT_EQ (rowPcs (kRock[4], 0), rowPcs ({ 3, { 0, 3, 6, 0 }, false }, 0)) << "m7b5 plays diminished";
    EXPECT_TRUE (sawInversion);
}

TEST (VoicingEngine, AFiveChordHasTwoNotesInEverySound)
{
    for (int s = 0; s < kNumSounds; ++s)
        for (int reg = 0; reg < 3; ++reg)
        {
            VoicingEngine e;
            e.setRegister (reg);
            // Both the open voicing and the second bass are asked for, yet two notes cannot be
            // split between hands. Root 9 and its fifth, 16 mod 12 = 4, are the two pitch classes
            // expected.
            const Voicing v = e.make (9, 22, sound (s, 2, true));
            EXPECT_EQ (v.count, 2) << s;
            EXPECT_EQ (notePcs (v.notes, 2), (1 << 9) | (1 << 4)) << s << " " << show (v);
            EXPECT_FALSE (v.twoHands);
        }
}

TEST (VoicingEngine, NeoSoulPlaysTheFourthsShapeUnlessARootlessVoicingIsMoreThan80Cheaper)
{
    const int shapeNotes[4] = { 52, 57, 62, 67 }; // C maj9 as 4 9 14 19, the one placement in the mid window
    struct Case
    {
        int prev[4];
        VoicingSearch expected;
    } cases[] = {
        { { 52, 57, 62, 67 }, VoicingSearch::shape },    // led from the shape itself
        { { 58, 63, 68, 73 }, VoicingSearch::shape },    // higher: the rootless one is 67 cheaper
        { { 59, 64, 69, 74 }, VoicingSearch::rootless }, // a semitone more: 83 cheaper
        { { 63, 67, 70, 72 }, VoicingSearch::rootless }, // a fresh voicer sits far above it
    };
    for (const auto& c : cases)
    {
        VoicingEngine e;
        for (int i = 0; i < 4; ++i)
            e.prevNotes[i] = c.prev[i];
        // Copied before make, which overwrites the memory. Both costs must be measured against the
        // chord that the choice was made from.
        const VoicingEngine before = e;
        VoicingSearch won;
        const Voicing v = e.make (0, 0, sound (3), &won);
        ASSERT_EQ (won, c.expected) << show (v);
        ASSERT_EQ (v.count, 4);

        int alt[4] = { 2, 4, 7, 11 }; // the rootless maj9 of C
        int altNotes[4], altCost = 0;
        ASSERT_TRUE (before.search (alt, 4, v.bass, v.bass2, 0, false, altNotes, &altCost));
        // Led from 58 63 68 73, the shape costs 5 + 4 * 24 = 101 and the rootless 62 64 67 71
        // costs 2 + 4 * 8 = 34, a margin of 67. A semitone higher the shape costs 117 and the
        // other still 34, so 83 passes the limit of 80.
        const int margin = before.cost (shapeNotes, 4) - altCost;
        if (c.expected == VoicingSearch::shape)
        {
            EXPECT_LE (margin, 80);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ (v.notes[i], shapeNotes[i]);
        }
        else
        {
            EXPECT_GT (margin, 80);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ (v.notes[i], altNotes[i]);
        }
    }
}

TEST (VoicingEngine, OpenVoicingPutsAThirdOrSeventhInTheLeftHandWellAboveTheBass)
{
    for (int reg = 0; reg < 3; ++reg)
        for (int q = 0; q < kExtendedQualities; ++q)
            for (int root = 0; root < 12; ++root)
            {
                VoicingEngine e;
                e.setRegister (reg);
                VoicingSearch won;
                const Voicing v = e.make (root, q, sound (1, 1, true), &won);
                SCOPED_TRACE (show (v));
                ASSERT_EQ (won, VoicingSearch::open) << reg << " " << q << " " << root;
                ASSERT_TRUE (v.twoHands);
                // The lowest note must be a third (3 or 4) or a seventh (10 or 11) above the root.
                const int iv = mod12 (v.notes[0] - root);
                EXPECT_TRUE (iv == 3 || iv == 4 || iv == 10 || iv == 11);
                // The left-hand note keeps at least a fifth above the bass, and the next note at
                // least a fourth above that, which avoids mud low down and keeps the hands apart.
                EXPECT_GE (v.notes[0] - v.bass, 7);
                EXPECT_GE (v.notes[1] - v.notes[0], 5);
                EXPECT_EQ (notePcs (v.notes, 4), rowPcs (kRootless[q], root));
            }
}

TEST (VoicingEngine, ThreeNoteRowsAndShapesAreNeverOpen)
{
    for (int s : { 3, 4, 7 })
        for (int q = 0; q < kExtendedQualities; ++q)
        {
            // An ordinary row of four notes can be opened, so it is left out; three-note rows and
            // fixed shapes must stay closed even when open is asked for.
            const VoicingRow& row = voicingRow (q, s);
            if (row.count == 4 && ! row.shape)
                continue; // Neo-soul's m7b5 is an ordinary row
            VoicingEngine e;
            const Voicing v = e.make (4, q, sound (s, 2, true));
            EXPECT_FALSE (v.twoHands) << s << " " << q;
            EXPECT_EQ (v.bass2, v.bass + 12) << "the second bass stays when the voicing is closed";
        }
}

TEST (VoicingEngine, OpenVoicingDropsTheSecondBass)
{
    VoicingEngine e;
    const Voicing v = e.make (2, 1, sound (0, 2, true));
    EXPECT_TRUE (v.twoHands);
    EXPECT_GE (v.bass, 0);
    // Mode 2 asked for both octaves, but -1 shows that the upper one gives way to the left-hand
    // note.
    EXPECT_EQ (v.bass2, -1);
}

TEST (VoicingEngine, BothOctavesCloseKeepsTheUpperNotesOffTheUpperBass)
{
    for (int reg = 0; reg < 3; ++reg)
        for (int s = 0; s < kNumSounds; ++s)
            for (int q = 0; q < kNumQualities; ++q)
                for (int root = 0; root < 12; ++root)
                {
                    VoicingEngine e;
                    e.setRegister (reg);
                    VoicingSearch won;
                    const Voicing v = e.make (root, q, sound (s, 2), &won);
                    ASSERT_EQ (v.bass2, v.bass + 12);
                    ASSERT_TRUE (isStrict (won)) << "no chord needs the relaxed search from a fresh start";
                    for (int i = 0; i < v.count; ++i)
                    {
                        // Ruled out are a semitone, a whole tone and a semitone plus an octave
                        // above the upper bass, which would clash with it. Unison and notes below
                        // it are allowed.
                        const int d = v.notes[i] - v.bass2;
                        EXPECT_TRUE (d != 1 && d != 2 && d != 13) << reg << " " << s << " " << q << " " << show (v);
                    }
                }
}

TEST (VoicingEngine, ARegisterChangeMovesTheMemorySoTheShapeCarriesOver)
{
    VoicingEngine e;
    // Each register step moves the window and its centre by 4 and the bass band by 6. From Low to
    // High that is 52 to 60, 60 to 68 and 28 to 40.
    e.setRegister (0);
    EXPECT_EQ (e.low, 52);
    EXPECT_EQ (e.high, 69);
    EXPECT_EQ (e.centre, 60);
    EXPECT_EQ (e.bassLow, 28);
    const Voicing low = e.make (0, 0, sound (1, 0));

    e.setRegister (2);
    EXPECT_EQ (e.registerIndex, 2);
    EXPECT_EQ (e.low, 60);
    EXPECT_EQ (e.high, 77);
    EXPECT_EQ (e.centre, 68);
    EXPECT_EQ (e.bassLow, 40);
    // The remembered notes move with the centre, here by 8. Left in place, they would pull the
    // next chord back towards the old register.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (e.prevNotes[i], low.notes[i] + 8);

    // The same chord a minor sixth up comes out as the old shape moved up.
    const Voicing high = e.make (8, 0, sound (1, 0));
    ASSERT_EQ (high.count, low.count);
    for (int i = 0; i < high.count; ++i)
        EXPECT_EQ (high.notes[i], low.notes[i] + 8) << show (low) << " -> " << show (high);

    // Setting the register it already has must not shift the memory again.
    e.setRegister (7); // clamped to High: nothing moves
    EXPECT_EQ (e.registerIndex, 2);
    EXPECT_EQ (e.prevNotes[0], high.notes[0]);
}

TEST (VoicingEngine, ABassLeapOfTenOrMoreGoesTheOtherWayWhenTheBandAllows)
{
    // The bass first lands on the lowest fitting note from the band's start, then moves an octave
    // if it leapt ten or more. From 35, A lands on 45, a leap of 10, and drops to 33. From 47, C
    // lands on 36, a leap of 11, but 48 is too high, so it stays.
    const struct
    {
        int reg, lastBass, root, mode, bass, remembered;
    } cases[] = {
        { 1, -1, 0, 1, 36, 36 },  // no last bass: C in the mid band (from 34)
        { 1, 35, 9, 1, 33, 33 },  // A a tenth up from B goes down to the band's edge
        { 1, 36, 9, 1, 45, 45 },  // a ninth is no leap
        { 1, 44, 10, 1, 46, 46 }, // Bb ten below goes up
        { 1, 43, 10, 1, 34, 34 }, // nine below stays
        { 1, 47, 0, 1, 36, 36 },  // C above B would leave the band
        { 1, 26, 0, 1, 36, 36 },  // C below the band's edge would leave it too
        { 1, 45, 11, 1, 47, 47 }, // B at the band's top
        { 0, 38, 4, 1, 40, 40 },  // low band: E goes up to the octave
        { 1, 35, 9, 3, 45, 33 },  // High plays the octave above what it remembers
        { 2, -1, 4, 2, 40, 40 },  // the high register's band starts at 40
    };
    for (const auto& c : cases)
    {
        VoicingEngine e;
        e.setRegister (c.reg);
        e.lastBass = c.lastBass;
        const Voicing v = e.make (c.root, 11, sound (6, c.mode));
        EXPECT_EQ (v.bass, c.bass) << c.lastBass << " -> " << c.root;
        // In mode 3 the memory keeps the lower octave, 33 for a played 45; otherwise the added
        // octave would count as a leap at the next chord.
        EXPECT_EQ (e.lastBass, c.remembered);
        EXPECT_EQ (v.bass2, c.mode == 2 ? v.bass + 12 : -1);
    }

    VoicingEngine off;
    off.lastBass = 40;
    const Voicing none = off.make (3, 1, sound (0, 0));
    EXPECT_EQ (none.bass, -1);
    EXPECT_EQ (none.bass2, -1);
    EXPECT_EQ (off.lastBass, 40) << "without a bass the last one is kept";
}

TEST (VoicingEngine, TheSoundsLiftRaisesTheWindowForOneChordOnly)
{
    for (int s = 0; s < kNumSounds; ++s)
    {
        VoicingEngine e;
        VoicingSearch won;
        // No bass is asked for, so the window alone limits where the notes go.
        const Voicing v = e.make (5, 18, sound (s, 0), &won);
        ASSERT_EQ (won, VoicingSearch::close) << s;
        EXPECT_GE (v.notes[0], 56 + kStyleLift[s]) << s << " " << show (v);
        EXPECT_LE (v.notes[v.count - 1], 73 + kStyleLift[s]) << s << " " << show (v);
        // The lift must not remain in the members, or it would add up from chord to chord.
        EXPECT_EQ (e.low, 56);
        EXPECT_EQ (e.high, 73);
        EXPECT_EQ (e.centre, 64);
    }
}

TEST (VoicingEngine, RowsFollowTheSoundAndUnknownSoundsPlayRootless)
{
    // The addresses are compared, so the row must be the table's own entry and not an equal one
    // elsewhere.
    EXPECT_EQ (&voicingRow (0, 3), &kFourths[0]);
    EXPECT_EQ (&voicingRow (2, 9), &kJazzFunk[2]);
    // Literal rows start at quality 11, so 18 reads index 7. Sounds 6 and 8 take the bright table
    // and 7 the plain one.
    EXPECT_EQ (&voicingRow (18, 6), &kLiteralBright[7]);
    EXPECT_EQ (&voicingRow (18, 8), &kLiteralBright[7]);
    EXPECT_EQ (&voicingRow (18, 7), &kLiteral[7]);
    EXPECT_EQ (&voicingRow (5, 10), &kRootless[5]);
    EXPECT_EQ (&voicingRow (5, -1), &kRootless[5]);
    // Qualities out of range go to the nearest end: -3 reads the first row, and 40 the last
    // literal row, 12.
    EXPECT_EQ (&voicingRow (-3, 2), &kSoul[0]);
    EXPECT_EQ (&voicingRow (40, 2), &kLiteral[12]);

    // Unknown sounds take the nearest sound's lift.
    VoicingEngine e;
    const Voicing v = e.make (0, 40, sound (12, 0));
    EXPECT_EQ (v.quality, 40) << "the quality is reported as passed";
    EXPECT_EQ (notePcs (v.notes, v.count), rowPcs (kLiteral[12], 0));
    EXPECT_LE (v.notes[v.count - 1], 73 + kStyleLift[9]);
}

TEST (VoicingEngine, MakeReportsTheChordAsPassedAndRemembersItsNotes)
{
    VoicingEngine e;
    // The root is wrapped into 0 to 11, also from below: -3 becomes 9. A plain % would keep it
    // negative.
    const Voicing v = e.make (-3, 1, sound (0));
    EXPECT_EQ (v.root, 9);
    EXPECT_EQ (v.quality, 1);
    EXPECT_STREQ (v.label, "");
    EXPECT_EQ (v.partOctave, 0);
    EXPECT_EQ (e.prevCount, v.count);
    for (int i = 0; i < v.count; ++i)
        EXPECT_EQ (e.prevNotes[i], v.notes[i]);

    const Voicing far = e.make (27, 1, sound (0)); // 27 is D#
    EXPECT_EQ (far.root, 3);
}

TEST (VoicingEngine, TheCostWeighsMovementFourTimesTheDistanceFromTheCentre)
{
    VoicingEngine e; // centre 64
    const int prev[4] = { 60, 64, 67, 71 };
    for (int i = 0; i < 4; ++i)
        e.prevNotes[i] = prev[i];
    const int four[4] = { 62, 65, 69, 72 };
    // The mean 67 lies 3 from the centre, and the voices move 2 + 1 + 2 + 1 = 6, which gives 3 +
    // 24 = 27.
    EXPECT_EQ (e.cost (four, 4), 3 + 4 * 6) << "each voice against its own";
    const int three[3] = { 60, 64, 67 };
    // The sum 191 divided by 3 truncates to 63, 1 from the centre. The outer voices move 0 + 4,
    // doubled to 8 to weigh like four voices, so the cost is 1 + 32 = 33.
    EXPECT_EQ (e.cost (three, 3), 1 + 4 * 8) << "another count: twice the outer voices' movement";
    e.prevCount = 0;
    EXPECT_EQ (e.cost (three, 3), 1) << "no memory: only the centre counts";
}

TEST (VoicingEngine, TheChordBeforeChoosesTheInversion)
{
    // From 62 67 71 the next inversion up, 64 67 72, passes the top at 71, so 60 64 67 wins. From
    // 50 55 60 the nearest, 52 55 60, lies under the bottom at 54, so 55 60 64 is taken.
    const struct
    {
        int prev[3];
        int expected[3];
    } cases[] = { { { 55, 60, 64 }, { 55, 60, 64 } }, { { 60, 64, 67 }, { 60, 64, 67 } }, { { 62, 67, 71 }, { 60, 64, 67 } },
                  { { 50, 55, 60 }, { 55, 60, 64 } } };
    for (const auto& c : cases)
    {
        VoicingEngine e;
        for (int i = 0; i < 3; ++i)
            e.prevNotes[i] = c.prev[i];
        e.prevCount = 3;
        const Voicing v = e.make (0, 11, sound (7, 0)); // Rock's window: 54..71
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ (v.notes[i], c.expected[i]) << c.prev[0] << " " << show (v);
    }
}

TEST (VoicingEngine, SearchesReportNothingFoundAndTheCostTheyFound)
{
    VoicingEngine e;
    const VoicingEngine before = e;
    // The value -7 is no note, so a failed search that wrote to out would show.
    int out[4] = { -7, -7, -7, -7 };
    int cost = 0;
    const int fifth[2] = { 0, 7 };
    // The -17 brings the top from 73 down to 56, the bottom of the window, where two notes cannot
    // fit.
    EXPECT_FALSE (e.search (fifth, 2, -1, -1, -17, false, out, &cost)) << "no room under a lowered top";
    EXPECT_EQ (cost, VoicingEngine::kNoCost);
    EXPECT_EQ (out[0], -7);

    const int triad[3] = { 0, 4, 7 };
    ASSERT_TRUE (e.search (triad, 3, -1, -1, 0, false, out, &cost));
    EXPECT_EQ (cost, e.cost (out, 3));
    // Counts of 0 and 5 are refused, as a voicing here has one to four notes.
    EXPECT_FALSE (e.search (triad, 0, -1, -1, 0, false, out, &cost));
    EXPECT_FALSE (e.search (triad, 5, -1, -1, 0, false, out, &cost));

    const int m9[4] = { 2, 5, 9, 0 };
    EXPECT_FALSE (e.searchOpen (m9, 2, 30, -1, out, 0, 0)) << "no left hand within reach of the bass";
    EXPECT_TRUE (e.searchOpen (m9, 2, 38, -1, out, 0, 16));

    // Neither search touches the voicer.
    EXPECT_EQ (e.prevCount, before.prevCount);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (e.prevNotes[i], before.prevNotes[i]);
}

TEST (VoicingEngine, ResetStartsFromTheRegistersRestingShape)
{
    VoicingEngine e;
    e.setRegister (2);
    e.make (3, 5, sound (4));
    e.reset();
    // The mid register rests from 63 upwards; High lies 4 higher, so it starts at 67. A reset
    // keeps the register but forgets the chord and the last bass.
    const int fresh[4] = { 67, 71, 74, 76 };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (e.prevNotes[i], fresh[i]);
    EXPECT_EQ (e.prevCount, 4);
    EXPECT_EQ (e.lastBass, -1);

    const VoicingEngine built;
    EXPECT_EQ (built.registerIndex, 1);
    EXPECT_EQ (built.prevNotes[0], 63) << "a new voicer starts fresh in the mid register";
}

TEST (VoicingEngine, SoloColoursFollowTheTable)
{
    // The last two columns are the results for the settings 1 and 2. Quality 11, for example,
    // becomes 0 and then 9, while values without an entry, such as 23, -1 and 24, come back
    // unchanged.
    const struct
    {
        int quality, extended, full;
    } cases[] = {
        { 0, 9, 9 }, { 18, 9, 9 }, { 1, 2, 2 }, { 19, 2, 2 }, { 6, 7, 7 }, { 8, 8, 2 }, { 10, 10, 5 },
        { 11, 0, 9 }, { 13, 0, 9 }, { 15, 0, 9 }, { 17, 0, 9 }, { 22, 0, 9 }, { 12, 1, 2 }, { 16, 1, 2 },
        { 14, 3, 3 }, { 20, 6, 7 }, { 21, 4, 4 }, { 2, 2, 2 }, { 3, 3, 3 }, { 4, 4, 4 }, { 5, 5, 5 },
        { 7, 7, 7 }, { 9, 9, 9 }, { 23, 23, 23 }, { -1, -1, -1 }, { 24, 24, 24 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (soloColourQuality (c.quality, 1), c.extended) << c.quality;
        EXPECT_EQ (soloColourQuality (c.quality, 2), c.full) << c.quality;
    }
}

TEST (VoicingEngine, TablesAreWellFormed)
{
    // Shapes are listed low to high (placed as they stand); no row repeats a pitch class.
    auto check = [] (const VoicingRow& row, const char* table, int q) {
        EXPECT_GE (row.count, 2) << table << q;
        EXPECT_LE (row.count, 4) << table << q;
        // Fewer bits than notes would mean that two intervals share a pitch class, such as 2 and
        // 14.
        EXPECT_EQ (__builtin_popcount (rowPcs (row, 0)), row.count) << table << q;
        for (int i = 1; i < row.count; ++i)
            EXPECT_LT (row.intervals[i - 1], row.intervals[i]) << table << q;
    };
    const struct
    {
        const VoicingRow* rows;
        const char* name;
    } tables[] = { { kRootless, "rootless" }, { kSoul, "soul" }, { kFourths, "fourths" }, { kGrips, "grips" },
                   { kDisco, "disco" }, { kPop, "pop" }, { kRock, "rock" }, { kWestCoast, "west coast" },
                   { kJazzFunk, "jazz-funk" } };
    for (const auto& t : tables)
        for (int q = 0; q < kExtendedQualities; ++q)
            check (t.rows[q], t.name, q);
    // The literal tables have a length of their own, so they cannot share the loop above.
    for (int q = 0; q < kLiteralQualities; ++q)
    {
        check (kLiteral[q], "literal", q);
        check (kLiteralBright[q], "bright", q);
    }
    // The open voicing and the rootless alternative to a shape both rely on four notes.
    for (int q = 0; q < kExtendedQualities; ++q)
        EXPECT_EQ (kRootless[q].count, 4) << "the rootless alternative has four notes";
}

TEST (VoicingEngine, MakingAndFixingVoicingsNeverAllocates)
{
    VoicingEngine e;
    Params p;
    int climbBase[4];
    long long sum = 0;
    // Declared outside the guarded block, so the checks, which may allocate themselves, run after
    // the guard is gone.
    zevo::test::AllocationCounts counts;
    {
        zevo::test::AllocationGuard guard;
        for (int s = 0; s < kNumSounds; ++s)
            for (int q = 0; q < kNumQualities; ++q)
                for (int mode = 0; mode < 4; ++mode)
                {
                    p.style = s;
                    p.bassMode = mode;
                    p.open = (q + mode) % 2 == 0;
                    e.setRegister ((q + s) % 3);
                    // The root runs far past 11 and is wrapped by make. The engine is kept through
                    // the loops, so chords also follow one another across register changes.
                    Voicing v = e.make (q * 7, q, p);
                    applySlashBass (v, q + 4, e.bassLow);
                    // climbBase starts uninitialised, so this call has to come before
                    // partEntryDrop, which is given the same array.
                    applyWheelClimb (v, mode, p.open, climbBase);
                    chorusArrivalLift (v, 80);
                    partEntryDrop (v, 60, climbBase, e);
                    // Using the notes keeps the work from being discarded as having no effect.
                    sum += v.notes[0] + v.bass;
                }
        counts = guard.counts();
    }
    EXPECT_EQ (counts.total(), 0);
    EXPECT_NE (sum, 0);
}
