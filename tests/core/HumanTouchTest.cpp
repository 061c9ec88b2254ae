/*
 * Checks the functions that turn a plain chord into a played one, then the key routes and the
 * label hand-over. Most tests build a VoiceList with chord(), basses first and the top note last,
 * and pass it through velocity, merging, timing or grace functions that edit or read the list.
 * Randomness comes from a uint32_t state passed by reference or from a ready-made hash, so equal
 * seeds give equal results and a test can see whether a function drew at all. Fixed cases pin the
 * limits, and sweeps over thousands of seeds check the random ranges and shares.
 */
#include "engine/touch/HumanTouch.h"
#include "engine/harmony/KeyRoutes.h"
#include "engine/harmony/LabelBook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace tolvane;

namespace
{
// Puts the basses before the upper notes, with -1 for a bass that is absent. chord (40, -1, { 60,
// 64, 67 }) therefore has the bass at index 0 and the top at 3, while with two basses the top is
// at 4. The tests rely on these indices.
VoiceList chord (int bass, int bass2, std::initializer_list<int> upper)
{
    // Room for four upper notes, so upper must not hold more than that.
    int notes[4] {};
    int n = 0;
    for (int u : upper)
        notes[n++] = u;
    return makeVoiceList (bass, bass2, notes, n);
}

float earliest (const VoiceList& list)
{
    // An empty list returns this start value, far above any time a test expects.
    float t = 1e9f;
    for (int i = 0; i < list.count; ++i)
        t = std::min (t, list.timeMs[i]);
    return t;
}
} // namespace

TEST (HumanTouch, HashAndDrawsFollowTheirReferenceValues)
{
    // The mixer maps 0 to 0, so a zero input stays zero.
    EXPECT_EQ (murmurMix (0u), 0u);
    EXPECT_EQ (murmurMix (1u), 0x514E28B7u);
    // By hand: 1 ^ (1 << 13) is 0x2001, the right shift by 17 adds nothing, and 0x2001 ^ (0x2001
    // << 5) is 0x42021, which is 270369.
    EXPECT_EQ (xorshift32 (1u), 270369u);

    uint32_t rng = 1;
    // A draw steps the state first and then scales the low 16 bits of the new state: 270369 &
    // 0xFFFF is 8225, and 8225 / 65535 is about 0.126. The caller's state must have moved on by
    // that one step.
    EXPECT_FLOAT_EQ (drawUnit (rng), (float) (270369u & 0xFFFF) / 65535.0f);
    EXPECT_EQ (rng, 270369u);

    // Every input moves the hash; the same inputs give the same hash.
    const uint32_t h = ornamentHash (42, 1000, 27342, 40, 3, 0);
    EXPECT_EQ (h, ornamentHash (42, 1000, 27342, 40, 3, 0));
    // From here each line changes one argument, so an argument left out of the hash shows up as
    // its own failure.
    EXPECT_NE (h, ornamentHash (43, 1000, 27342, 40, 3, 0));
    EXPECT_NE (h, ornamentHash (42, 1001, 27342, 40, 3, 0));
    EXPECT_NE (h, ornamentHash (42, 1000, 18991, 40, 3, 0));
    EXPECT_NE (h, ornamentHash (42, 1000, 27342, 41, 3, 0));
    EXPECT_NE (h, ornamentHash (42, 1000, 27342, 40, 4, 0));
    EXPECT_NE (h, ornamentHash (42, 1000, 27342, 40, 3, 1));
}

