/*
 * Checks how chord notes are spread into runs and how harp glides are chosen, timed and shaded. A
 * glide goes from key velocity to a band, from the band to pitches through glissInto, and from
 * there to a plan of notes with velocities and sample offsets. The pitch tests call glissInto
 * directly, while the plan tests compare harpPlan with a formula written out here and check its
 * ranges. Randomness comes from the seed passed in, so equal inputs must give equal glides.
 */
#include "engine/base/Mixing.h"
#include "engine/touch/HumanTouch.h"
#include "engine/touch/Runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace tolvane;

TEST (Runs, StepFollowsTempoOrMsWithinItsLimits)
{
    struct Case
    {
        bool sync;
        float msPerBeat, beats, ms, want;
    };
    // With sync on, the step is the beat length times the fraction, 500 * 0.25 = 125, and the ms
    // value is ignored. With sync off, only ms counts. Either way the result stays within 12 to
    // 300, so 100 * 0.0625 = 6.25 becomes 12.
    for (const Case c : { Case { true, 500, 0.25f, 99, 125 },      // 1/16 at 120 bpm
                          Case { true, 500, 0.0625f, 99, 31.25f }, // 1/64
                          Case { true, 2000, 0.25f, 99, 300 },     // 30 bpm: at most 300
                          Case { true, 250, 1.0f / 12, 99, 20.8333f },
                          Case { true, 100, 0.0625f, 99, 12 },
                          Case { false, 500, 0.25f, 15, 15 },
                          Case { false, 500, 0.25f, 5, 12 },
                          Case { false, 500, 0.25f, 900, 300 } })
        EXPECT_NEAR (runStepMs (c.sync, c.msPerBeat, c.beats, c.ms), c.want, 1e-3);
}

TEST (Runs, RunsRiseFromTheBassOrFallFromTheTop)
{
    int upper[] { 60, 64, 67, 71 };
    // Gives six voices, 40 52 60 64 67 71, in rising order. Falling, 71 starts at 0 and 40 comes
    // last, after five steps of 125, at 625.
    VoiceList list = makeVoiceList (40, 52, upper, 4);

    TimingChoice run;
    run.run = true;
    run.runStepMs = 125.0f;
    run.runDown = true;
    run.profile = TimingProfile::pianist;
    uint32_t rng = 5;
    EXPECT_EQ (spreadTimes (list, run, rng), 0.0f);
    EXPECT_EQ (rng, 5u); // a run draws nothing
    const float falling[] { 625, 500, 375, 250, 125, 0 };
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ (list.timeMs[i], falling[i]);

    runTimes (list, 15.0f, false);
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ (list.timeMs[i], 15.0f * i);

    // An equal note earlier in the list counts as the lower one.
    int same[] { 52, 64 };
    // The -1 leaves out the second bass. The bass 52 plays at 0, the equal upper note at 10 and 64
    // at 20, so the two never share a time.
    VoiceList twins = makeVoiceList (52, -1, same, 2);
    runTimes (twins, 10.0f, false);
    EXPECT_FLOAT_EQ (twins.timeMs[0], 0.0f);
    EXPECT_FLOAT_EQ (twins.timeMs[1], 10.0f);
    EXPECT_FLOAT_EQ (twins.timeMs[2], 20.0f);
}

TEST (Runs, HarpBandsAndLoudness)
{
    struct Band
    {
        int velocity, band;
    };
    // Each pair sits on both sides of a border, and bands change after 25, 50, 75 and 100.
    for (const Band b : { Band { 1, 0 }, Band { 25, 0 }, Band { 26, 1 }, Band { 50, 1 }, Band { 51, 2 },
                          Band { 75, 2 }, Band { 76, 3 }, Band { 100, 3 }, Band { 101, 4 }, Band { 127, 4 } })
        EXPECT_EQ (harpBand (b.velocity), b.band) << b.velocity;

    EXPECT_EQ (harpLoudness (30), 30);
    EXPECT_EQ (harpLoudness (50), 50);
    // Loudness equals velocity up to 50 and then rises more slowly: 51 still gives 50, and full
    // velocity reaches only 105.
    EXPECT_EQ (harpLoudness (51), 50);
    EXPECT_EQ (harpLoudness (100), 86);
    EXPECT_EQ (harpLoudness (127), 105);
}

