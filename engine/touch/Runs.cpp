/*
 * Times the notes of a run and plans harp glides as pitches, velocities and sample offsets.
 * runTimes is what spreadTimes calls for a run, and it writes straight into the list. For a glide,
 * harpPlan takes its pitches from glissInto, then shapes loudness with a table filled once at load
 * and spacing with the band's speed and a local random state. Nothing is kept between calls, so
 * equal arguments give an equal plan.
 */
#include "engine/touch/Runs.h"

#include "engine/touch/HumanTouch.h"
#include "engine/base/Pitch.h"

#include <algorithm>
#include <cmath>

namespace tolvane
{
float runStepMs (bool runSync, float msPerBeat, float runBeats, float runMs) noexcept
{
    const float ms = runSync ? msPerBeat * runBeats : runMs;
    return std::clamp (ms, 12.0f, 300.0f);
}

void runTimes (VoiceList& list, float stepMs, bool down) noexcept
{
    for (int i = 0; i < list.count; ++i)
    {
        // The rank goes by pitch, not by place in the list, and equal notes count the earlier one
        // as lower, so no two entries share a time. Notes 48, 60, 64 at 30 ms start at 0, 30, 60,
        // or at 60, 30, 0 when down.
        int rank = 0;
        for (int k = 0; k < list.count; ++k)
            if (list.voice[k].note < list.voice[i].note || (k < i && list.voice[k].note == list.voice[i].note))
                ++rank;
        list.timeMs[i] = (float) (down ? list.count - 1 - rank : rank) * stepMs;
    }
}

int harpBand (int velocity) noexcept
{
    return velocity < 26 ? 0 : velocity < 51 ? 1 : velocity < 76 ? 2 : velocity < 101 ? 3 : 4;
}

const int32_t kGlissSpan[5] { 0, 12, 18, 24, 36 };
const float kHarpPerNote[5] { 1.0f, 0.8f, 0.65f, 0.5f, 0.42f };

namespace
{
// The swell of a glide over its notes, by note count and place: the same few hundred
// values every glide asks for, worked out once when the plug-in loads instead of a
// pow and a sin (and their tables out of the cache) for every note. The exponent is
// read at run time, so each value is what the maths library gives at run time,
// never a compile-time folding that could round otherwise.
const volatile double kSwellCurve = 1.35;

struct HarpSwell
{
    double shape[HarpPlan::kMax + 1][HarpPlan::kMax] {};

    HarpSwell() noexcept
    {
        const double curve = kSwellCurve;
        for (int n = 1; n <= HarpPlan::kMax; ++n)
            for (int i = 0; i < n; ++i)
            {
                // A single note has no span to divide by, so it takes x = 1. The swell starts and
                // ends at 0.74 and peaks near 1.0 about three fifths of the way through.
                const double x = n == 1 ? 1.0 : (double) i / (double) (n - 1);
                shape[n][i] = std::sin (std::pow (x, curve) * 3.14159265) * 0.26 + 0.74;
            }
    }
};

const HarpSwell kHarpSwell;
} // namespace

int harpLoudness (int keyVelocity) noexcept
{
    if (keyVelocity <= 50)
        return keyVelocity;
    // Above 50 the loudness grows by 0.72 per step, joining without a jump because 18 * 50 is 900:
    // 100 gives 86 and 127 gives 105.
    return 50 + (18 * std::min (keyVelocity, 127) - 900) / 25;
}

int glissInto (const int* entries, int entryCount, int bassCount, int rootPc, int band, int32_t* out) noexcept
{
    bassCount = std::clamp (bassCount, 0, entryCount);
    auto isBassNote = [&] (int note)
    {
        for (int i = 0; i < bassCount; ++i)
            if (entries[i] == note)
                return true;
        return false;
    };

    if (band <= 0)
    {
        int notes[HarpPlan::kMax];
        int n = 0;
        for (int i = bassCount; i < entryCount && n < 4; ++i)
            if (! isBassNote (entries[i]))
                notes[n++] = entries[i] + 12;
        if (n == 0)
            return 0;
        std::sort (notes, notes + n);
        // All notes drop by octaves together, so the chord keeps its shape; the sort has put the
        // highest last, and equal notes side by side for the merge below.
        while (notes[n - 1] > 108)
            for (int i = 0; i < n; ++i)
                notes[i] -= 12;
        int count = 0;
        for (int i = 0; i < n; ++i)
            if (count == 0 || out[count - 1] != notes[i])
                out[count++] = notes[i];
        return count >= 2 ? count : 0;
    }

    int top = -1;
    for (int i = bassCount; i < entryCount; ++i)
        if (! isBassNote (entries[i]))
            top = std::max (top, entries[i]);
    if (top < 0)
        return 0;

    bool scale[12] {};
    for (int i = 0; i < entryCount; ++i)
        scale[pitchClass (entries[i])] = true;
    scale[pitchClass (rootPc)] = true;

    const int stop = std::min (top + kGlissSpan[std::min (band, 4)], 108);
    // When the cap at 108 leaves less than an octave above the chord, the glide starts below its
    // top note: top 72 in band 1 runs 73..84, but top 100 runs 89..108.
    const int start = stop - top >= 12 ? top + 1 : top - 11;
    int count = 0;
    // The test for note > 20 must come first, since a low top can make start negative and note %
    // 12 an index below 0. The caller's array needs room for kMax pitches.
    for (int note = start; note <= stop && count < HarpPlan::kMax; ++note)
        if (note > 20 && scale[note % 12])
            out[count++] = note;
    return count >= 3 ? count : 0;
}

HarpPlan harpPlan (const int* entries, int entryCount, int bassCount, int rootPc, int band,
                   uint32_t seed, int keyVelocity, float stepMs, double sampleRate) noexcept
{
    HarpPlan plan;
    band = std::clamp (band, 0, 4);
    int32_t pitches[HarpPlan::kMax];
    const int n = glissInto (entries, entryCount, bassCount, rootPc, band, pitches);
    if (n == 0)
        return plan;

    // An xorshift state of 0 would stay 0, so the lowest bit is set.
    uint32_t s = seed | 1u;
    auto draw = [&s]
    {
        s = xorshift32 (s);
        return (double) (s % 10007u) / 10006.0;
    };

    const double loud = harpLoudness (keyVelocity);
    const double step = stepMs * 0.001 * sampleRate * kHarpPerNote[band];
    double acc = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const double x = n == 1 ? 1.0 : (double) i / (double) (n - 1);
        const double r1 = draw();
        const double shape = kHarpSwell.shape[n][i];
        const long velocity = std::lround (shape * loud * (0.94 + 0.12 * r1));
        // Each offset is rounded from the unrounded sum, so rounding errors don't add up along the
        // glide; the first note falls at 0.
        plan.notes[plan.count++] = { pitches[i], (int32_t) std::clamp<long> (velocity, 1, 127),
                                     (int64_t) std::floor (acc + 0.5) };
        const double r2 = draw();
        // In the higher bands the gap factor falls from 1.18 to about 0.91 at x = 0.8, then rises
        // again, so the glide speeds up and eases off at the end.
        if (band == 0)
            acc += step * (0.96 + 0.08 * r2);
        else
            acc += step * (1.18 - 0.34 * x + (x > 0.8 ? 0.9 * (x - 0.8) : 0.0)) * (0.9 + 0.2 * r2);
    }
    return plan;
}
} // namespace tolvane