TEST (HumanTouch, VelocitiesWeightTopInnerAndBass)
{
    struct Case
    {
        // The key velocity is 1 to 127 in normal use; top, inner and bass are percentages of it.
        // The products are rounded by adding 50 before dividing by 100, then kept within 1 to 127.
        int key, top, inner, bass;
        int wantBass, wantInner, wantTop;
    };
    for (const Case c : {
             Case { 100, 150, 100, 100, 100, 100, 127 }, // top capped at 127
             Case { 100, 100, 80, 90, 90, 80, 100 },
             Case { 1, 100, 49, 100, 1, 1, 1 },           // 49 % of 1 is below 50: 1
             Case { 3, 50, 20, 17, 1, 1, 2 },             // (150 + 50) / 100 = 2
             Case { 127, 200, 200, 200, 127, 127, 127 },
             Case { 0, 100, 100, 100, 1, 1, 1 },          // key velocity at least 1
         })
    {
        // Index 0 is the bass, 1 and 2 are inner voices and 3 is the top, which is why the checks
        // below read 0, 1 and 3.
        VoiceList list = chord (40, -1, { 60, 64, 67 });
        applyVelocities (list, c.key, c.top, c.inner, c.bass);
        EXPECT_EQ (list.voice[0].velocity, c.wantBass) << c.key;
        EXPECT_EQ (list.voice[1].velocity, c.wantInner) << c.key;
        EXPECT_EQ (list.voice[3].velocity, c.wantTop) << c.key;
    }

    // One upper note is the top voice.
    VoiceList one = chord (40, 52, { 64 });
    // Both basses take the bass share of 70, and the single upper note takes 120 rather than the
    // inner 50.
    applyVelocities (one, 100, 120, 50, 70);
    EXPECT_EQ (one.voice[0].velocity, 70);
    EXPECT_EQ (one.voice[1].velocity, 70);
    EXPECT_EQ (one.voice[2].velocity, 120);
}

TEST (HumanTouch, FingerBalanceStaysInItsBandsAndLeansOnTheDownbeat)
{
    // Even leaves the list and draws nothing.
    {
        VoiceList list = chord (40, -1, { 60, 64, 67 });
        applyVelocities (list, 100, 100, 100, 100);
        uint32_t rng = 99;
        applyFingerBalance (list, 0, true, rng);
        // An untouched state matters: one extra draw here would shift the random values that later
        // steps take from the same state.
        EXPECT_EQ (rng, 99u);
        EXPECT_EQ (list.voice[0].velocity, 100);
    }

    // Lively: bass = round(100 * factor + c + spread) with |c| <= 6 and |spread| <= 3.
    for (bool downbeat : { true, false })
    {
        // The downbeat band is 104 plus or minus 9, so 95 to 113. Off the downbeat it is 98 plus
        // or minus 9, so 89 to 107.
        const double factor = downbeat ? 1.04 : 0.98;
        double sum = 0;
        int lo = 999, hi = -999;
        const int n = 3000;
        for (uint32_t seed = 1; seed <= (uint32_t) n; ++seed)
        {
            VoiceList list = chord (40, -1, { 60, 64, 67 });
            applyVelocities (list, 100, 100, 100, 100);
            // Multiplying by an odd constant maps different seeds to different states and never
            // gives 0 for a seed of 1 or more. A xorshift state of 0 would stay 0.
            uint32_t rng = seed * 2654435761u;
            applyFingerBalance (list, 2, downbeat, rng);
            const int bass = list.voice[0].velocity;
            lo = std::min (lo, bass);
            hi = std::max (hi, bass);
            sum += bass;
            for (int i = 0; i < list.count; ++i)
            {
                EXPECT_GE (list.voice[i].velocity, 1);
                EXPECT_LE (list.voice[i].velocity, 127);
            }
        }
        // The bass is checked against its own narrow band, while the loop above holds all voices
        // to the MIDI range.
        EXPECT_GE (lo, (int) std::lround (100 * factor - 9));
        EXPECT_LE (hi, (int) std::lround (100 * factor + 9));
        // The mean has to sit near 104 or 98, so the random parts must balance around zero and not
        // merely stay inside the band.
        EXPECT_NEAR (sum / n, 100 * factor, 0.6);
    }

    // A beat slightly before the bar line counts as well as one slightly after it. With the first
    // argument false even a position of exactly 4.0 does not count.
    EXPECT_TRUE (nearDownbeat (true, 4.02));
    EXPECT_TRUE (nearDownbeat (true, 3.98));
    EXPECT_FALSE (nearDownbeat (true, 4.5));
    EXPECT_FALSE (nearDownbeat (false, 4.0));
}

