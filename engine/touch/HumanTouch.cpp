/*
 * Gives a chord its velocities and start times, then decides its grace note and how long its bass
 * rings. The steps edit one VoiceList in place, in an order that matters: makeVoiceList puts the
 * basses first, the velocity functions need that order, spreadTimes overwrites timeMs and may read
 * the velocities, and applyFirstNoteRule then shifts those times. Velocities and times draw from
 * the caller's random state, so adding, dropping or reordering a draw changes whatever is drawn
 * later. The grace note instead takes its choices from separate bits of one hash.
 */
#include "engine/touch/HumanTouch.h"

#include "engine/touch/Runs.h"
#include "engine/base/Pitch.h"

#include <algorithm>
#include <cmath>

namespace tolvane
{
float drawUnit (uint32_t& rng) noexcept
{
    rng = xorshift32 (rng);
    return (float) (rng & 0xFFFFu) / 65535.0f;
}

namespace
{
uint32_t combine (uint32_t h, uint32_t value) noexcept
{
    return murmurMix (h ^ (value + 0x9E3779B9u + (h << 6) + (h >> 2)));
}

bool isBlack (int note) noexcept
{
    const int pc = pitchClass (note);
    return pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
}

// The floor is 1 because a MIDI note-on with velocity 0 counts as a note-off.
int clampVelocity (long v) noexcept { return (int) std::clamp<long> (v, 1, 127); }

// Halves away from zero, as std::lround rounds, without a call into the maths
// library; exact for every value a velocity takes.
long roundVelocity (double v) noexcept
{
    // The cast cuts towards zero, so the rest keeps the sign of v: -2.5 splits into -2 and -0.5
    // and rounds to -3.
    const long whole = (long) v;
    const double rest = v - (double) whole;
    return rest >= 0.5 ? whole + 1 : (rest <= -0.5 ? whole - 1 : whole);
}
} // namespace

uint32_t ornamentHash (uint32_t variation, uint32_t occurrence, uint32_t salt, int key,
                       int chordsInPart, int repeatCount) noexcept
{
    uint32_t h = murmurMix ((variation + 0x123D0834u) ^ 0x05CA4BEEu);
    h = combine (h, salt);
    if (h == 0)
        h = 1;
    h = combine (h, occurrence);
    // Unsigned, so large counts wrap instead of overflowing; key 60, two chords and one repeat
    // give 60 + 14 + 131 = 205.
    const uint32_t position = (uint32_t) key + 7u * (uint32_t) chordsInPart + 131u * (uint32_t) repeatCount;
    return combine (h, position);
}

int64_t msToSamples (double ms, double sampleRate) noexcept
{
    // Adding 0.5 before the cut rounds to the nearest sample for times of zero or more: 1.5 ms at
    // 44100 Hz is 66.15, so 66.
    return (int64_t) (ms * 0.001 * sampleRate + 0.5);
}

int VoiceList::upperCount() const noexcept
{
    int n = 0;
    for (int i = 0; i < count; ++i)
        n += bass[i] ? 0 : 1;
    return n;
}

VoiceList makeVoiceList (int bass, int bass2, const int* upper, int upperCount) noexcept
{
    VoiceList list;
    auto add = [&list] (int note, bool isBass)
    {
        if (list.count >= VoiceList::kMax)
            return;
        list.voice[list.count] = { note, 0 };
        list.bass[list.count] = isBass;
        list.timeMs[list.count] = 0.0f;
        ++list.count;
    };
    if (bass >= 0)
        add (bass, true);
    if (bass2 >= 0)
        add (bass2, true);
    // Two basses and four upper notes fill kMax exactly; a zero or negative upperCount adds
    // nothing and leaves the pointer unread.
    for (int i = 0; i < std::min (upperCount, 4); ++i)
        add (upper[i], false);
    return list;
}

void applyVelocities (VoiceList& list, int keyVelocity, int velTop, int velInner, int velBass) noexcept
{
    const long v = std::clamp (keyVelocity, 1, 127);
    for (int i = 0; i < list.count; ++i)
    {
        const long pct = list.bass[i] ? velBass : list.isTop (i) ? velTop : velInner;
        // Whole-number rounding to the nearest: velocity 90 at 85 percent is 7650, plus 50, over
        // 100, so 77. Products under 50, negative ones included, become 1.
        const long scaled = pct * v;
        list.voice[i].velocity = scaled < 50 ? 1 : (int) std::min<long> (127, (scaled + 50) / 100);
    }
}

bool nearDownbeat (bool hostPlaying, double barPos) noexcept
{
    if (! hostPlaying)
        return false;
    // floor keeps the fraction in 0..1 before the song start too: bar -0.02 gives 0.98, just
    // before a downbeat.
    const double fraction = barPos - std::floor (barPos);
    return fraction < 0.06 || fraction > 0.97;
}

void applyFingerBalance (VoiceList& list, int velFeel, bool onDownbeat, uint32_t& rng) noexcept
{
    if (velFeel != 1 && velFeel != 2)
        return;
    const int l = velFeel - 1;
    static constexpr double chordSpread[2] { 3.0, 6.0 };
    static constexpr double outerSpread[2] { 1.5, 3.0 };
    static constexpr double topFactor[2] { 1.06, 1.10 };
    static constexpr double innerFactor[2] { 0.92, 0.86 };
    static constexpr double innerSpread[2] { 3.5, 6.0 };

    // One draw moves the whole chord louder or softer together; the draw per entry in the loop
    // then varies the voices against each other. With "velFeel" 0 the function has already
    // returned and the random state stays put.
    const double c = (2.0 * drawUnit (rng) - 1.0) * chordSpread[l];
    const double bassFactor = onDownbeat ? 1.04 : 0.98;
    for (int i = 0; i < list.count; ++i)
    {
        double factor = innerFactor[l], spread = innerSpread[l];
        if (list.bass[i])
            factor = bassFactor, spread = outerSpread[l];
        else if (list.isTop (i))
            factor = topFactor[l], spread = outerSpread[l];
        const double u = drawUnit (rng);
        const double v = list.voice[i].velocity * factor + c + (2.0 * u - 1.0) * spread;
        list.voice[i].velocity = clampVelocity (roundVelocity (v));
    }
}

void mergeSameNotes (VoiceList& list) noexcept
{
    // kept never passes i, so entries can be moved down in place. The first of two equal notes
    // survives, so a bass doubled by an upper note stays a bass; if the last entry is merged away,
    // isTop moves to the new last one.
    int kept = 0;
    for (int i = 0; i < list.count; ++i)
    {
        int same = -1;
        for (int k = 0; k < kept; ++k)
            if (list.voice[k].note == list.voice[i].note)
                same = k;
        if (same >= 0)
        {
            list.voice[same].velocity = std::max (list.voice[same].velocity, list.voice[i].velocity);
            continue;
        }
        list.voice[kept] = list.voice[i];
        list.bass[kept] = list.bass[i];
        list.timeMs[kept] = list.timeMs[i];
        ++kept;
    }
    list.count = kept;
}

namespace
{
void rollTimes (VoiceList& list, float stepMs) noexcept
{
    // With a bass the upper notes begin one step after it, and each further gap shrinks by a
    // fifth: a step of 30 gives 0 for the bass, then 30, 60, 84 and 103.2 ms.
    float t = list.hasBass() ? stepMs : 0.0f;
    float step = stepMs;
    for (int i = 0; i < list.count; ++i)
    {
        if (list.bass[i])
        {
            list.timeMs[i] = 0.0f;
            continue;
        }
        list.timeMs[i] = t;
        t += step;
        step *= 0.8f;
    }
}

// Pianist and Relaxed differ only in their ranges.
struct HandRanges
{
    float topBase, topSpan;       // top voice when the hand leans (m >= 0.75)
    float otherBase, otherSpan;   // the others in the usual case
    float otherLean;              // the others when the hand leans
    float bassBase, bassSpan, secondBass;
};

constexpr HandRanges kPianist { 4.0f, 10.0f, 6.0f, 20.0f, 6.0f, 5.0f, 20.0f, 4.0f };
constexpr HandRanges kRelaxed { 2.0f, 6.0f, 3.0f, 11.0f, 4.0f, 3.0f, 10.0f, 2.0f };

float handTimes (VoiceList& list, const HandRanges& r, uint32_t& rng) noexcept
{
    // About one chord in four leans: its top voice then comes late and the others early, while
    // otherwise the top has time 0 and draws nothing.
    const float m = drawUnit (rng);
    const bool lean = m >= 0.75f;
    for (int i = 0; i < list.count; ++i)
    {
        if (list.isTop (i))
            list.timeMs[i] = lean ? r.topBase + r.topSpan * drawUnit (rng) : 0.0f;
        else
            list.timeMs[i] = lean ? r.otherLean * drawUnit (rng) : r.otherBase + r.otherSpan * drawUnit (rng);
    }
    // The value is dropped, but the draw still advances the random state; without it the bass time
    // and all later draws would change.
    drawUnit (rng);
    // Drawn even without a bass, since b is also the chord's anchor. With a bass it replaces the
    // time the loop gave entry 0.
    const float b = r.bassBase + r.bassSpan * drawUnit (rng);
    if (list.hasBass())
    {
        list.timeMs[0] = b;
        if (list.count > 1 && list.bass[1])
            list.timeMs[1] = b + r.secondBass * drawUnit (rng);
    }
    return b;
}
} // namespace

float spreadTimes (VoiceList& list, const TimingChoice& choice, uint32_t& rng) noexcept
{
    for (int i = 0; i < list.count; ++i)
        list.timeMs[i] = 0.0f;

    if (choice.run)
    {
        runTimes (list, choice.runStepMs, choice.runDown);
        return 0.0f;
    }
    if (choice.arrivalRoll)
    {
        rollTimes (list, std::max (choice.rollMs, 45.0f));
        return 0.0f;
    }

    float b = 0.0f;
    switch (choice.profile)
    {
        case TimingProfile::tight:
            for (int i = 0; i < list.count; ++i)
                list.timeMs[i] = list.isTop (i) ? 0.0f : 2.0f + 7.0f * drawUnit (rng);
            b = list.hasBass() ? list.timeMs[0] : 2.0f + 7.0f * drawUnit (rng);
            break;
        case TimingProfile::pianist: b = handTimes (list, kPianist, rng); break;
        case TimingProfile::relaxed: b = handTimes (list, kRelaxed, rng); break;
        case TimingProfile::spread: rollTimes (list, choice.rollMs); return 0.0f;
        default: return 0.0f;
    }

    if (choice.velTimingMs > 0.0f && list.count > 0)
    {
        int loudest = 0;
        for (int i = 0; i < list.count; ++i)
            loudest = std::max (loudest, list.voice[i].velocity);
        // Softer voices come later: with velTimingMs 5, a voice 20 below the loudest waits 10 ms
        // more. This moves the bass entry too, so b is read from it again.
        for (int i = 0; i < list.count; ++i)
            list.timeMs[i] += (float) (loudest - list.voice[i].velocity) * choice.velTimingMs / 10.0f;
        if (list.hasBass())
            b = list.timeMs[0];
    }

    // Starting from b counts the anchor as well as the entries, so the returned anchor is never
    // negative. Without a bass, b may be the earliest, and the first note then starts after 0.
    float earliest = b;
    for (int i = 0; i < list.count; ++i)
        earliest = std::min (earliest, list.timeMs[i]);
    for (int i = 0; i < list.count; ++i)
        list.timeMs[i] -= earliest;
    return b - earliest;
}

bool RestrikeView::isRestrike (int note) const noexcept
{
    // The mask keeps the index in 0..127, so both arrays need 128 entries.
    note &= 127;
    if (! holdCommon && soundingBefore != nullptr && soundingBefore[note])
        return true;
    return lastOff != nullptr && now - lastOff[note] < gapSamples;
}

void applyFirstNoteRule (VoiceList& list, const RestrikeView& view) noexcept
{
    if (list.count == 0)
        return;
    // On equal times the lower index wins, so a bass comes before an upper note struck with it.
    int first = 0;
    for (int i = 1; i < list.count; ++i)
        if (list.timeMs[i] < list.timeMs[first])
            first = i;
    if (! view.isRestrike (list.voice[first].note))
        return;

    int other = -1;
    for (int i = 0; i < list.count; ++i)
    {
        if (i == first || list.bass[i] || view.isRestrike (list.voice[i].note))
            continue;
        if (other < 0 || list.timeMs[i] < list.timeMs[other])
            other = i;
    }
    if (other >= 0)
    {
        // A swap keeps the chord's set of times: with 0, 8, 12 and only the third note free, the
        // result is 12, 8, 0.
        std::swap (list.timeMs[first], list.timeMs[other]);
        return;
    }
    for (int i = 0; i < list.count; ++i)
        list.timeMs[i] += 10.0f;
}

const int32_t kGraceChance[4] { 0, 18, 35, 65 };

int graceChance (int liveGrace, int keyVelocity) noexcept
{
    const int v = std::clamp (keyVelocity, 1, 127);
    // The base falls from 54 at velocity 100 to 27 at 127, so hard playing halves the chance:
    // level 2 gives 35 percent up to 100 and 17 at 127.
    const int base = v < 100 ? 54 : 154 - v;
    return base * kGraceChance[std::clamp (liveGrace, 0, 3)] / 54;
}

GraceNote chooseGrace (const VoiceList& list, const GraceInput& in) noexcept
{
    GraceNote grace;
    // The signed 64-bit comparison makes a negative chance mean no grace note, where an unsigned
    // one would turn it into a huge number.
    if ((int64_t) (in.hash % 100u) >= in.chance)
        return grace;

    bool chordPc[12] {};
    for (int i = 0; i < list.count; ++i)
        chordPc[pitchClass (list.voice[i].note)] = true;

    struct Candidate
    {
        int note, entry, weight;
    };
    Candidate cand[16];
    int count = 0;
    static constexpr int aboveWeight[10] { 2, 1, 2, 1, 1, 1, 1, 2, 1, 2 };

    // The range test comes first because it guards the lookup in soundingNow.
    auto usable = [&] (int n)
    {
        return n >= 0 && n <= 127 && isBlack (n) && ! chordPc[n % 12]
               && ! (in.soundingNow != nullptr && in.soundingNow[n]);
    };

    // An entry can add two candidates, so stopping at 15 keeps the count within the array of 16.
    for (int i = 0; i < list.count && count < 15; ++i)
    {
        const int n = list.voice[i].note;
        if (list.bass[i] || isBlack (n) || n < 0 || n > 127
            || (in.previousChord != nullptr && in.previousChord[n]))
            continue;
        // The distance above the root sets the weight. For C, E, G from 60 with root C, the
        // candidates 61, 63, 66 and 68 weigh 2, 8, 5 and 2; of the total 17, a draw of 9 picks 63,
        // which leads into the third.
        const int d = pitchClass (n - in.chordRoot);
        if (usable (n - 1))
            cand[count++] = { n - 1, i, (d == 3 || d == 4) ? 8 : list.isTop (i) ? 5 : 2 };
        if (usable (n + 1))
            cand[count++] = { n + 1, i, d <= 9 ? aboveWeight[d] : 1 };
    }

    int total = 0;
    for (int k = 0; k < count; ++k)
        total += cand[k].weight;
    // Leaving here also avoids a modulo by zero below.
    if (total <= 0)
        return grace;

    const int r = (int) ((in.hash >> 8) % (uint32_t) total);
    int running = 0;
    for (int k = 0; k < count; ++k)
    {
        running += cand[k].weight;
        if (running > r)
        {
            grace.chosen = true;
            grace.note = cand[k].note;
            grace.mainIndex = cand[k].entry;
            break;
        }
    }

    const double jit = (double) ((in.hash >> 16) % 101u) * 0.3 / 100.0 + 0.85;
    const double pf = in.profile == TimingProfile::tight ? 0.85 : in.profile == TimingProfile::off ? 0.7 : 1.0;
    const double g = std::clamp ((double) in.graceMs, 5.0, 120.0);
    const double o = std::clamp ((double) in.graceOverlapMs, 0.0, 40.0);
    const double lead = jit * g;
    // The profile shortens the lead, but not below 30 ms, and a lead already under 30 stays whole:
    // with Tight, 65 gives 55.25 and 20 stays 20. The overlap shrinks in the same proportion.
    const double gap = std::max (pf * lead, std::min (30.0, lead));
    grace.gapMs = (float) gap;
    grace.overlapMs = (float) (gap / std::max (lead, 1.0) * o);
    grace.velocity = std::max (1, list.voice[grace.mainIndex].velocity * 65 / 100);
    return grace;
}

// Counts bars of four beats, and a chord up to 0.15 beats early belongs to the next: beat 3.9 is
// in bar 1, beat 3.8 in bar 0.
int32_t ringBarOf (double beat) noexcept { return (int32_t) std::floor ((beat + 0.15) * 0.25); }

bool bassRingsOn (const BassRingInput& in) noexcept
{
    if (in.bassRingBeats <= 0.0f || in.lastChordTime < 0 || in.newBass < 0 || in.arpOn)
        return false;
    // A bass whose ring has already ended has nothing left to ring on.
    if (in.newBass != in.bassNote || ! in.bassSounding)
        return false;
    const double beatSamples = std::max (1.0, in.msPerBeat * 0.001 * in.sampleRate);
    // At 500 ms a beat and 48000 Hz, the bass rings on for a chord at most 30000 samples after the
    // last one.
    if ((double) (in.now - in.lastChordTime) > 1.25 * beatSamples)
        return false;
    return ! in.tempoKnown || ringBarOf (in.keyBeat) == in.bassBar;
}

BassRingEnd bassRingEnd (float ringBeats, int64_t time, bool tempoKnown, double keyBeat,
                         double beatsPerSample, double msPerBeat, double sampleRate) noexcept
{
    BassRingEnd end;
    if (ringBeats <= 0.0f)
        return end;
    const double r = ringBeats;
    if (tempoKnown && beatsPerSample > 0.0)
    {
        // The ring ends on the next multiple of R, not R beats after the key: R 4 struck at beat
        // 2.5 ends at 4. Struck at 3.9, beat 4 is too close, so it lasts until 8.
        double next = std::floor ((keyBeat + r) / r + 1e-6) * r;
        if (next - keyBeat < std::min (0.2 * r, 0.15))
            next += r;
        end.bar = ringBarOf (keyBeat);
        end.offAt = time + (int64_t) ((next - keyBeat) / beatsPerSample);
        return end;
    }
    // Without a tempo the ring lasts its full length by the clock; bassRingsOn then ignores the
    // bar, so 0 does no harm.
    end.bar = 0;
    end.offAt = time + (int64_t) (r * msPerBeat * 0.001 * sampleRate);
    return end;
}
} // namespace tolvane
