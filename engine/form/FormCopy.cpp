/*
 * Copies a changed form into the engine, skipping blocks whose version was already seen, and
 * derives a step's length from the engine's copy.
 */
#include "engine/form/FormCopy.h"

#include <algorithm>

namespace tolvane
{
namespace
{
} // namespace

void takeFormSteps (ChordEngine& e, const FormSteps& f) noexcept
{
    const int n = std::clamp<int> (f.count, 0, kMaxFormSteps);
    bool shifts = false;
    for (int i = 0; i < n; ++i)
    {
        const auto& s = f.step[i];
        auto& d = e.steps[i];
        // Clamping comes before the narrowing cast, so -1 is stored as 0 instead of wrapping to
        // 255.
        d.kind = (uint8_t) std::clamp<int> (s.kind, 0, 6);
        d.wayChords = (uint8_t) std::clamp<int> (s.wayChords, 0, 8);
        d.bars = (uint8_t) std::clamp<int> (s.bars, 0, 64);
        d.playsOn = (uint8_t) std::clamp<int> (s.playsOn, 0, 3);
        d.variation = (int16_t) std::clamp<int> (s.variation, 0, 999);
        d.keyShift = (int8_t) std::clamp<int> (s.keyShift, -6, 7);
        shifts = shifts || d.keyShift != 0;
    }
    e.stepCount = n;
    e.formHasShifts = shifts;
    // A shorter form can leave the index past its end; it returns to 0, also when the form is
    // empty.
    if (e.stepIndex >= e.stepCount)
        e.stepIndex = 0;
}

void copyFormSteps (const FormStore& store, int32_t& versionSeen, ChordEngine& e) noexcept
{
    // Most blocks bring no new form: no step record to clear for it.
    if (store.formVersion.load (std::memory_order_acquire) == versionSeen)
        return;
    FormSteps f;
    if (readForm (store, versionSeen, f))
        takeFormSteps (e, f);
}

int stepBars (const ChordEngine& e, int index) noexcept
{
    const auto& step = e.steps[std::clamp (index, 0, 15)];
    if (step.bars > 0)
        return step.bars;
    const int part = e.partOfStep (index);
    const int n = e.stepCountOf[part] > 0 ? e.stepCountOf[part] : 8;
    if (n >= 8)
        return n;
    // Rounds up to whole passes of the play order: n = 3 gives 10 / 3 * 3 = 9 bars.
    return (8 + n - 1) / n * n;
}
} // namespace tolvane