TEST (HumanTouch, SameNotesMergeIntoTheFirstAndKeepTheLouder)
{
    // The order is 52, 64, 60, 64, 67, so the second bass at index 1 and the upper note at index 3
    // are the same pitch.
    VoiceList list = chord (52, 64, { 60, 64, 67 });
    list.voice[1].velocity = 70;
    list.voice[3].velocity = 90;
    mergeSameNotes (list);
    // The later 64 goes and 67 moves down from index 4 to 3. The survivor keeps its place and its
    // bass flag but takes the louder velocity, 90 instead of 70.
    ASSERT_EQ (list.count, 4);
    EXPECT_EQ (list.voice[1].note, 64);
    EXPECT_TRUE (list.bass[1]);
    EXPECT_EQ (list.voice[1].velocity, 90);
    EXPECT_EQ (list.voice[3].note, 67);
}

TEST (HumanTouch, SpreadRollsTheUpperNotesInShrinkingSteps)
{
    TimingChoice spread;
    spread.profile = TimingProfile::spread;
    spread.rollMs = 30.0f;
    uint32_t rng = 7;

    VoiceList withBass = chord (40, -1, { 60, 64, 67, 71 });
    EXPECT_EQ (spreadTimes (withBass, spread, rng), 0.0f);
    // The first upper note follows the bass by the full 30 ms, the next by 30 again, and after
    // that each step is 0.8 of the one before: 24, then 19.2.
    const float want[] { 0.0f, 30.0f, 60.0f, 84.0f, 103.2f };
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR (withBass.timeMs[i], want[i], 1e-3) << i;
    // The roll is fixed arithmetic and draws nothing, so the state is still the seed.
    EXPECT_EQ (rng, 7u);

    VoiceList noBass = chord (-1, -1, { 60, 64, 67 });
    spreadTimes (noBass, spread, rng);
    // Without a bass the lowest upper note starts at 0 and the steps are 30 and 24.
    EXPECT_NEAR (noBass.timeMs[0], 0.0f, 1e-4);
    EXPECT_NEAR (noBass.timeMs[1], 30.0f, 1e-4);
    EXPECT_NEAR (noBass.timeMs[2], 54.0f, 1e-4);

    // The last chord of a song rolls at 45 ms at least, whatever the profile.
    TimingChoice arrival;
    arrival.profile = TimingProfile::tight;
    // 20 ms is below the arrival minimum, so 45 is used: the upper notes land at 45 and 90. The
    // tight profile set above would otherwise choose the times.
    arrival.rollMs = 20.0f;
    arrival.arrivalRoll = true;
    VoiceList last = chord (40, -1, { 60, 64 });
    spreadTimes (last, arrival, rng);
    EXPECT_NEAR (last.timeMs[1], 45.0f, 1e-4);
    EXPECT_NEAR (last.timeMs[2], 90.0f, 1e-4);

    TimingChoice off;
    off.profile = TimingProfile::off;
    VoiceList flat = chord (40, 52, { 60, 64, 67 });
    EXPECT_EQ (spreadTimes (flat, off, rng), 0.0f);
    for (int i = 0; i < flat.count; ++i)
        EXPECT_EQ (flat.timeMs[i], 0.0f);
    // None of the calls in this test, neither the rolls nor the off profile, may consume random
    // numbers.
    EXPECT_EQ (rng, 7u);
}

