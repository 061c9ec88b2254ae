#include "engine/keys/ChordEngine.h"
#include "engine/form/FormCopy.h"
#include "engine/base/Mixing.h"
#include "engine/base/Pitch.h"

#include <algorithm>
#include <cmath>

namespace tolvane
{
void ChordEngine::enteredPart() noexcept
{
    uint32_t seed = (uint32_t) variation;
    uint32_t salt = 0x9E377A2Au;
    const bool inForm = stepCount > 0 && stepIndex < stepCount;
    if (inForm)
    {
        const auto& step = steps[stepIndex];
        if (step.variation > 0)
            seed = (uint32_t) step.variation;
        salt += stepOccurrence (stepIndex);
    }

    uint32_t x = murmurMix ((seed + 305989684u) ^ 0x05CA4BEEu);
    x ^= salt + (x << 6) + (x >> 2);
    x = murmurMix (x);
    // xorshift32 stays at 0 for ever from a zero state.
    rng = x == 0 ? 1u : x;
    chordsInPart = 0;

    if (inForm && formHasShifts)
    {
        curKey = pitchClass (songKey + steps[stepIndex].keyShift);
        curMinor = songMinor;
    }
}

void ChordEngine::setVariation (int value) noexcept
{
    const int v = std::clamp (value, 1, 9999);
    if (v == variation)
        return;
    variation = v;
    enteredPart();
    wayLen = -1;
}

void ChordEngine::playedPart (int part, int entry) noexcept
{
    currentPart = part;
    if (stepCount <= 0)
        return;
    moveFormToPart (part, entry);
}

void ChordEngine::restartForm() noexcept
{
    stepIndex = 0;
    currentPart = -1;
    chordsInStep = 0;
    wayArrivals = 0;
    stepStartBar = wasPlaying ? std::floor (barPos + 0.5) : 0.0;
    enteredPart();
}

void ChordEngine::followForm (double bar, bool playing, bool restartRequested, double barPace) noexcept
{
    barPos = bar;
    barsPerSample = playing && std::isfinite (barPace) && barPace > 0.0 ? barPace : 0.0;
    if (playing)
    {
        const bool startsNow = ! wasPlaying;
        if (startsNow)
            stepStartBar = std::floor (bar + 0.5);
        wasPlaying = true;
        advanceFormByBars (bar);
        if (restartRequested || startsNow)
            restartForm();
    }
    else
    {
        wasPlaying = false;
        if (restartRequested)
            restartForm();
    }
}

void ChordEngine::followFormAt (long long time) noexcept
{
    if (wasPlaying && barsPerSample > 0.0 && time > blockStart)
        advanceFormByBars (barPos + (double) (time - blockStart) * barsPerSample);
}

// By bars only into a step of the same part, and at most one step a call (the
// block's start, a key): after a jump forward the form catches up step by step.
void ChordEngine::advanceFormByBars (double bar) noexcept
{
    if (stepCount <= 0 || stepIndex + 1 >= stepCount || partOfStep (stepIndex + 1) != partOfStep (stepIndex))
        return;
    const int bars = stepBars (*this, stepIndex);
    if (bar - stepStartBar < bars - 0.001)
        return;
    ++stepIndex;
    currentPart = partOfStep (stepIndex);
    chordsInStep = 0;
    enteredPart();
    stepStartBar += bars;
}

void ChordEngine::moveFormToPart (int part, int entry) noexcept
{
    const int now = partOfStep (stepIndex);
    if (part != now)
    {
        // The next step of that part, wrapping past the last to the first.
        for (int k = 1; k < stepCount; ++k)
        {
            const int index = (stepIndex + k) % stepCount;
            if (partOfStep (index) == part)
            {
                stepIndex = index;
                enteredPart();
                break;
            }
        }
        chordsInStep = 0;
        stepStartBar = wasPlaying ? std::floor (barPos + 0.5) : 0.0;
    }
    else if (stepIndex + 1 < stepCount && ! wasPlaying && entry >= 0 && partOfStep (stepIndex + 1) == part
             && entry == firstStep[std::clamp (part, 0, 3)] && chordsInStep >= stepBars (*this, stepIndex))
    {
        // Stopped, a step lasts its bars counted in chords and ends on the part's first chord.
        ++stepIndex;
        chordsInStep = 0;
        enteredPart();
    }
    ++chordsInStep;
}
} // namespace tolvane