namespace
{
std::vector<int> gliss (std::vector<int> entries, int bassCount, int root, int band)
{
    // The buffer has room for the longest glide, and the returned count says how much of it was
    // filled.
    int32_t out[HarpPlan::kMax];
    const int n = glissInto (entries.data(), (int) entries.size(), bassCount, root, band, out);
    return std::vector<int> (out, out + n);
}
} // namespace

TEST (Runs, GlidePitchesSweepTheChordAboveItsTop)
{
    // Two basses under E G B G#: the top is 80.
    const std::vector<int> chord { 36, 48, 64, 67, 71, 80 };
    // Band 4 (velocity 110): span 36 clamped at 108, from 81 up, the chord's pitch classes.
    const auto wide = gliss (chord, 2, 0, 4);
    ASSERT_FALSE (wide.empty());
    EXPECT_GT (wide.front(), 80);
    EXPECT_LE (wide.back(), 108);
    EXPECT_LE (wide.size(), 24u);
    for (int n : wide)
    {
        const int pc = n % 12;
        EXPECT_TRUE (pc == 0 || pc == 4 || pc == 7 || pc == 11 || pc == 8) << n;
    }
    // Of the notes above 80, 81 and 82 are not in the chord, so 83, an octave above 71, comes
    // first.
    EXPECT_EQ (wide.front(), 83);
    EXPECT_EQ (wide.back(), 108);

    // Band 1 reaches an octave: from top + 1 to top + 12.
    const std::vector<int> cmaj { 48, 60, 64, 67 };
    // The range is 68 to 79, which leaves 72, 76 and 79.
    EXPECT_EQ (gliss (cmaj, 1, 0, 1), (std::vector<int> { 72, 76, 79 }));
    // Near the ceiling the glide starts an octave under the top instead.
    const std::vector<int> high { 48, 88, 91, 100 };
    // Counting from an octave under 101 starts the range at 89, so 88 is left out although it is a
    // chord note.
    EXPECT_EQ (gliss (high, 1, 0, 1), (std::vector<int> { 91, 96, 100, 103, 108 }));
    // Nothing at or below 20.
    EXPECT_EQ (gliss ({ 19, 12, 17 }, 1, 0, 2), (std::vector<int> { 24, 29, 31 }));
    // Fewer than three notes: no glide.
    EXPECT_TRUE (gliss ({ 48, 60 }, 1, 0, 1).empty());

    // Band 0: the upper notes an octave up, brought under 108, repeats dropped.
    EXPECT_EQ (gliss (cmaj, 1, 0, 0), (std::vector<int> { 72, 76, 79 }));
    // An octave up would take 100 and 102 past 108, and the expected result keeps the three notes
    // where they are, 90 included.
    EXPECT_EQ (gliss ({ 40, 90, 100, 102 }, 1, 0, 0), (std::vector<int> { 90, 100, 102 }));
    EXPECT_EQ (gliss ({ 48, 60, 72 }, 1, 0, 0), (std::vector<int> { 72, 84 }));
    EXPECT_TRUE (gliss ({ 48, 64 }, 1, 0, 0).empty());
    // Upper notes that double the bass are left out.
    EXPECT_EQ (gliss ({ 48, 48, 64, 67 }, 1, 0, 0), (std::vector<int> { 76, 79 }));
}