TEST (HumanTouch, HandProfilesKeepTheirRangesAndNormalise)
{
    struct Case
    {
        int profile;
        // Share of the bass chords whose top voice ends up at time 0.
        double topOnBeatShare; // chords whose top comes first
    };
    for (const Case c : { Case { TimingProfile::tight, 1.0 }, Case { TimingProfile::pianist, 0.75 },
                          Case { TimingProfile::relaxed, 0.75 } })
    {
        TimingChoice choice;
        choice.profile = c.profile;
        int topFirst = 0;
        const int n = 4000;
        for (uint32_t seed = 1; seed <= (uint32_t) n; ++seed)
        {
            // Both shapes are run for each seed because the anchor differs: with a bass it is the
            // bass's own time, without one it can be earlier than all the notes.
            for (bool bass : { true, false })
            {
                VoiceList list = bass ? chord (40, 52, { 60, 64, 67 }) : chord (-1, -1, { 60, 64, 67 });
                applyVelocities (list, 100, 100, 100, 100);
                // Another odd multiplier, so the 4000 seeds give 4000 different states and the
                // same ones on each run.
                uint32_t rng = seed * 2246822519u;
                // The returned anchor belongs to the same time line as the notes and is shifted
                // with them. That is why the minimum below includes it: a chord without a bass may
                // have no note at 0.
                const float b = spreadTimes (list, choice, rng);
                // The earliest of the notes and the anchor is 0.
                EXPECT_NEAR (std::min (earliest (list), b), 0.0f, 1e-5);
                for (int i = 0; i < list.count; ++i)
                    EXPECT_LE (list.timeMs[i], 40.0f);
                if (bass)
                {
                    EXPECT_EQ (b, list.timeMs[0]);
                    // The order of the two basses is left open for the tight profile.
                    if (c.profile != TimingProfile::tight)
                    {
                        EXPECT_GE (list.timeMs[1], list.timeMs[0]); // the second bass follows the bass
                    }
                    // Compares with exactly 0, so it relies on the shift leaving the earliest
                    // voice at 0 with no rounding residue. A top that ties with another voice at 0
                    // is counted too.
                    topFirst += list.timeMs[list.count - 1] == 0.0f ? 1 : 0;
                }
            }
        }
        // Pianist and Relaxed: three chords of four (a leaning top can still come first now and then).
        EXPECT_GE ((double) topFirst / n, c.topOnBeatShare - 0.02) << c.profile;
        EXPECT_LE ((double) topFirst / n, c.topOnBeatShare + 0.06) << c.profile;
    }
}

TEST (HumanTouch, LouderNotesComeEarlier)
{
    for (int profile : { TimingProfile::tight, TimingProfile::pianist, TimingProfile::relaxed })
    {
        VoiceList plain = chord (40, -1, { 60, 64, 67 });
        // Set before the copy, so both lists start out identical.
        const int vel[] { 90, 60, 80, 100 };
        for (int i = 0; i < 4; ++i)
            plain.voice[i].velocity = vel[i];
        VoiceList louder = plain;

        TimingChoice choice;
        choice.profile = profile;
        // Equal seeds give both calls the same random offsets, which then cancel in the
        // difference.
        uint32_t a = 1234, b = 1234;
        spreadTimes (plain, choice, a);
        choice.velTimingMs = 5.0f;
        spreadTimes (louder, choice, b);
        // Velocity timing must not draw, or the two runs would no longer be comparable.
        EXPECT_EQ (a, b);

        // Each note is (100 - its velocity) * 0.5 ms later than it was, up to one common shift.
        const double shift = louder.timeMs[3] - plain.timeMs[3];
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR (louder.timeMs[i] - plain.timeMs[i] - (100 - vel[i]) * 0.5, shift, 1e-3) << profile;
    }
}

