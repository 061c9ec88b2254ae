#include "engine/voicing/VoicingEngine.h"

#include "engine/base/Pitch.h"
#include "engine/harmony/ChordTables.h"
#include "engine/voicing/VoicingTables.h"

#include <cstdint>

namespace tolvane
{
namespace
{
int floorDiv12 (int x) noexcept { return x >= 0 ? x / 12 : -((11 - x) / 12); }

int absInt (int x) noexcept { return x < 0 ? -x : x; }

// The lowest note at or above from with the pitch class pc.
int atOrAbove (int from, int pc) noexcept { return from + pitchClass (pc - from); }

// The next note above below with the pitch class pc; never the same note.
int nextAbove (int below, int pc) noexcept
{
    const int step = pitchClass (pc - below);
    return below + (step == 0 ? 12 : step);
}

void sortAscending (int* v, int n) noexcept
{
    for (int i = 1; i < n; ++i)
        for (int j = i; j > 0 && v[j - 1] > v[j]; --j)
        {
            const int t = v[j];
            v[j] = v[j - 1];
            v[j - 1] = t;
        }
}

// The close search's interval rules, in two halves: inside the chord no minor ninth
// and no semitone between the two top notes (the same in every octave), and nothing
// rubbing against the basses.
bool innerOk (const int* c, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (absInt (c[j] - c[i]) == 13)
                return false;
    return ! (n >= 2 && c[n - 1] - c[n - 2] == 1);
}

bool clearOfBasses (const int* c, int n, int bass, int bass2) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        if (bass2 >= 0)
        {
            const int d = c[i] - bass2;
            if (d == 1 || d == 2 || d == 13)
                return false;
        }
        if (bass >= 0 && c[i] - bass == 13)
            return false;
    }
    return true;
}

bool strictOk (const int* c, int n, int bass, int bass2) noexcept
{
    return innerOk (c, n) && clearOfBasses (c, n, bass, bass2);
}

void copyNotes (const int* from, int* to, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        to[i] = from[i];
}
} // namespace

namespace
{
// What cost() computes, kept in this file so the searches' inner loops take it inline.
inline int leadCost (const int* prev, int prevCount, int centre, const int* c, int k) noexcept
{
    int u = 0;
    if (prevCount == k)
    {
        for (int i = 0; i < k; ++i)
            u += absInt (c[i] - prev[i]);
    }
    else if (prevCount > 0 && prevCount <= 4)
    {
        u = 2 * (absInt (c[0] - prev[0]) + absInt (c[k - 1] - prev[prevCount - 1]));
    }
    return absInt ((c[0] + c[k - 1]) / 2 - centre) + 4 * u;
}
} // namespace

int VoicingEngine::cost (const int* c, int k) const noexcept { return leadCost (prevNotes, prevCount, centre, c, k); }

bool VoicingEngine::search (const int* pcs, int n, int bass, int bass2, int extra, bool relaxed, int* out,
                            int* costOut) const noexcept
{
    int best = kNoCost;
    if (n >= 1 && n <= 4)
    {
        const int topLimit = high + extra;
        const int octaveBase = 12 * floorDiv12 (low);
        // The step up from each pitch class to the next one round the list (an octave
        // for the same class): every inversion's shape is a run of these steps, rising
        // from 0 and never past 36.
        int gap[4];
        for (int i = 0; i < n; ++i)
        {
            const int step = pitchClass (pcs[i + 1 < n ? i + 1 : 0] - pcs[i]);
            gap[i] = step == 0 ? 12 : step;
        }
        int bestInversion = 0, bestX = 0;
        for (int s = 0; s < n; ++s)
        {
            // An inversion has the same shape in every octave: its intervals and the
            // rules inside it are worked out once, the octaves below `low` are never
            // tried, and the first one whose top passes the limit ends it. The shape
            // is also kept as a set of bits, so that a minor ninth inside it, or a note
            // rubbing against a bass, is one test.
            int shape[4];
            shape[0] = 0;
            for (int j = 1, g = s; j < n; ++j, g = g + 1 < n ? g + 1 : 0)
                shape[j] = shape[j - 1] + gap[g];
            uint64_t bits = 0;
            for (int j = 0; j < n; ++j)
                bits |= uint64_t { 1 } << shape[j];
            if (! relaxed && ((bits & (bits >> 13)) != 0 || (n >= 2 && shape[n - 1] - shape[n - 2] == 1)))
                continue;

            const int first = pcs[s] + octaveBase - 12;
            const int x0 = first < low ? first + 12 * ((low - first + 11) / 12) : first;
            for (int x = x0; x + shape[n - 1] <= topLimit; x += 12)
            {
                if (! relaxed)
                {
                    auto holds = [bits, x] (int note) {
                        const int d = note - x;
                        return d >= 0 && d < 64 && ((bits >> d) & 1u) != 0;
                    };
                    if (bass2 >= 0 && (holds (bass2 + 1) || holds (bass2 + 2) || holds (bass2 + 13)))
                        continue;
                    if (bass >= 0 && holds (bass + 13))
                        continue;
                }
                int c[4];
                for (int j = 0; j < n; ++j)
                    c[j] = x + shape[j];
                const int k = leadCost (prevNotes, prevCount, centre, c, n);
                if (k < best)
                {
                    best = k;
                    bestInversion = s;
                    bestX = x;
                }
            }
        }
        if (best < kNoCost)
        {
            out[0] = bestX;
            for (int j = 1, g = bestInversion; j < n; ++j, g = g + 1 < n ? g + 1 : 0)
                out[j] = out[j - 1] + gap[g];
        }
    }
    if (costOut != nullptr)
        *costOut = best;
    return best < kNoCost;
}

