#include "engine/voicing/VoicingFixups.h"

#include "engine/base/Pitch.h"
#include "engine/harmony/ChordTables.h"
#include "engine/voicing/VoicingTables.h"

#include <algorithm>

namespace tolvane
{
namespace
{
// Puts x into notes[from..count-1], which are sorted and have a free last place.
void insertSorted (int* notes, int count, int from, int x) noexcept
{
    int j = count - 1;
    for (; j > from && notes[j - 1] > x; --j)
        notes[j] = notes[j - 1];
    notes[j] = x;
}

void copy4 (const int* from, int* to) noexcept
{
    for (int i = 0; i < 4; ++i)
        to[i] = from[i];
}

// A solo step's sounds 6..8 take sound 9's rows.
int soloStyle (int style) noexcept { return style >= 6 && style <= 8 ? 9 : style; }

int bitCount (uint32_t bits) noexcept
{
    int n = 0;
    for (; bits != 0; bits &= bits - 1)
        ++n;
    return n;
}

uint32_t classesOf (int root, const VoicingRow& row, int count) noexcept
{
    uint32_t bits = 0;
    for (int i = 0; i < count; ++i)
        bits |= 1u << pitchClass (root + row.intervals[i]);
    return bits;
}
} // namespace

int lowestMovable (const Voicing& v) noexcept { return v.twoHands && v.count >= 3 ? 1 : 0; }

int climbNotes (int* notes, int count, int s0, int steps) noexcept
{
    int done = 0;
    for (; done < steps; ++done)
    {
        if (s0 >= count - 1 || notes[s0] > kClimbCeiling)
            break;
        const int moved = notes[s0] + 12;
        for (int i = s0; i < count - 1; ++i)
            notes[i] = notes[i + 1];
        // A shape wider than an octave keeps the moved note under its top.
        insertSorted (notes, count, s0, moved);
    }
    return done;
}

void applySlashBass (Voicing& v, int slashBass, int bassLow) noexcept
{
    if (slashBass < 0 || v.bass < 0)
        return;
    const int shift = pitchClass (slashBass - bassLow) - pitchClass (v.root - bassLow);
    v.bass += shift;
    if (v.bass2 >= 0)
        v.bass2 += shift;
}

int wheelClimbSteps (int wheelStep, bool arpOn) noexcept
{
    if (wheelStep < 0)
        return 0;
    const int most = arpOn ? 8 : 4;
    return wheelStep < most ? wheelStep : most;
}

int applyWheelClimb (Voicing& v, int wheelStep, bool arpOn, int* climbBase) noexcept
{
    copy4 (v.notes, climbBase);
    const int climb = wheelClimbSteps (wheelStep, arpOn);
    climbNotes (v.notes, v.count, lowestMovable (v), climb);
    return climb;
}

bool chorusArrivalLift (Voicing& v, int prevTop) noexcept
{
    const int n = v.count;
    if (n < 2 || v.notes[n - 1] >= prevTop)
        return false;
    const int s0 = lowestMovable (v);
    for (int inversions = 1; inversions <= 3; ++inversions)
    {
        int tryNotes[4];
        copy4 (v.notes, tryNotes);
        climbNotes (tryNotes, n, s0, inversions);
        const int top = tryNotes[n - 1];
        if (top > 108)
            return false;
        if (top >= prevTop && top - tryNotes[n - 2] != 1)
        {
            copy4 (tryNotes, v.notes);
            return true;
        }
    }
    return false;
}

bool partEntryDrop (Voicing& v, int prevTop, int* climbBase, VoicingEngine& voicer) noexcept
{
    const int n = v.count;
    if (n < 3)
        return false;
    int work[4];
    copy4 (v.notes, work);
    bool changed = false;

    for (int drops = 0; drops < 2 && work[n - 1] > prevTop + 1; ++drops)
    {
        int tryNotes[4];
        copy4 (work, tryNotes);
        const int oldTop = tryNotes[n - 1];
        const int dropped = oldTop - 12;
        // The top's place is free; the dropped note goes in as the lowest movable one,
        // under the left hand too if it falls that low, so the notes stay low to high.
        insertSorted (tryNotes, n, 0, dropped);
        const int newTop = tryNotes[n - 1];
        const bool stands = oldTop >= 67 && newTop >= prevTop - 4 && newTop - tryNotes[n - 2] != 1
                            && (v.bass < 0 || dropped - v.bass >= 3);
        if (! stands)
            break;
        copy4 (tryNotes, work);
        changed = true;
    }

    if (changed)
    {
        copy4 (work, v.notes);
        copy4 (work, climbBase);
        copy4 (work, voicer.prevNotes);
        voicer.prevCount = n;
    }
    return changed;
}
Voicing voiceForKey (VoicingEngine& voicer, int root, int quality, int slashBass, const Params& p, bool soloStep,
                     int wheelStep, int* climbBase, int& climb) noexcept
{
    voicer.setRegister (std::clamp (p.registerIndex, 0, 2));
    Voicing v;
    if (soloStep)
    {
        // A solo step plays its colours, sounds 6..8 with sound 9's rows: only then
        // are the settings copied.
        Params solo = p;
        solo.style = soloStyle (p.style);
        v = voicer.make (root, soloColourQuality (quality, p.soloColour), solo);
    }
    else
    {
        v = voicer.make (root, quality, p);
    }
    if (slashBass >= 0 && v.bass >= 0)
        applySlashBass (v, slashBass, voicer.bassLow);
    climb = applyWheelClimb (v, wheelStep, p.arpOn, climbBase);
    return v;
}

KeyClasses keyClasses (int root, int quality, const Params& p, bool soloStep) noexcept
{
    // As make() picks its rows: every search places each of the row's pitch classes,
    // a shape its own notes, and the wheel's climb moves notes by octaves. The last
    // search, without the interval rules and with the top 4 above the window, always
    // finds an inversion of up to four different pitch classes: one of them spans at
    // most 9, and a window of 16 or more holds it from the first note at or above its
    // bottom.
    const int q = clampInt (soloStep ? soloColourQuality (quality, p.soloColour) : quality, 0, kNumQualities - 1);
    const VoicingRow& row = voicingRow (q, soloStep ? soloStyle (p.style) : p.style);
    const int r = pitchClass (root);
    KeyClasses k;
    k.row = classesOf (r, row, row.count);
    if (row.shape)
        k.rootless = classesOf (r, kRootless[q < 10 ? q : 10], 4);
    k.sounds = row.count >= 1 && row.count <= 4 && bitCount (k.row) == row.count;
    return k;
}

KeyClasses soundingClasses (const Voicing& v) noexcept
{
    KeyClasses k;
    for (int i = 0; i < v.count; ++i)
        k.row |= 1u << pitchClass (v.notes[i]);
    k.sounds = v.count > 0;
    return k;
}

bool maySoundAlike (const KeyClasses& a, const KeyClasses& b) noexcept
{
    if (! a.sounds && ! b.sounds)
        return true;
    auto among = [&b] (uint32_t set) { return set != 0 && (set == b.row || set == b.rootless); };
    return among (a.row) || among (a.rootless);
}
} // namespace tolvane