TEST (HumanTouch, TheChordNeverStartsOnARestrike)
{
    const double sr = 48000;
    bool before[128] {};
    // Sample time of each note's last end, here far outside the re-strike window for all notes.
    int64_t lastOff[128] {};
    for (auto& t : lastOff)
        t = -1000000;
    const int64_t now = 100000;
    // The window is 10 ms, 480 samples at 48 kHz. The view gets the two arrays themselves, so the
    // entries changed further down take effect without building a new view.
    RestrikeView view { before, lastOff, now, (int64_t) (sr * 0.01 + 0.5), false };

    // The earliest note stopped 5 ms ago: the earliest other upper note takes its place.
    VoiceList list = chord (40, -1, { 60, 64, 67 });
    const float times[] { 5.0f, 0.0f, 8.0f, 3.0f };
    std::copy (times, times + 4, list.timeMs);
    // 240 samples is 5 ms, inside the window.
    lastOff[60] = now - 240;
    applyFirstNoteRule (list, view);
    // The two upper notes swap times: 60 gets the 3 ms of note 67, and 67 gets the 0. The bass at
    // 5 ms and the 64 at 8 ms are not involved in the swap.
    EXPECT_EQ (list.timeMs[1], 3.0f);
    EXPECT_EQ (list.timeMs[3], 0.0f);

    // A note sounding before counts too, unless common tones are held.
    VoiceList held = chord (-1, -1, { 60, 64 });
    held.timeMs[0] = 0.0f;
    held.timeMs[1] = 2.0f;
    // Clears the recent stop, so that the sounding mark alone makes 60 a re-strike.
    lastOff[60] = -1000000;
    before[60] = true;
    applyFirstNoteRule (held, view);
    EXPECT_EQ (held.timeMs[0], 2.0f);
    view.holdCommon = true;
    VoiceList kept = chord (-1, -1, { 60, 64 });
    kept.timeMs[1] = 2.0f;
    applyFirstNoteRule (kept, view);
    EXPECT_EQ (kept.timeMs[0], 0.0f);
    // Back to false so that the still sounding 60 counts as a re-strike again in the last case.
    view.holdCommon = false;

    // Every upper note a re-strike (and a bass never leads): everything 10 ms later.
    VoiceList all = chord (40, -1, { 60, 64 });
    std::fill (std::begin (all.timeMs), std::end (all.timeMs), 0.0f);
    all.timeMs[0] = 4.0f;
    // 60 is still sounding and 64 stopped one sample ago, so there is no upper note to swap with.
    // The bass moves from 4 to 14 along with the rest, which keeps the shape of the chord. At 10
    // ms the 64 starts 481 samples after its end.
    lastOff[64] = now - 1;
    applyFirstNoteRule (all, view);
    EXPECT_EQ (all.timeMs[0], 14.0f);
    EXPECT_EQ (all.timeMs[1], 10.0f);
    EXPECT_EQ (all.timeMs[2], 10.0f);
}

TEST (HumanTouch, GraceChanceFollowsSettingAndVelocity)
{
    struct Case
    {
        // Setting 0 gives no chance at all. Hard playing lowers it, from 40 at velocity 120 to 32
        // at 127 with setting 3, and a velocity of 200 gives the same as 127.
        int grace, velocity, want;
    };
    for (const Case c : { Case { 0, 100, 0 }, Case { 1, 99, 18 }, Case { 1, 100, 18 }, Case { 2, 64, 35 },
                          Case { 3, 127, 32 }, Case { 3, 120, 40 }, Case { 3, 200, 32 }, Case { 7, 80, 65 } })
        EXPECT_EQ (graceChance (c.grace, c.velocity), c.want) << c.grace << " " << c.velocity;
}

namespace
{
// A hash that passes the chance and picks running weight r out of total.
uint32_t hashFor (int r, int total, int jitter = 0)
{
    // Needs r below total and jitter from 0 to 100, otherwise no value can match.
    for (uint32_t h = 0;; ++h)
    {
        // The jitter sits above the low 16 bits that h counts through, so for h below 65536 the
        // shift by 16 returns it unchanged.
        const uint32_t x = h | ((uint32_t) jitter << 16);
        // The remainder of 0 passes any chance above 0. For r = 2 and total = 7 the result is 600:
        // a multiple of 100, and 600 >> 8 is 2.
        if (x % 100u == 0 && (int) ((x >> 8) % (uint32_t) total) == r && (int) ((x >> 16) % 101u) == jitter)
            return x;
    }
}
} // namespace

