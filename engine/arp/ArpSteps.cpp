/*
 * Works out which notes an arpeggio step plays, when its grid line falls, and how loud and how
 * long it sounds. Swing is a pair of inverse maps: arpStraight undoes the warp so that arpGridStep
 * can divide by an even step, and arpSwung puts a line back where it sounds. arpStepNotes finds
 * the step's place with arpPosition, reads a plain mode or a figure there, then applies the voices
 * choice and passes each note through add. Results depend on the arguments and constant tables
 * alone, so no call order is needed.
 */
#include "engine/arp/ArpSteps.h"

#include "engine/base/Pitch.h"
#include "engine/harmony/ChordTables.h"

#include <algorithm>
#include <cmath>

namespace tolvane
{
namespace
{
// Entry i is also letter i counted from the tonic; arpChordScale relies on that when it swaps one
// degree for a borrowed tone.
constexpr int kMajor[7] = { 0, 2, 4, 5, 7, 9, 11 };
constexpr int kMinor[7] = { 0, 2, 3, 5, 7, 8, 10 };

// The built-in % keeps the sign of a, so steps before the start would give negative positions: -1
// over 16 becomes 15 here. m must be above zero.
int64_t floorMod (int64_t a, int64_t m) noexcept
{
    const int64_t r = a % m;
    return r < 0 ? r + m : r;
}

int clampNote (int n) noexcept { return std::clamp (n, 0, 127); }

// Whole octaves up until the note lies above `ref`, never past 108.
int aboveBed (int note, int ref) noexcept
{
    // With ref 64 a note 60 rises to 72. A note that cannot rise without passing 108 stays where
    // it is, even below ref.
    while (note <= ref && note + 12 <= 108)
        note += 12;
    return note;
}

// Notes are compared after clamping, so two that meet at 0 or 127 count as one. The first keeps
// its place and its top flag.
void add (ArpStepNotes& s, int note, bool top) noexcept
{
    note = clampNote (note);
    for (int i = 0; i < s.count; ++i)
        if (s.note[i] == note)
            return; // the same key struck twice in one step would cut itself short
    if (s.count < ArpStepNotes::kMax)
    {
        s.note[s.count] = note;
        s.top[s.count] = top;
        ++s.count;
    }
}
} // namespace

ArpSwing arpSwing (const Params& p) noexcept
{
    ArpSwing s;
    s.ratio = std::clamp ((double) p.swing, 0.5, 0.75);
    s.pair = 2.0 * (double) p.swingGridBeats;
    if (! (p.swing == p.swing)) // NaN passes std::clamp unchanged
        s.ratio = 0.5;
    // Triplet steps stay straight, and a ratio of practically one half needs no warp. The test on
    // pair also keeps the two maps below from dividing by zero.
    s.on = ! p.arpTriplet && s.ratio > 0.5001 && s.pair > 0.0;
    return s;
}

double arpSwung (double w, const ArpSwing& s) noexcept
{
    if (! s.on)
        return w;
    const double n = std::floor (w / s.pair);
    const double f = (w - n * s.pair) / s.pair;
    const double g = f < 0.5 ? 2.0 * f * s.ratio : (f - 0.5) * 2.0 * (1.0 - s.ratio) + s.ratio;
    return s.pair * (n + g);
}

// Must stay the exact inverse of arpSwung: with pair 0.5 and ratio 0.6, beat 0.3 returns to 0.25.
// The ratio's cap at 0.75 keeps the second divisor well above zero.
double arpStraight (double b, const ArpSwing& s) noexcept
{
    if (! s.on)
        return b;
    const double n = std::floor (b / s.pair);
    const double f = (b - n * s.pair) / s.pair;
    const double g = f < s.ratio ? f / (2.0 * s.ratio) : (f - s.ratio) / (2.0 * (1.0 - s.ratio)) + 0.5;
    return s.pair * (n + g);
}

int64_t arpGridStep (double beat, double stepBeats, const ArpSwing& s) noexcept
{
    // The small addition keeps a beat exactly on a line from falling into the step before when the
    // division rounds just under a whole number.
    return (int64_t) std::floor (arpStraight (beat, s) / stepBeats + 1e-9);
}

int64_t arpNearestStep (double beat, double stepBeats, const ArpSwing& s) noexcept
{
    // The midpoint is taken between the lines as swung, not between straight ones. With steps of
    // 0.25, pair 0.5 and ratio 0.6 the lines are 0, 0.3 and 0.5, so beat 0.15 already belongs to
    // step 1.
    const int64_t k = arpGridStep (beat, stepBeats, s);
    const double line = arpSwung ((double) k * stepBeats, s);
    const double next = arpSwung ((double) (k + 1) * stepBeats, s);
    // The rates are single floats: a key on the exact half is within a millionth of a
    // beat of it (far less than a sample at any tempo).
    return beat >= 0.5 * (line + next) - 1e-6 ? k + 1 : k;
}

int64_t arpStepsPerBar (double stepBeats) noexcept { return std::max<int64_t> (1, std::lround (4.0 / stepBeats)); }

int arpPosition (int64_t k, int64_t startStep, bool sync, double stepBeats, int period) noexcept
{
    period = std::max (1, period);
    // Synced, a 6-step pattern on sixteenths runs 0..5 twice, then 0..3, and is back at 0 on step
    // 16. Otherwise it counts from startStep and runs across the bar lines.
    if (sync)
        return (int) (floorMod (k, arpStepsPerBar (stepBeats)) % period);
    return (int) floorMod (k - startStep, period);
}

bool inScale (int note, int key, bool minor) noexcept
{
    const int pc = pitchClass (note - key);
    const int* scale = minor ? kMinor : kMajor;
    return std::find (scale, scale + 7, pc) != scale + 7;
}

namespace
{
// The letter (0 C .. 6 B counted from the tonic) of a pitch class above the key.
constexpr int kLetterOf[12] = { 0, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6 };

// Letters above the root a chord tone's interval spans.
int lettersAbove (int interval, const int32_t* iv) noexcept
{
    // The whole interval row is searched because the same 3 or 6 semitones are spelled differently
    // depending on whether the chord also holds a major third.
    const bool majorThird = std::find (iv, iv + 4, 4) != iv + 4;
    switch (interval % 12)
    {
        case 0: return 0;
        case 1: case 2: return 1;
        case 3: return majorThird ? 1 : 2;                    // a #9 over a major third
        case 4: return 2;
        case 5: return 3;
        case 6: return majorThird || interval >= 12 ? 3 : 4; // #11, else b5
        case 7: return 4;
        case 8: case 9: return 5;
        default: return 6;
    }
}
} // namespace

uint16_t arpChordScale (int key, bool minor, int root, int quality) noexcept
{
    const int* steps = minor ? kMinor : kMajor;
    int degree[7];
    for (int i = 0; i < 7; ++i)
        degree[i] = pitchClass (key + steps[i]);
    if (quality >= 0 && quality < kNumQualities)
    {
        const int32_t* iv = kQualIv[quality];
        const int rootLetter = kLetterOf[pitchClass (root - key)];
        const int tones[5] = { 0, iv[0], iv[1], iv[2], iv[3] };
        // A tone outside the key overwrites the degree of its own letter. In C major, a root A
        // with interval 4 gives C#: letter 5 + 2 wraps to 0, so C# replaces C instead of joining
        // it.
        for (const int interval : tones)
        {
            const int pc = pitchClass (root + interval);
            if (! inScale (pc, key, minor))
                degree[(rootLetter + lettersAbove (interval, iv)) % 7] = pc;
        }
    }
    uint16_t bits = 0;
    for (const int pc : degree)
        bits = (uint16_t) (bits | (1u << pc));
    return bits;
}

int scaleWalkOver (int note, int steps, uint16_t scale) noexcept
{
    // Without a single bit set there is no tone to find, so the note is returned unmoved.
    if ((scale & 0xFFF) == 0)
        return note;
    const int dir = steps < 0 ? -1 : 1;
    for (int i = 0; i < std::abs (steps); ++i)
    {
        note += dir;
        // One semitone plus at most eleven more covers a full octave, so even a scale of one tone
        // is found. Over C major, 60 walked -2 steps goes to 59, then 57. The result is not
        // clamped; arpStepNotes does that.
        for (int more = 0; more < 11 && (scale & (1u << pitchClass (note))) == 0; ++more)
            note += dir;
    }
    return note;
}

int scaleWalk (int note, int steps, int key, bool minor) noexcept
{
    const int dir = steps < 0 ? -1 : 1;
    for (int i = 0; i < std::abs (steps); ++i)
    {
        note += dir;
        // Neighbours in both scales lie at most two semitones apart, so this short limit is
        // enough.
        for (int more = 0; more < 2 && ! inScale (note, key, minor); ++more)
            note += dir;
    }
    return note;
}

int arpNoteList (const ArpChord& c, int octaves, int* out) noexcept
{
    // The caller's array needs room for 12 entries, four notes in three octaves. Notes 60, 64, 67
    // over two octaves give 60 64 67 72 76 79; a copy that would pass 108 is left out, which
    // shortens the list.
    int n = 0;
    const int count = std::clamp (c.count, 0, 4);
    const int span = std::clamp (octaves, 1, 3);
    for (int oct = 0; oct < span; ++oct)
        for (int i = 0; i < count; ++i)
            if (c.notes[i] <= 108 - 12 * oct)
                out[n++] = c.notes[i] + 12 * oct;
    return n;
}

ArpStepNotes arpStepNotes (const ArpChord& c, const ArpStepChoice& choice, int64_t k) noexcept
{
    ArpStepNotes s;
    const int count = std::clamp (c.count, 0, 4);
    if (count == 0)
        return s;
    const int pattern = std::clamp (choice.pattern, 0, kArpPatternCount - 1);
    const ArpPattern& row = kArpPatterns[pattern];
    const uint16_t scale = arpChordScale (c.key, c.minor, c.root, c.quality);

    // The step's own notes, before the added voices.
    int notes[4] {};
    bool tops[4] {};
    int n = 0;
    if (row.plainMode >= 0)
    {
        int list[12];
        const int L = arpNoteList (c, choice.octaves, list);
        if (L == 0)
            return s;
        // Up & down leaves out the repeat at both ends: three notes give a period of 4 and the
        // indices 0 1 2 1. The max covers a single note, where 2L - 2 is zero.
        const int period = row.plainMode == 2 ? std::max (1, 2 * L - 2) : L;
        const int p = arpPosition (k, choice.startStep, choice.sync, choice.stepBeats, period);
        int index = p;
        switch (row.plainMode)
        {
            case 1: index = L - 1 - p; break;
            case 2: index = L == 1 ? 0 : (p < L ? p : period - p); break;
            // Alternates from the two ends inwards: four notes are played as 0 3 1 2.
            case 3: index = p % 2 == 0 ? p / 2 : L - 1 - (p - 1) / 2; break;
            case 4: index = (int) (choice.randomHash % (uint32_t) L); break;
            default: break;
        }
        index = std::clamp (index, 0, L - 1);
        notes[n] = list[index];
        tops[n++] = index == L - 1;
    }
    else
    {
        const ArpFigure& f = kArpTable[pattern];
        const int steps = std::max (1, f.stepCount);
        const int p = arpPosition (k, choice.startStep, choice.sync, choice.stepBeats, steps);
        // Counts the holds right after this step, wrapping past the figure's end and never
        // reaching the step itself. arpNoteLength turns them into whole extra steps.
        for (int i = 1; i < steps && f.steps[(p + i) % steps].kind == ArpStep::hold; ++i)
            ++s.ties;
        const ArpStep& step = f.steps[p];
        const int o = 12 * step.octave;
        const int top = c.notes[count - 1];
        switch (step.kind)
        {
            case ArpStep::chordTone:
            {
                const int i = step.index;
                // A figure may ask for more tones than the chord has: with 60 64 67, tone 4 has
                // index 3 and becomes 60 + 12 = 72.
                notes[n] = (i < count ? c.notes[i] : c.notes[i % count] + 12 * (i / count)) + o;
                tops[n++] = i == count - 1;
                break;
            }
            case ArpStep::top:
                notes[n] = top + o;
                tops[n++] = true;
                break;
            case ArpStep::chord:
                for (int j = 0; j < count; ++j)
                {
                    notes[n] = c.notes[j] + o;
                    tops[n++] = j == count - 1;
                }
                break;
            case ArpStep::bass:
                notes[n++] = (c.bass >= 0 ? c.bass : c.notes[0] - 12) + o;
                break;
            case ArpStep::scaleStep:
            {
                // The nearest root at or below the lowest upper note: 64 over root C starts from
                // 60.
                const int start = c.notes[0] - pitchClass (c.notes[0] - c.root);
                notes[n++] = clampNote (scaleWalkOver (start, step.index, scale)) + o;
                break;
            }
            case ArpStep::neighbour:
                notes[n++] = clampNote (scaleWalkOver (top, step.index, scale)) + o;
                break;
            default: break; // rests and holds strike nothing
        }
    }

    // Lifted above the second highest chord note; with fewer than two notes there is none to
    // index.
    if (choice.voices == 3 && count >= 2)
    {
        for (int i = 0; i < n; ++i)
            notes[i] = aboveBed (notes[i], c.notes[count - 2]);
    }
    for (int i = 0; i < n; ++i)
        add (s, notes[i], tops[i]);
    // A chord step already has its voices, so only a lone note gets a partner, two scale steps (a
    // third) or five (a sixth) below.
    if ((choice.voices == 1 || choice.voices == 2) && n == 1)
    {
        const int below = clampNote (scaleWalkOver (notes[0], choice.voices == 1 ? -2 : -5, scale));
        // The partner is dropped when it would crowd the bass: over bass 48 it must be 52 or
        // higher.
        const int floor = c.bass >= 0 ? c.bass + 3 : 36;
        if (below > floor)
            add (s, below, false);
    }
    return s;
}

int arpSixteenth (int64_t k, double stepBeats) noexcept
{
    // Any step size maps to sixteenths by rounding down: step 5 of a third of a beat is 6.67, so
    // it takes offset 6.
    const double x = std::floor ((double) k * stepBeats * 4.0 + 1e-6);
    // Steps before the origin (the host looped back past the key) count back from 16.
    const double q = std::fmod (x, 16.0);
    const int i = (int) (q < 0.0 ? q + 16.0 : q);
    return std::clamp (i, 0, 15);
}

float arpAccent (const Params& p, int64_t k) noexcept
{
    const int row = std::clamp (p.accent, 0, kAccentCount - 1);
    const float amount = std::clamp (p.accentAmount, 0.0f, 1.0f);
    // A NaN amount survives the clamp, so it is caught by comparing it with itself and counts as
    // no accent.
    return (float) kAccentTable[row].offset[arpSixteenth (k, p.arpStepBeats)] * (amount == amount ? amount : 0.0f);
}

float arpDynamicsDraw (uint32_t hash) noexcept { return (float) (hash % 2001u) / 1000.0f - 1.0f; }

int arpVelocity (int percent, int lastVelocity, float dynamics, float r, float accent) noexcept
{
    // The 64-bit product cannot overflow. Dividing by 100 rounds to nearest, and products under 50
    // are raised to 1.
    const int64_t c = (int64_t) percent * lastVelocity;
    const int64_t base = c < 50 ? 1 : std::min<int64_t> (127, (c + 50) / 100);
    const float d = (dynamics == dynamics ? std::clamp (dynamics, 0.0f, 1.0f) : 0.0f) * 0.25f;
    // Dynamics scale the base by at most a quarter, then the accent is added: base 100, d 0.25, r
    // -1 and accent -20 give 55. The final clamp keeps a strike from becoming velocity 0, which
    // means note-off.
    const long v = std::lroundf ((float) base * (1.0f + d * r) + accent);
    return (int) std::clamp<long> (v, 1, 127);
}

int overChordVelocity (int velInner, int lastVelocity) noexcept
{
    const int base = velInner * lastVelocity;
    // The cap at 127 comes before the 72 percent, so the loudest result is 91. The outer max
    // catches small values that the integer division takes to 0.
    return base < 50 ? 1 : std::max (1, std::min ((base + 50) / 100, 127) * 72 / 100);
}

double arpStepSamples (double stepBeats, double beatsPerSample, double fallback) noexcept
{
    return beatsPerSample > 0.0 ? stepBeats / beatsPerSample : fallback;
}

int64_t arpNoteLength (double stepSamples, int ties, float gate) noexcept
{
    const double g = std::clamp (gate == gate ? (double) gate : 0.7, 0.1, 0.95);
    // Tied steps count in full and the gate shortens only the last: 6000 samples, 2 ties and gate
    // 0.5 give 15000.
    const double len = stepSamples * ((double) ties + g);
    // An absurd tempo gives a length no int64 holds.
    return std::max<int64_t> (1, len < 1.0e12 ? (int64_t) len : (int64_t) 1.0e12);
}
} // namespace tolvane