namespace
{
// The glide's touch as a formula per note, against which its table is checked.
HarpPlan harpPlanByFormula (const int* entries, int entryCount, int bassCount, int rootPc, int band, uint32_t seed,
                            int keyVelocity, float stepMs, double sampleRate)
{
    HarpPlan plan;
    band = std::clamp (band, 0, 4);
    int32_t pitches[HarpPlan::kMax];
    const int n = glissInto (entries, entryCount, bassCount, rootPc, band, pitches);
    // The lowest bit is set because xorshift never leaves zero: a seed of 0 would make each draw
    // 0.
    uint32_t s = seed | 1u;
    auto draw = [&s] {
        s = xorshift32 (s);
        // Remainders run from 0 to 10006, so a draw covers 0 to 1 with both ends included.
        return (double) (s % 10007u) / 10006.0;
    };
    const double loud = harpLoudness (keyVelocity);
    const double step = stepMs * 0.001 * sampleRate * kHarpPerNote[band];
    double acc = 0.0;
    for (int i = 0; i < n; ++i)
    {
        // Position in the glide from 0 to 1. A single note is treated as the end, which avoids
        // dividing by zero.
        const double x = n == 1 ? 1.0 : (double) i / (double) (n - 1);
        const double r1 = draw();
        // The swell starts and ends at 0.74 and reaches 1 where x to the power 1.35 is 0.5, at
        // about x = 0.6, so the peak falls a little after the middle.
        const double shape = std::sin (std::pow (x, 1.35) * 3.14159265) * 0.26 + 0.74;
        const long velocity = std::lround (shape * loud * (0.94 + 0.12 * r1));
        // Time adds up unrounded in acc and only the stored offset is rounded, so rounding errors
        // do not pile up along the glide.
        plan.notes[plan.count++] = { pitches[i], (int32_t) std::clamp<long> (velocity, 1, 127), (int64_t) std::floor (acc + 0.5) };
        // Each note uses two draws, first velocity and then spacing. Swapping them, or skipping
        // the last one, would change which random number each value gets.
        const double r2 = draw();
        // Band 0 keeps an even pace. In the others the factor falls from 1.18 to about 0.91 at x =
        // 0.8 and climbs back to 1.02 at the end, so the glide speeds up and then eases off.
        acc += band == 0 ? step * (0.96 + 0.08 * r2) : step * (1.18 - 0.34 * x + (x > 0.8 ? 0.9 * (x - 0.8) : 0.0)) * (0.9 + 0.2 * r2);
    }
    return plan;
}
} // namespace

// Every glide length, band, key velocity and seed: the same notes, velocities and
// times as the formula.
TEST (Runs, GlidesPlayTheirSwellAsTheFormulaGivesIt)
{
    const std::vector<std::vector<int>> chords { { 48, 60, 64, 67, 71 }, { 40, 52, 55, 59, 62 }, { 36, 48, 63, 67, 70, 74 }, { 50, 62, 66 } };
    int glides = 0;
    for (const auto& chord : chords)
        for (int band = 0; band <= 4; ++band)
            for (int velocity : { 1, 30, 64, 100, 127 })
                for (uint32_t seed : { 1u, 777u, 0xDEADBEEFu })
                {
                    const HarpPlan got = harpPlan (chord.data(), (int) chord.size(), 1, chord[0] % 12, band, seed, velocity, 80.0f, 48000.0);
                    const HarpPlan want = harpPlanByFormula (chord.data(), (int) chord.size(), 1, chord[0] % 12, band, seed, velocity, 80.0f, 48000.0);
                    ASSERT_EQ (got.count, want.count);
                    for (int i = 0; i < got.count; ++i)
                    {
                        ASSERT_EQ (got.notes[i].note, want.notes[i].note);
                        ASSERT_EQ (got.notes[i].velocity, want.notes[i].velocity) << "band " << band << " note " << i;
                        ASSERT_EQ (got.notes[i].offset, want.notes[i].offset);
                    }
                    glides += got.count > 0 ? 1 : 0;
                }
    // The loops make 4 * 5 * 5 * 3 = 300 comparisons. Two empty plans would also agree, so over
    // 200 must contain notes.
    EXPECT_GT (glides, 200);
}