TEST (HumanTouch, GraceCandidatesAreWeightedBlackKeysBesideChordTones)
{
    // C E G over a C bass: 61 (above C, 2), 63 (below E, a third: 8), 66 (below G,
    // the top: 5), 68 (above G, 2). The bass gives none.
    const VoiceList c = chord (48, -1, { 60, 64, 67 });
    bool previous[128] {};
    bool sounding[128] {};
    // In order: hash, chance, root, the chord before, the sounding notes, profile, lead in ms and
    // overlap in ms. The two arrays are passed as they are, so later changes to them reach this
    // input.
    GraceInput in { 0, 100, 0, previous, sounding, TimingProfile::pianist, 65.0f, 10.0f };

    struct Pick
    {
        int r, note, main;
    };
    // The weights add up to 17 and are laid end to end: 0 to 1 is 61, 2 to 9 is 63, 10 to 14 is
    // 66, 15 to 16 is 68. The picks probe both ends of each stretch.
    for (const Pick p : { Pick { 0, 61, 1 }, Pick { 1, 61, 1 }, Pick { 2, 63, 2 }, Pick { 9, 63, 2 },
                          Pick { 10, 66, 3 }, Pick { 14, 66, 3 }, Pick { 15, 68, 3 }, Pick { 16, 68, 3 } })
    {
        in.hash = hashFor (p.r, 17);
        const GraceNote g = chooseGrace (c, in);
        ASSERT_TRUE (g.chosen) << p.r;
        EXPECT_EQ (g.note, p.note) << p.r;
        EXPECT_EQ (g.mainIndex, p.main) << p.r;
    }

    // A tone of the chord before gives none; a sounding neighbour is no candidate.
    previous[64] = true;
    sounding[68] = true;
    // Losing 63 (weight 8) and 68 (weight 2) leaves 7, so 61 holds 0 to 1 and 66 now begins at 2.
    in.hash = hashFor (0, 7);
    EXPECT_EQ (chooseGrace (c, in).note, 61);
    in.hash = hashFor (2, 7);
    EXPECT_EQ (chooseGrace (c, in).note, 66);

    // A black chord tone gives none.
    const VoiceList eb = chord (-1, -1, { 63, 67, 70 }); // Eb G Bb, root 3
    bool none[128] {};
    GraceInput ebIn { 0, 100, 3, none, none, TimingProfile::pianist, 65.0f, 10.0f };
    // 67 (d = 4): below 66 (8), above 68 (1). 70 is black.
    ebIn.hash = hashFor (8, 9);
    EXPECT_EQ (chooseGrace (eb, ebIn).note, 68);

    // Outside the chance nothing is chosen.
    in.hash = 150; // 150 % 100 = 50
    // The remainder must be strictly below the chance: 50 fails against 50 and passes against 51.
    in.chance = 50;
    EXPECT_FALSE (chooseGrace (c, in).chosen);
    in.chance = 51;
    EXPECT_TRUE (chooseGrace (c, in).chosen);
}

TEST (HumanTouch, GraceTimingFollowsSpeedOverlapAndProfile)
{
    const VoiceList c = chord (-1, -1, { 60, 64, 67 });
    bool none[128] {};
    struct Case
    {
        // The jitter scales the lead from 0.85 at 0 to 1.15 at 100, so 65 ms becomes 55.25 or
        // 74.75. The lead is first kept within 5 to 120 ms and the overlap within 0 to 40 ms. In
        // these cases the overlap shrinks in the same ratio as the gap: 10 becomes 8.5 under
        // tight.
        int profile, jitter;
        float graceMs, overlapMs;
        double gap, overlap;
    };
    for (const Case k : {
             Case { TimingProfile::pianist, 0, 65, 10, 55.25, 10.0 },
             Case { TimingProfile::pianist, 100, 65, 10, 74.75, 10.0 },          // jit 1.15
             Case { TimingProfile::tight, 0, 65, 10, 0.85 * 55.25, 8.5 },
             Case { TimingProfile::off, 0, 20, 10, 17.0, 10.0 },                 // min(30, lead) wins
             Case { TimingProfile::off, 0, 200, 100, 0.7 * 102.0, 28.0 },        // G 120, O 40
             Case { TimingProfile::spread, 0, 1, -5, 4.25, 0.0 },                // G 5, O 0
         })
    {
        GraceInput in { hashFor (0, 17, k.jitter), 100, 0, none, none, k.profile, k.graceMs, k.overlapMs };
        const GraceNote g = chooseGrace (c, in);
        ASSERT_TRUE (g.chosen);
        EXPECT_NEAR (g.gapMs, k.gap, 1e-3) << k.profile << " " << k.graceMs;
        EXPECT_NEAR (g.overlapMs, k.overlap, 1e-3) << k.profile << " " << k.graceMs;
    }

    VoiceList loud = c;
    // The grace note takes 65 percent of its main note's velocity, so 100 gives 65. A main note at
    // 1 still gives 1, because a MIDI note-on with velocity 0 means note-off.
    loud.voice[0].velocity = 100;
    loud.voice[1].velocity = 1;
    GraceInput in { hashFor (0, 17), 100, 0, none, none, 2, 65, 10 };
    EXPECT_EQ (chooseGrace (loud, in).velocity, 65);
    in.hash = hashFor (2, 17);
    EXPECT_EQ (chooseGrace (loud, in).velocity, 1);
}