bool VoicingEngine::searchOpen (const int* pcs, int root, int bass, int bass2, int* out, int raise,
                                int reach) const noexcept
{
    int lowest = low - 14;
    if (bass >= 0 && bass + 7 > lowest)
        lowest = bass + 7;
    if (bass2 >= 0 && bass2 + 3 > lowest)
        lowest = bass2 + 3;

    const int leftLimit = low + 4 + raise;
    const int rightLimit = high + 7 + raise;
    int best = kNoCost;

    for (int h = 0; h < 4; ++h)
    {
        const int iv = pitchClass (pcs[h] - root);
        if (iv != 3 && iv != 4 && iv != 10 && iv != 11)
            continue; // the left hand plays a third or a seventh

        int rest[3];
        for (int i = 0, j = 0; i < 4; ++i)
            if (i != h)
                rest[j++] = pcs[i];

        for (int left = atOrAbove (lowest, pcs[h]); left <= leftLimit; left += 12)
        {
            if (bass >= 0 && (left - bass > reach || left - bass == 11))
                continue;

            for (int k = 0; k < 3; ++k)
            {
                for (int r1 = atOrAbove (left + 5, rest[k]); r1 <= rightLimit; r1 += 12)
                {
                    const int r2 = nextAbove (r1, rest[(k + 1) % 3]);
                    const int top = nextAbove (r2, rest[(k + 2) % 3]);
                    const int c[4] = { left, r1, r2, top };

                    if (r1 < low - 2 || top > rightLimit || top - r2 == 1 || top - r1 == 13)
                        continue;
                    if (r1 - left == 13 || r2 - left == 13 || top - left == 13)
                        continue;
                    bool rubs = false;
                    for (int i = 0; i < 4; ++i)
                    {
                        if (bass >= 0 && c[i] - bass == 13)
                            rubs = true;
                        if (bass2 >= 0)
                        {
                            const int d = c[i] - bass2;
                            rubs = rubs || d == 1 || d == 2 || d == 13;
                        }
                    }
                    if (rubs)
                        continue;

                    // A left hand closer than an octave to the bass muddies it.
                    const int k2 = cost (c, 4) + (bass >= 0 && left - bass < 12 ? 12 : 0);
                    if (k2 < best)
                    {
                        best = k2;
                        copyNotes (c, out, 4);
                    }
                }
            }
        }
    }
    return best < kNoCost;
}

