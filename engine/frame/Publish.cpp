#include "engine/frame/Publish.h"
#include "engine/form/FormCopy.h"

#include <algorithm>

namespace tolvane
{
namespace
{
const char* const kWayEndingName[6] = {
    "tritone slide", "classic V", "back door", "soul dominant", "plagal, minor iv", "aeolian lift",
};

// The places of the way chain after the planned chords show the way's goal chord as
// it was settled when the plan was built (a made slot's label by value).
void publishWayGoal (const ChordEngine& e, PublishedState& w, int planned) noexcept
{
    const ChordItem& goal = e.wayGoalChord;
    if (e.wayGoalMade)
        w.wayGoalMadeLabel.write (e.wayGoalText);
    for (int i = planned; i < 9; ++i)
    {
        w.wayLabel[i].store (e.wayGoalMade ? kMadeLabelShown : (goal.label != nullptr ? goal.label : ""));
        w.wayRoot[i].store (goal.root);
        w.wayQuality[i].store (goal.quality);
    }
}
} // namespace

int barsOfStep (const ChordEngine& e, int index) noexcept
{
    return stepBars (e, index);
}

void publishState (const ChordEngine& e, const BlockFrame& frame, PublishedState& w) noexcept
{
    for (int word = 0; word < 2; ++word)
    {
        uint64_t bits = 0;
        for (int i = 0; i < 64; ++i)
            bits |= e.sounding[word * 64 + i] ? uint64_t { 1 } << i : 0;
        w.soundingMask[word].store (bits);
    }

    const bool arp = e.params.arpOn;
    w.wheelStep.store (std::clamp (e.wheelStep, 0, arp ? 8 : 4));
    w.pedalShown.store (frame.sustainDown || frame.harpPedal || e.enginePedal);
    w.wheelStops.store (arp ? 9 : 5);

    w.wayCount.store (e.wayCount);
    w.wayStep.store (e.wayStep);
    w.wayEndingName.store (e.wayCount > 0 && e.wayEnding >= 0 && e.wayEnding < 6 ? kWayEndingName[e.wayEnding] : "");
    w.wayTarget.store (e.wayGoal);
    w.formStep.store (e.stepIndex);

    const int wayChords = std::clamp (e.params.wayChords, 1, 8);
    const int steps = std::clamp (e.stepCount, 0, 16);
    if (steps == 0)
    {
        w.stepBarsLeft.store (-1.0f);
        w.stepLeft.store (-1);
        w.stepProgress.store (0.0f);
        w.wayLength.store (wayChords);
    }
    else
    {
        const int index = std::clamp (e.stepIndex, 0, steps - 1);
        const int bars = barsOfStep (e, index);
        w.stepBarsLeft.store (e.wasPlaying ? (float) std::max (0.0, e.stepStartBar + bars - e.barPos) : -1.0f);
        w.stepLeft.store (std::max (0, bars - e.chordsInStep));
        const double done = e.wasPlaying ? e.barPos - e.stepStartBar : (double) e.chordsInStep;
        w.stepProgress.store ((float) std::clamp (done / std::max (bars, 1), 0.0, 1.0));
        const int digit = e.steps[index].wayChords;
        w.wayLength.store (e.params.wayTarget < 0 && digit > 0 ? std::min (digit, 8) : wayChords);
        for (int i = 0; i < steps; ++i)
            w.formStepBars[i].store (barsOfStep (e, i));
    }

    const int planned = std::clamp (e.wayCount, 0, 8);
    for (int i = 0; i < planned; ++i)
    {
        w.wayLabel[i].store (e.wayPlan[i].label != nullptr ? e.wayPlan[i].label : "");
        w.wayRoot[i].store (e.wayPlan[i].root);
        w.wayQuality[i].store (e.wayPlan[i].quality);
    }
    publishWayGoal (e, w, planned);

    w.keyNow.store (e.curKey);
    w.minorNow.store (e.curMinor ? 1 : 0);
    w.inputMask[0].store (frame.inputRava[0]);
    w.inputMask[1].store (frame.inputRava[1]);
}
} // namespace tolvane