TEST (HumanTouch, BassRingsOnOnlyUnderTheSameBassInTheSameBar)
{
    BassRingInput base;
    base.bassRingBeats = 1.0f;
    base.now = 48000;
    // The limit cases below put 1.25 beats at 30000 samples, so a beat is 24000 samples and this
    // chord lies one beat back, inside the limit.
    base.lastChordTime = 48000 - 24000; // half a beat at 120 bpm
    base.tempoKnown = true;
    // Beat 5 lies in bar 1, which spans beats 4 to 8, so it matches the bar of the ringing bass.
    base.keyBeat = 5.0;
    base.bassBar = 1;
    base.newBass = 40;
    base.bassNote = 40;
    base.bassSounding = true;
    EXPECT_TRUE (bassRingsOn (base));

    // Works on a fresh copy each time, so a false answer comes from the change just made and not
    // from an earlier one.
    auto with = [&] (auto change)
    {
        BassRingInput in = base;
        change (in);
        return bassRingsOn (in);
    };
    EXPECT_FALSE (with ([] (auto& in) { in.bassRingBeats = 0; }));
    EXPECT_FALSE (with ([] (auto& in) { in.lastChordTime = -1; }));
    EXPECT_FALSE (with ([] (auto& in) { in.lastChordTime = in.now - 30001; })); // over 1.25 beats
    EXPECT_TRUE (with ([] (auto& in) { in.lastChordTime = in.now - 30000; }));
    EXPECT_FALSE (with ([] (auto& in) { in.keyBeat = 7.9; }));                 // the next bar
    // With no known tempo the bar comparison is skipped and the same position is accepted.
    EXPECT_TRUE (with ([] (auto& in) { in.keyBeat = 7.9; in.tempoKnown = false; }));
    EXPECT_FALSE (with ([] (auto& in) { in.newBass = 41; }));
    // Equal values are not enough: -1 stands for no bass and must not match itself.
    EXPECT_FALSE (with ([] (auto& in) { in.newBass = -1; in.bassNote = -1; }));
    EXPECT_FALSE (with ([] (auto& in) { in.arpOn = true; }));
    EXPECT_FALSE (with ([] (auto& in) { in.bassSounding = false; }));
}

TEST (HumanTouch, BassRingEndsOnTheNextRingBoundary)
{
    // Beats per sample, so one beat is 24000 samples.
    const double bps = 2.0 / 48000.0; // 120 bpm
    struct Case
    {
        float ring;
        // A boundary just ahead is skipped in favour of the next one, or the bass would be cut
        // almost at once. At 2.9 with a ring of 1 the end is 4.0, not 3.0, hence 1.1 beats. Beat
        // 3.9 already counts as bar 1.
        double beat;
        double wantBeats;
        int wantBar;
    };
    for (const Case c : { Case { 1.0f, 2.5, 0.5, 0 }, Case { 1.0f, 2.9, 1.1, 0 }, Case { 1.0f, 3.0, 1.0, 0 },
                          Case { 4.0f, 3.9, 4.1, 1 }, Case { 0.5f, 0.0, 0.5, 0 }, Case { 0.5f, 0.42, 0.58, 0 },
                          Case { 2.0f, 5.0, 1.0, 1 } })
    {
        const BassRingEnd end = bassRingEnd (c.ring, 1000, true, c.beat, bps, 500.0, 48000.0);
        EXPECT_NEAR ((double) end.offAt, 1000 + c.wantBeats * 24000.0, 1.0) << c.ring << " " << c.beat;
        EXPECT_EQ (end.bar, c.wantBar) << c.beat;
    }
    // Without a song position the length is counted from now: 2 beats of 400 ms at 48 kHz are
    // 38400 samples, and the bar is 0.
    const BassRingEnd free = bassRingEnd (2.0f, 1000, false, 3.3, 0.0, 400.0, 48000.0);
    EXPECT_EQ (free.offAt, 1000 + 38400);
    EXPECT_EQ (free.bar, 0);
    // A ring of 0 has no end time, reported as -1.
    EXPECT_EQ (bassRingEnd (0.0f, 1000, true, 1.0, bps, 500.0, 48000.0).offAt, -1);
}