Voicing VoicingEngine::make (int rootIn, int quality, const Params& params, VoicingSearch* won) noexcept
{
    Voicing v;
    const int r = pitchClass (rootIn);
    v.root = r;
    v.quality = quality;
    const int q = clampInt (quality, 0, kNumQualities - 1);
    const VoicingRow& row = voicingRow (q, params.style);
    v.count = row.count;

    const int savedLow = low, savedHigh = high, savedCentre = centre;
    const int lift = kStyleLift[clampInt (params.style, 0, kNumSounds - 1)];
    low += lift;
    high += lift;
    centre += lift;

    int pcs[4];
    for (int i = 0; i < row.count; ++i)
        pcs[i] = pitchClass (r + row.intervals[i]);
    sortAscending (pcs, row.count);

    if (params.bassMode >= 1)
    {
        int bass = bassLow + pitchClass (r - bassLow);
        if (lastBass >= 0)
        {
            // A leap of ten or more goes the other way when the band allows it.
            const int d = bass - lastBass;
            const int other = d >= 10 ? bass - 12 : (d <= -10 ? bass + 12 : bass);
            if (other >= bassLow - 2 && other <= bassLow + 13)
                bass = other;
        }
        lastBass = bass;
        if (params.bassMode == 3)
            v.bass = bass + 12;
        else
        {
            v.bass = bass;
            if (params.bassMode == 2)
                v.bass2 = bass + 12;
        }
    }

    VoicingSearch found = VoicingSearch::none;

    if (params.open && row.count == 4 && ! row.shape)
    {
        // The left hand takes the low octave the second bass would have played.
        v.bass2 = -1;
        static constexpr int kTries[4][2] = { { 0, 16 }, { 7, 16 }, { 0, 99 }, { 7, 99 } };
        for (auto& t : kTries)
            if (searchOpen (pcs, r, v.bass, v.bass2, v.notes, t[0], t[1]))
            {
                v.twoHands = true;
                found = VoicingSearch::open;
                break;
            }
    }

    if (found == VoicingSearch::none && row.shape)
    {
        int bestShape[4] {};
        int shapeCost = kNoCost;
        for (int off = 12 * floorDiv12 (low) + r - 24; off <= high; off += 12)
        {
            int c[4];
            for (int i = 0; i < row.count; ++i)
                c[i] = off + row.intervals[i];
            if (c[0] < low - 5 || c[row.count - 1] > high + 5 || ! strictOk (c, row.count, v.bass, v.bass2))
                continue;
            const int k = cost (c, row.count);
            if (k < shapeCost)
            {
                shapeCost = k;
                copyNotes (c, bestShape, row.count);
            }
        }

        const VoicingRow& rootless = kRootless[q < 10 ? q : 10];
        int alt[4];
        for (int i = 0; i < 4; ++i)
            alt[i] = pitchClass (r + rootless.intervals[i]);
        sortAscending (alt, 4);
        int altNotes[4] {};
        int altCost = kNoCost;
        const bool altFound = search (alt, 4, v.bass, v.bass2, 0, false, altNotes, &altCost);

        if (shapeCost < kNoCost && ! (altFound && shapeCost - altCost > 80))
        {
            copyNotes (bestShape, v.notes, row.count);
            found = VoicingSearch::shape;
        }
        else if (altFound)
        {
            copyNotes (altNotes, v.notes, 4);
            v.count = 4;
            found = VoicingSearch::rootless;
        }
    }

    if (found == VoicingSearch::none)
    {
        if (search (pcs, row.count, v.bass, v.bass2, 0, false, v.notes))
            found = VoicingSearch::close;
        else if (search (pcs, row.count, v.bass, v.bass2, 4, false, v.notes))
            found = VoicingSearch::closeHigh;
        else if (search (pcs, row.count, v.bass, v.bass2, 4, true, v.notes))
            found = VoicingSearch::closeRelaxed;
    }

    if (found == VoicingSearch::none)
        v.count = 0; // keeps the memory: the next chord still leads from the last one heard
    else
    {
        copyNotes (v.notes, prevNotes, v.count);
        prevCount = v.count;
    }

    low = savedLow;
    high = savedHigh;
    centre = savedCentre;
    v.rootless = found == VoicingSearch::rootless;
    if (won != nullptr)
        *won = found;
    return v;
}

void VoicingEngine::setRegister (int newRegister) noexcept
{
    const int reg = clampInt (newRegister, 0, 2);
    if (reg == registerIndex)
        return;
    for (int& n : prevNotes)
        n += 4 * (reg - registerIndex);
    registerIndex = reg;
    low = 52 + 4 * reg;
    high = 69 + 4 * reg;
    centre = 60 + 4 * reg;
    bassLow = 28 + 6 * reg;
}

void VoicingEngine::reset() noexcept
{
    static constexpr int kFresh[4] = { 59, 63, 66, 68 };
    for (int i = 0; i < 4; ++i)
        prevNotes[i] = kFresh[i] + 4 * registerIndex;
    prevCount = 4;
    lastBass = -1;
}
} // namespace tolvane
