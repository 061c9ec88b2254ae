#include "engine/way/WayRepeats.h"

#include "engine/base/Pitch.h"
#include "engine/keys/ChordEngine.h"
#include "engine/voicing/VoicingFixups.h"
#include "engine/way/CadenceTables.h"

#include <algorithm>

namespace tolvane
{
namespace
{
constexpr int kSoloKind = 6;
// The part a goal lands in: home, bridge, chorus, verse, pre-chorus.
constexpr int kPartOfGoal[5] = { 0, 3, 2, 0, 1 };

bool sameNotes (const Voicing& a, const Voicing& b) noexcept
{
    return a.count == b.count && a.bass == b.bass && a.bass2 == b.bass2 && std::equal (a.notes, a.notes + a.count, b.notes);
}

bool isGoal (const ChordItem& c, int bass, const ChordItem& goal) noexcept
{
    return bass < 0 && pitchClass (c.root) == pitchClass (goal.root) && c.quality == goal.quality;
}

bool inSolo (const ChordEngine& e) noexcept
{
    return e.stepCount > 0 && e.stepIndex >= 0 && e.stepIndex < e.stepCount && e.steps[e.stepIndex].kind == kSoloKind;
}

// A plan chord voiced as its press will voice it; the last one leads into the
// voicing the goal's part started with, as its press does.
Voicing voiceAhead (const ChordEngine& e, VoicingEngine& voicer, const ChordItem& c, int bass, bool last,
                    const ChordItem& goal) noexcept
{
    if (last)
    {
        const auto& slot = e.goalCache[kPartOfGoal[std::clamp (e.wayGoal, 0, 4)]];
        if (slot.voicing.count >= 1 && slot.root == pitchClass (e.curKey + goal.root))
        {
            std::copy (slot.voicing.notes, slot.voicing.notes + 4, voicer.prevNotes);
            voicer.prevCount = slot.voicing.count;
        }
    }
    int climbBase[4] {};
    int climb = 0;
    return voiceForKey (voicer, e.curKey + c.root, c.quality, bass >= 0 ? e.curKey + bass : -1, e.params, inSolo (e),
                        e.wheelStep, climbBase, climb);
}

// The pitch class of the bass a plan chord's voicing sounds (its slash bass, else its
// root) while the bass plays; -1 when it does not.
int bassClassOf (const ChordEngine& e, const ChordItem& c, int bass) noexcept
{
    return e.params.bassMode >= 1 ? pitchClass (e.curKey + (bass >= 0 ? bass : c.root)) : -1;
}

int bassClassOf (const Voicing& v) noexcept { return v.bass >= 0 ? pitchClass (v.bass) : -1; }

// Two voicings on basses of different pitch classes never sound the same notes: no
// voicing is needed to tell them apart.
bool bassesDiffer (int a, int b) noexcept { return a >= 0 && a != b; }

// Nor two whose upper notes can take no set of pitch classes in common.
KeyClasses classesAhead (const ChordEngine& e, const ChordItem& c) noexcept
{
    return keyClasses (e.curKey + c.root, c.quality, e.params, inSolo (e));
}
} // namespace

int leaveOutRepeats (ChordEngine& e, int count, const ChordItem& goal, const ChordItem* approach, int offset) noexcept
{
    int n = std::clamp (count, 0, 8);
    VoicingEngine voicer = e.voicer;
    Voicing before = e.voicing;
    // What the chord before can sound: its bass and pitch classes, known before it is
    // voiced.
    int beforeBass = bassClassOf (e.voicing);
    KeyClasses beforeClasses = soundingClasses (e.voicing);
    // Kept chords not voiced yet, oldest first: a later chord that must be voiced
    // leads from them, so they are voiced then, in order (none of them was the last).
    int unvoiced[8];
    int unvoicedCount = 0;
    for (int i = 0; i < n;)
    {
        const bool last = i == n - 1;
        const ChordItem& c = e.wayPlan[i];
        const int bass = bassClassOf (e, c, e.wayBass[i]);
        const KeyClasses classes = classesAhead (e, c);
        bool repeats = false, voiced = false;
        if (n > 1)
        {
            repeats = isGoal (c, e.wayBass[i], goal);
            if (! repeats && ! bassesDiffer (bass, beforeBass) && maySoundAlike (classes, beforeClasses))
            {
                for (int k = 0; k < unvoicedCount; ++k)
                    before = voiceAhead (e, voicer, e.wayPlan[unvoiced[k]], e.wayBass[unvoiced[k]], false, goal);
                if (unvoicedCount > 0)
                    beforeClasses = soundingClasses (before);
                unvoicedCount = 0;
                if (maySoundAlike (classes, beforeClasses))
                {
                    const VoicingEngine kept = voicer;
                    const Voicing v = voiceAhead (e, voicer, c, e.wayBass[i], last, goal);
                    repeats = sameNotes (v, before);
                    if (repeats)
                        voicer = kept;
                    else
                        before = v;
                    voiced = true;
                }
            }
        }
        if (repeats)
        {
            std::copy (e.wayPlan + i + 1, e.wayPlan + n, e.wayPlan + i);
            std::copy (e.wayBass + i + 1, e.wayBass + n, e.wayBass + i);
            e.wayBass[--n] = -1;
            continue;
        }
        if (! voiced && ! last)
            unvoiced[unvoicedCount++] = i;
        beforeBass = bass;
        beforeClasses = voiced ? soundingClasses (before) : classes;
        ++i;
    }
    if (n != 1)
        return n;

    const int sounding = bassClassOf (e.voicing);
    const KeyClasses heard = soundingClasses (e.voicing);
    auto soundsAsNow = [&] (const ChordItem& c, int bass) {
        if (bassesDiffer (bassClassOf (e, c, bass), sounding) || ! maySoundAlike (classesAhead (e, c), heard))
            return false;
        VoicingEngine look = e.voicer;
        return sameNotes (voiceAhead (e, look, c, bass, true, goal), e.voicing);
    };
    if (! isGoal (e.wayPlan[0], e.wayBass[0], goal) && ! soundsAsNow (e.wayPlan[0], e.wayBass[0]))
        return n;
    for (int k = kCadBaseSize - 1; k >= 0; --k)
    {
        ChordItem c = approach[k];
        if (offset != 0)
            c = { pitchClass (offset + c.root), c.quality, romanFor (offset + c.root, c.quality) };
        if (isGoal (c, -1, goal) || soundsAsNow (c, -1))
            continue;
        e.wayPlan[0] = c;
        e.wayBass[0] = -1;
        break;
    }
    return n;
}
} // namespace tolvane