TEST (KeyRoutes, EveryRouteLandsInItsKey)
{
    const KeyInForce home { 0, false };
    struct Case
    {
        // The pitch class of the key pressed chooses the route. 0 returns home from anywhere. 1 to
        // 8 add that many semitones and keep the mode, wrapping at 12: 11 + 1 is 0. 9 goes to the
        // relative key, 0 major to 9 minor and back. 10 and 11 keep the tonic and change to minor
        // or major.
        int pc;
        KeyInForce from, want;
    };
    for (const Case c : {
             Case { 0, { 5, true }, { 0, false } },
             Case { 1, { 11, false }, { 0, false } },
             Case { 5, { 0, false }, { 5, false } },
             Case { 6, { 0, true }, { 11, true } },
             Case { 8, { 2, false }, { 10, false } },
             Case { 9, { 0, false }, { 9, true } },
             Case { 9, { 9, true }, { 0, false } },
             Case { 9, { 1, false }, { 10, true } },
             Case { 10, { 4, false }, { 4, true } },
             Case { 11, { 4, true }, { 4, false } },
         })
    {
        const KeyInForce got = followRoute (c.pc, c.from, home);
        EXPECT_EQ (got.key, c.want.key) << c.pc;
        EXPECT_EQ (got.minor, c.want.minor) << c.pc;
    }
    EXPECT_STREQ (kRoutes[4].name, "shared note, up a major 3rd");
}

TEST (LabelBook, StaticLabelsArePublishedAsThemselvesAndMadeOnesByValue)
{
    LabelBook book;
    PublishedState w;
    char out[PublishedLabel::kLength];

    // A static text: the word points at it.
    static const char ii7[] = "ii7";
    book.publish (ii7, w.lastLabel, w.lastMadeLabel);
    // Compares pointers, not text: a static label must not be copied.
    EXPECT_EQ (w.lastLabel.load(), ii7);
    book.publish (nullptr, w.lastLabel, w.lastMadeLabel);
    // Null is published as an empty string, so a reader can use the pointer without a check.
    EXPECT_STREQ (w.lastLabel.load(), "");

    // A made slot's text: copied, so a rewrite of the slot while it is shown, and a
    // rewrite with a longer label than the copy holds, leave the shown text whole.
    char slot[48];
    // Registers the whole buffer as text that may be rewritten. From then on publish() copies
    // whatever lies in it instead of handing out its address.
    book.changeable (slot, sizeof slot);
    std::strcpy (slot, "bVII9sus");
    book.publish (slot, w.lastLabel, w.lastMadeLabel);
    // The word now holds a marker rather than a text, which is why made labels must be read
    // through readLabel().
    EXPECT_EQ (w.lastLabel.load(), kMadeLabelShown);
    std::strcpy (slot, "V7");
    readLabel (w.lastLabel, w.lastMadeLabel, out);
    EXPECT_STREQ (out, "bVII9sus");
    std::strcpy (slot, "a label far longer than a label can be");
    book.publish (slot, w.lastLabel, w.lastMadeLabel);
    readLabel (w.lastLabel, w.lastMadeLabel, out);
    // The copy is cut to kLength - 1 characters, leaving room for the terminating zero.
    EXPECT_EQ (std::string (out), std::string (slot).substr (0, PublishedLabel::kLength - 1));

    // Back to a static text; and a text just past the slot is not the slot's.
    book.publish (ii7, w.lastLabel, w.lastMadeLabel);
    readLabel (w.lastLabel, w.lastMadeLabel, out);
    EXPECT_STREQ (out, "ii7");
    // The registered range is half open: its last byte belongs to it, the byte after it does not.
    EXPECT_FALSE (book.isChangeable (slot + sizeof slot));
    EXPECT_TRUE (book.isChangeable (slot + sizeof slot - 1));
}