TEST (Runs, GlideTimesAndVelocitiesAreShapedAndRepeatable)
{
    const int chord[] { 48, 60, 64, 67, 71 };
    const double sr = 48000;

    // Band 0: evenly spaced, step * (0.96 .. 1.04).
    const HarpPlan soft = harpPlan (chord, 5, 1, 0, 0, 12345, 90, 100.0f, sr);
    ASSERT_EQ (soft.count, 4);
    EXPECT_EQ (soft.notes[0].offset, 0);
    for (int i = 1; i < soft.count; ++i)
    {
        const int64_t d = soft.notes[i].offset - soft.notes[i - 1].offset;
        // 100 ms at 48000 samples per second is 4800. The extra sample on each side allows for
        // rounding the offsets.
        EXPECT_GE (d, 4800 * 0.96 - 1);
        EXPECT_LE (d, 4800 * 1.04 + 1);
    }

    // Band 4: faster per note, rising in time, loudest in the middle.
    const HarpPlan loud = harpPlan (chord, 5, 1, 0, 4, 777, 127, 100.0f, sr);
    ASSERT_GE (loud.count, 10);
    // Band 4 plays at 0.42 of the step, 2016 samples. The limits below combine the smallest and
    // largest pace factors, 0.84 and 1.18, with a random part of 0.9 to 1.1.
    const double step = 100 * 0.001 * sr * 0.42;
    for (int i = 1; i < loud.count; ++i)
    {
        const int64_t d = loud.notes[i].offset - loud.notes[i - 1].offset;
        EXPECT_GT (d, step * 0.84 * 0.9 - 1);
        EXPECT_LT (d, step * 1.18 * 1.1 + 1);
    }
    int peak = 0;
    for (int i = 0; i < loud.count; ++i)
    {
        EXPECT_GE (loud.notes[i].velocity, 1);
        EXPECT_LE (loud.notes[i].velocity, 127);
        peak = std::max (peak, loud.notes[i].velocity);
    }
    EXPECT_GT (peak, loud.notes[0].velocity);
    EXPECT_GT (peak, loud.notes[loud.count - 1].velocity);
    // V = 105: the ends play near 0.74 V, the middle near V.
    EXPECT_NEAR (loud.notes[0].velocity, 0.74 * 105, 0.06 * 0.74 * 105 + 1);
    EXPECT_LE (peak, 118);

    // The same seed gives the same glide; another seed another touch over the same notes.
    const HarpPlan again = harpPlan (chord, 5, 1, 0, 4, 777, 127, 100.0f, sr);
    const HarpPlan other = harpPlan (chord, 5, 1, 0, 4, 778 ^ 0xABCD, 127, 100.0f, sr);
    ASSERT_EQ (again.count, loud.count);
    ASSERT_EQ (other.count, loud.count);
    // One differing velocity or offset is enough, since another seed may still give the same value
    // for single notes.
    bool differs = false;
    for (int i = 0; i < loud.count; ++i)
    {
        EXPECT_EQ (again.notes[i].note, loud.notes[i].note);
        EXPECT_EQ (again.notes[i].velocity, loud.notes[i].velocity);
        EXPECT_EQ (again.notes[i].offset, loud.notes[i].offset);
        EXPECT_EQ (other.notes[i].note, loud.notes[i].note);
        differs = differs || other.notes[i].velocity != loud.notes[i].velocity
                  || other.notes[i].offset != loud.notes[i].offset;
    }
    EXPECT_TRUE (differs);

    // No upper notes, no glide.
    const int bassOnly[] { 40 };
    EXPECT_EQ (harpPlan (bassOnly, 1, 1, 4, 3, 1, 100, 50.0f, sr).count, 0);
}
