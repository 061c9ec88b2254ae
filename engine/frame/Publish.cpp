/*
 * Copies engine and frame state into the published words, reading both through const references,
 * so the call changes neither. Counts and step indices are clamped before they are used on an
 * array. Each word is stored on its own, so a reader must not take them together as one consistent
 * snapshot.
 */
#include "engine/frame/Publish.h"
#include "engine/form/FormCopy.h"

#include <algorithm>

namespace tolvane
{
namespace
{
// Indexed by wayEnding, 0..5. The literals live as long as the program, so their bare pointers can
// be published.
const char* const kWayEndingName[6] = {
    "tritone slide", "classic V", "back door", "soul dominant", "plagal, minor iv", "aeolian lift",
};

// The places of the way chain after the planned chords show the way's goal chord as
// it was settled when the plan was built (a made slot's label by value).
void publishWayGoal (const ChordEngine& e, PublishedState& w, int planned) noexcept
{
    const ChordItem& goal = e.wayGoalChord;
    // The text is written before any label below announces it with kMadeLabelShown.
    if (e.wayGoalMade)
        w.wayGoalMadeLabel.write (e.wayGoalText);
    // At most 8 chords are planned, so the ninth place shows the goal in every case; with 3
    // planned, places 3..8 do.
    for (int i = planned; i < 9; ++i)
    {
        w.wayLabel[i].store (e.wayGoalMade ? kMadeLabelShown : (goal.label != nullptr ? goal.label : ""), kRelease);
        w.wayRoot[i].store (goal.root, kRelaxed);
        w.wayQuality[i].store (goal.quality, kRelaxed);
    }
}
} // namespace

int barsOfStep (const ChordEngine& e, int index) noexcept
{
    return stepBars (e, index);
}

void publishState (const ChordEngine& e, const BlockFrame& frame, PublishedState& w) noexcept
{
    // The audition's notes sound at the output too: the sent keyboard shows them.
    uint64_t sounding[2] = { e.sounding.bits[0], e.sounding.bits[1] };
    for (int i = 0; i < std::clamp (frame.auditionCount, 0, 8); ++i)
    {
        // Note 70 lands in word 1, bit 6. The bits are set in a local copy, so the engine's own
        // record of sounding notes stays as it is.
        const int note = frame.auditionNotes[i] & 127;
        sounding[note >> 6] |= uint64_t { 1 } << (note & 63);
    }
    w.soundingMask[0].store (sounding[0], kRelaxed);
    w.soundingMask[1].store (sounding[1], kRelaxed);

    const bool arp = e.params.arpOn;
    w.wheelStep.store (std::clamp (e.wheelStep, 0, arp ? 8 : 4), kRelaxed);
    w.pedalShown.store (frame.sustainDown || frame.harpPedal || e.enginePedal, kRelaxed);
    w.wheelStops.store (arp ? 9 : 5, kRelaxed);

    w.wayCount.store (e.wayCount, kRelaxed);
    w.wayStep.store (e.wayStep, kRelaxed);
    w.wayEndingName.store (e.wayCount > 0 && e.wayEnding >= 0 && e.wayEnding < 6 ? kWayEndingName[e.wayEnding] : "", kRelease);
    w.wayTarget.store (e.wayGoal, kRelaxed);
    w.formStep.store (e.stepIndex, kRelaxed);

    const int wayChords = std::clamp (e.params.wayChords, 1, 8);
    const int steps = std::clamp (e.stepCount, 0, 16);
    // Handled apart because with no steps the clamp below would get an upper limit of -1. Here -1
    // stands for "nothing left to show".
    if (steps == 0)
    {
        w.stepBarsLeft.store (-1.0f, kRelaxed);
        w.stepLeft.store (-1, kRelaxed);
        w.stepProgress.store (0.0f, kRelaxed);
        w.wayLength.store (wayChords, kRelaxed);
    }
    else
    {
        const int index = std::clamp (e.stepIndex, 0, steps - 1);
        const int bars = barsOfStep (e, index);
        // In play the song position counts: a 4-bar step begun at bar 8 has 2.5 bars left at bar
        // 9.5, with progress 0.375. Stopped, the chords played in the step count instead, so one
        // chord gives 0.25.
        w.stepBarsLeft.store (e.wasPlaying ? (float) std::max (0.0, e.stepStartBar + bars - e.barPos) : -1.0f, kRelaxed);
        w.stepLeft.store (std::max (0, bars - e.chordsInStep), kRelaxed);
        const double done = e.wasPlaying ? e.barPos - e.stepStartBar : (double) e.chordsInStep;
        w.stepProgress.store ((float) std::clamp (done / std::max (bars, 1), 0.0, 1.0), kRelaxed);
        // The step's own way length counts only while wayTarget is negative and the digit is above
        // 0; otherwise the parameter's length is shown.
        const int digit = e.steps[index].wayChords;
        w.wayLength.store (e.params.wayTarget < 0 && digit > 0 ? std::min (digit, 8) : wayChords, kRelaxed);
        for (int i = 0; i < steps; ++i)
            w.formStepBars[i].store (barsOfStep (e, i), kRelaxed);
    }

    const int planned = std::clamp (e.wayCount, 0, 8);
    for (int i = 0; i < planned; ++i)
    {
        // A missing label becomes an empty text, so no null pointer is published here.
        w.wayLabel[i].store (e.wayPlan[i].label != nullptr ? e.wayPlan[i].label : "", kRelease);
        w.wayRoot[i].store (e.wayPlan[i].root, kRelaxed);
        w.wayQuality[i].store (e.wayPlan[i].quality, kRelaxed);
    }
    publishWayGoal (e, w, planned);

    w.keyNow.store (e.curKey, kRelaxed);
    w.minorNow.store (e.curMinor ? 1 : 0, kRelaxed);
    w.inputMask[0].store (frame.inputRava[0], kRelaxed);
    w.inputMask[1].store (frame.inputRava[1], kRelaxed);
}
} // namespace tolvane
