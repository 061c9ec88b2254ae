/*
 * Plans the chords that lead from the one just played into the next part, a chosen target or the
 * song's end. buildCadence fixes the situation and the goal chord, picks an ending by hash unless
 * one is set, fills wayPlan from the tables, reworks a first chord that stands on the played root,
 * and sets the basses. leaveOutRepeats comes after all of these because it voices the finished
 * chords with their basses. The hash is worked out from the engine's state and a salt alone, so
 * the same position gives the same choice again.
 */
#include "engine/way/WayHome.h"

#include "engine/base/Mixing.h"
#include "engine/harmony/EntryChord.h"
#include "engine/keys/ChordEngine.h"
#include "engine/way/CadenceTables.h"
#include "engine/way/WayRepeats.h"

#include <algorithm>
#include <cstring>

namespace tolvane
{
namespace
{
constexpr int kOutroKind = 4;
// A, B, C play their own octave; P the pre-chorus; I, O and S the one they name.
// The goal code a part is reached by: verse 3, pre-chorus 4, chorus 2, bridge 1.
constexpr int kGoalOfPart[4] = { 3, 4, 2, 1 };
// The part after the one playing, without a form: verse, pre-chorus, chorus, bridge.
constexpr int kGoalAfterPart[4] = { 4, 2, 3, 3 };

// The remainder of a negative number is not positive in C++: -1 % 12 is -1 and has to be lifted to
// 11.
int pitchClass (int x) noexcept { return x % 12 < 0 ? x % 12 + 12 : x % 12; }

// (to - from) mod 12 taken into -5..6.
int signedStep (int from, int to) noexcept
{
    // From 9 to 0 the step is 3; from 0 to 7 it is 7, taken as -5. A tritone stays +6.
    const int d = pitchClass (to - from);
    return d > 6 ? d - 12 : d;
}

bool isMinorQuality (int q) noexcept
{
    return q == 1 || q == 2 || q == 4 || q == 8 || q == 12 || q == 16 || q == 19 || q == 21;
}

// The downcast holds only for a WayHome that is the base part of a ChordEngine; one created on its
// own must not call the methods that use it.
const ChordEngine& engineOf (const WayHome& w) noexcept { return static_cast<const ChordEngine&> (w); }
ChordEngine& engineOf (WayHome& w) noexcept { return static_cast<ChordEngine&> (w); }

int partOf (const ChordEngine& e, int index) noexcept { return e.partOfStep (index); }

bool validStep (const ChordEngine& e) noexcept
{
    return e.stepCount > 0 && e.stepIndex >= 0 && e.stepIndex < e.stepCount;
}

const ChordEngine::PartRecord& goalRecord (const ChordEngine& e, int goal) noexcept
{
    switch (goal)
    {
        case 1: return e.bridgeChords;
        case 2: return e.chorusChords;
        case 4: return e.preChords;
        default: return e.verseChords;
    }
}

// The variation in force: the step's own, else the engine's.
uint32_t variationInForce (const ChordEngine& e) noexcept
{
    if (validStep (e) && e.steps[e.stepIndex].variation > 0)
        return (uint32_t) e.steps[e.stepIndex].variation;
    return (uint32_t) e.variation;
}

// Each value is folded into the running hash, so the order of the calls is part of the result.
uint32_t mixIn (uint32_t h, uint32_t value) noexcept
{
    return murmurMix (h ^ ((h << 6) + (h >> 2) + value));
}

struct Tables
{
    const Ending* endings;
    const ChordItem* base;
    int offset;
};

Tables tablesFor (const ChordEngine& e, int goal, const ChordItem& goalChord) noexcept
{
    if (goal != 0)
    {
        const bool minor = isMinorQuality (goalChord.quality);
        return { minor ? kEndMinor : kEndMajor, minor ? kCadBaseMinor : kCadBaseMajor, goalChord.root };
    }
    // Home: the key's own tables, on the goal (off the key in force only when the
    // song's end lies in the song's key while a step shifts it).
    return { e.curMinor ? kEndMinor : kEndMajor, e.curMinor ? kCadBaseMinor : kCadBaseMajor, goalChord.root };
}

// The first chord of the plan that ending `w` would give with `length` chords.
const ChordItem& firstChordOf (const Tables& t, int w, int length) noexcept
{
    // Must agree with how buildCadence fills the plan, or the weights judge the wrong chord. With
    // length 5 an ending of 2 chords starts at base[4]; with length 1 an ending of 3 starts at its
    // chords[2].
    const Ending& end = t.endings[w];
    if (end.count < length)
        return t.base[kCadBaseSize - std::min (length - end.count, kCadBaseSize)];
    return end.chords[end.count - length];
}

const EndingList& endingList (const WayHome::Situation& s, int length, int goalDegree, bool parallel) noexcept
{
    const bool fromPreOrBridge = s.part == 1 || s.part == 3;
    if (s.atEnd)
        return pickEnding::fin;
    // The same case as `pedal` in buildCadence, which holds the bass a fifth above the goal. These
    // lists contain just endings 1 and 3, whose chords all have root 7, so they sit on that bass.
    if (s.goal == 2 && length >= 2 && fromPreOrBridge)
        return length == 2 ? pickEnding::onVPedal2 : pickEnding::onVPedal;
    if (s.goal == 3)
    {
        if (s.part == 3 && goalDegree == 0 && parallel)
            return pickEnding::soft;
        return goalDegree == 0 ? pickEnding::homeOnI : pickEnding::onVPedal;
    }
    if (s.goal == 2)
        return pickEnding::onV;
    if (s.goal == 4)
        return pickEnding::leadIn;
    return pickEnding::all;
}
} // namespace

WayHome::Situation WayHome::waySituation() const noexcept
{
    const auto& e = engineOf (*this);
    Situation s;
    s.followsForm = e.params.wayTarget < 0;
    const bool steps = e.stepCount > 0;
    s.part = steps ? partOf (e, e.stepIndex) : (e.currentPart >= 0 && e.currentPart <= 3 ? e.currentPart : -1);
    s.atEnd = s.followsForm && steps
              && (e.stepIndex >= e.stepCount - 1 || (e.stepIndex >= 0 && e.steps[e.stepIndex].kind == kOutroKind));

    if (! s.followsForm)
        s.goal = std::min (e.params.wayTarget, 4);
    else if (! steps)
        s.goal = s.part >= 0 ? kGoalAfterPart[s.part] : 0;
    else if (! s.atEnd)
    {
        // A negative index counts as before the first step, giving step 0. Since the end is ruled
        // out above, the result stays below stepCount.
        s.nextStep = std::max (e.stepIndex, -1) + 1;
        s.goal = kGoalOfPart[partOf (e, s.nextStep)];
    }
    return s;
}

ChordItem WayHome::cadenceGoal() const noexcept { return cadenceGoal (waySituation()); }

ChordItem WayHome::cadenceGoal (const Situation& s) const noexcept
{
    const auto& e = engineOf (*this);
    ChordItem goal = e.curMinor ? ChordItem { 0, 1, "i" } : ChordItem { 0, 0, "I" };
    if (s.atEnd)
        goal = e.curMinor ? ChordItem { 0, 8, "i6/9" } : ChordItem { 0, 9, "Imaj9#11" };
    else if (s.goal != 0)
    {
        // A part with recorded chords is entered by its first one. Without any, the bridge has a
        // preset for each colour and the other goals keep the home chord.
        const auto& rec = goalRecord (e, s.goal);
        if (rec.chords != nullptr && rec.count > 0)
        {
            const EntryChord c = entryChord (rec.chords[0], rec.minor, e.params.style);
            goal = { pitchClass (c.root), c.quality, c.label };
        }
        else if (s.goal == 1)
        {
            const bool parallel = e.params.parallelBridge;
            if (e.curMinor)
                goal = parallel ? ChordItem { 5, 6, "IV" } : ChordItem { 3, 0, "bIII" };
            else
                goal = parallel ? ChordItem { 8, 0, "bVI" } : ChordItem { 9, 1, "vi" };
        }
    }

    // Into the key of the step the goal belongs to; the song's end into the song's key.
    if (s.followsForm && e.stepCount > 0 && e.formHasShifts)
    {
        // Roots count from the key in force, so the goal moves by the difference between the keys:
        // with songKey 0, curKey 0 and a shift of 2, root 0 becomes 2.
        const int h = s.nextStep >= 0 ? pitchClass (e.songKey + e.steps[std::min (s.nextStep, 15)].keyShift) : e.songKey;
        goal.root = pitchClass (goal.root + h - e.curKey);
    }
    return goal;
}

namespace
{
int32_t targetKey (const ChordEngine& e, const WayHome::Situation& s, const ChordItem& g) noexcept
{
    // Each field gets its own range in the sum: goal 2, root 7 and quality 1, with the rest zero,
    // give 4 + 112 + 256 = 372. A quality must stay below 32, or it would run into the flag for
    // the end.
    const int p = e.params.parallelBridge ? 1 : 0;
    return p + 2 * s.goal + 16 * g.root + 256 * g.quality + 8192 * (s.atEnd ? 1 : 0)
           + 16384 * (int32_t) variationInForce (e);
}
} // namespace

int32_t WayHome::cadTargetKey() const noexcept
{
    const Situation s = waySituation();
    return targetKey (engineOf (*this), s, cadenceGoal (s));
}

uint32_t WayHome::wayHash (int salt) const noexcept { return wayHash (salt, waySituation()); }

uint32_t WayHome::wayHash (int salt, const Situation& s) const noexcept
{
    const auto& e = engineOf (*this);
    uint32_t c = (uint32_t) e.wayArrivals;
    if (validStep (e))
    {
        const auto& step = e.steps[e.stepIndex];
        // The second step of kind 2 gives 1000 + 128 + 1 = 1129. Counting the earlier steps of the
        // same kind lets a part that returns draw a new value.
        c = 1000u + 64u * step.kind;
        for (int i = 0; i < e.stepIndex; ++i)
            c += e.steps[i].kind == step.kind ? 1u : 0u;
    }
    else if (e.stepCount > 0)
    {
        c = 1000u;
    }
    // The end gives 1 and the goals give even numbers, so the two cannot be mistaken for each
    // other.
    const uint32_t t = s.atEnd ? 0u : 2u * (uint32_t) s.goal;
    const uint32_t end = s.atEnd ? 1u : 0u;

    uint32_t h = murmurMix ((variationInForce (e) + 0x123D0834u) ^ 0x05CA4BEEu);
    h = mixIn (h, 0x9E38448Eu);
    if (h == 0)
        h = 1;
    h = mixIn (h, c + 0x9E3779B9u);
    h = mixIn (h, (uint32_t) salt + 0x9E3779BAu);
    return mixIn (h, t + end + 0x9E3779B9u);
}

void WayHome::buildCadence (int degree) noexcept
{
    auto& e = engineOf (*this);
    const Params& p = e.params;
    const Situation s = waySituation();
    const ChordItem goal = cadenceGoal (s);
    const int X = degree;

    // wayPlan and wayBass have 8 slots, so both this length and a step's own stay within 1..8.
    int length = std::clamp (p.wayChords, 1, 8);
    if (s.followsForm && validStep (e) && e.steps[e.stepIndex].wayChords > 0)
        length = std::min<int> (e.steps[e.stepIndex].wayChords, 8);

    const Tables t = tablesFor (e, s.goal, goal);
    int ending = std::min (p.ending, kNumEndings - 1);
    if (p.ending < 0)
    {
        const EndingList& list = endingList (s, length, goal.root, p.parallelBridge);
        const uint32_t h = wayHash (X, s);
        if (X < 0)
        {
            ending = list.entry[h % (uint32_t) list.count];
        }
        else
        {
            int32_t weight[6] {};
            uint32_t sum = 0;
            for (int i = 0; i < list.count; ++i)
            {
                const ChordItem& first = firstChordOf (t, list.entry[i], length);
                // The interval runs from the played chord up to the plan's first chord, with the
                // table root moved onto the goal by the offset.
                weight[i] = pickEnding::motion[pitchClass (t.offset + first.root - X)];
                sum += (uint32_t) weight[i];
            }
            // Example: X 0, offset 0, length 2 and list onV. Endings 0 and 1 start on root 7 and
            // weigh 1 each, ending 3 starts on approach root 2 and weighs 4. Of the sum 6, pick 0
            // takes ending 0, pick 1 ending 1, and 2..5 ending 3.
            const uint32_t pick = h % sum;
            uint32_t running = 0;
            ending = list.entry[list.count - 1];
            for (int i = 0; i < list.count; ++i)
            {
                running += (uint32_t) weight[i];
                if (running > pick)
                {
                    ending = list.entry[i];
                    break;
                }
            }
        }
    }

    // Approach chords, then the ending (its last `length` chords when it is longer).
    const Ending& end = t.endings[ending];
    // Together the two loops write exactly `length` chords. Length 4 with ending 1 in major gives
    // VI7, ii, Vsus, V7.
    int n = 0;
    for (int k = std::max (0, length - end.count); k > 0; --k)
        e.wayPlan[n++] = t.base[kCadBaseSize - k];
    for (int i = std::max (0, end.count - length); i < end.count; ++i)
        e.wayPlan[n++] = end.chords[i];
    // Table labels are named from the goal, so once the roots are moved they must be named again
    // from the key in force.
    if (t.offset != 0)
        for (int i = 0; i < n; ++i)
        {
            e.wayPlan[i].root = pitchClass (t.offset + e.wayPlan[i].root);
            e.wayPlan[i].label = romanFor (e.wayPlan[i].root, e.wayPlan[i].quality);
        }

    e.wayTargetKey = targetKey (e, s, goal);
    e.wayGoal = s.goal;
    e.wayEndsSong = s.atEnd;
    // Settled now: the goal's label may come from a made slot that is written again later.
    wayGoalMade = goal.label != nullptr && e.keys.labels.isChangeable (goal.label);
    if (wayGoalMade)
    {
        // strncpy writes no terminator when the label fills the space, so the last byte is set by
        // hand.
        std::strncpy (wayGoalText, goal.label, sizeof wayGoalText - 1);
        wayGoalText[sizeof wayGoalText - 1] = 0;
    }
    // For a made label the pointer leads into wayGoalText, which a later buildCadence may
    // overwrite. A null label becomes an empty string.
    wayGoalChord = { goal.root, goal.quality, wayGoalMade ? wayGoalText : (goal.label != nullptr ? goal.label : "") };

    const bool pedal = s.goal == 2 && length >= 2 && (s.part == 1 || s.part == 3);
    ChordItem& first = e.wayPlan[0];
    // The way would open on the root that is already sounding. `first` refers to wayPlan[0], so
    // what is assigned to it changes the plan itself.
    if (X >= 0 && first.root == X)
    {
        const int played = e.voicing.quality;
        const bool secondOnX = length >= 2 && e.wayPlan[1].root == X;
        if (! pedal && (isDominantQuality (played) || p.style == 7 || (isDominantQuality (first.quality) && secondOnX)))
        {
            // The minor chord a fifth above X takes the first place: for X 7 that is root 2 with
            // quality 1.
            const int fifth = pitchClass (X + 7);
            first = { fifth, 1, romanFor (fifth, 1) };
        }
        else if (first.quality != 7)
        {
            first = { X, 7, buildCadenceTables::dom13[pitchClass (X)] };
            // The first chord is now a 13 on X, so a dominant second chord on the same root
            // becomes quality 3 to differ from it, unless quality 3 was just played.
            if (secondOnX && isDominantQuality (e.wayPlan[1].quality) && played != 3)
                e.wayPlan[1] = { X, 3, romanFor (X, 3) };
        }
    }

    // -1 leaves a chord on its own root. Slots past the plan's length must hold it too.
    std::fill (e.wayBass, e.wayBass + 8, -1);
    if (pedal)
    {
        std::fill (e.wayBass, e.wayBass + length, pitchClass (goal.root + 7));
    }
    else if (X >= 0 && length == 1)
    {
        // A single chord that leaps 3 or more semitones and then turns back is replaced when the
        // goal lies only 2 to 4 away. With goal 0, X 9 and first root 1, the steps are a 3, b 4, c
        // -1: the chord becomes root 7 over bass 11, so the bass climbs 9, 11, 0. With X 2 and
        // first root 5 they are -2, 3, -5, and root 1 makes it fall 2, 1, 0.
        const int a = signedStep (X, goal.root);
        const int b = signedStep (X, first.root);
        const int c = signedStep (first.root, goal.root);
        const int absA = a < 0 ? -a : a;
        if (absA >= 2 && absA <= 4 && (b >= 3 || b <= -3) && c != 0 && (b > 0) != (c > 0))
        {
            const int root = pitchClass (goal.root + (a > 0 ? 7 : 1));
            first = { root, 6, romanFor (root, 6) };
            e.wayBass[0] = a > 0 ? pitchClass (goal.root - 1) : -1;
        }
    }

    // No chord of the way sounds like the one before it, none is the goal.
    e.wayCount = leaveOutRepeats (e, length, goal, t.base, t.offset);
    e.wayStep = 0;
    // This keeps the length asked for; wayCount can be smaller once repeats are left out.
    e.wayLen = length;
    e.wayEnding = ending;
}
} // namespace tolvane
