#include "engine/keys/ChordEngine.h"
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

void ChordEngine::followForm (double bar, bool playing, bool restartRequested) noexcept
{
    barPos = bar;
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

// Moving through the steps of a form, by bars and by the part a key plays, comes
// with the song form.
void ChordEngine::advanceFormByBars (double) noexcept {}

void ChordEngine::moveFormToPart (int, int) noexcept {}
} // namespace tolvane
