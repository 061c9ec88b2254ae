/*
 * Passes a form through a record of atomic words without a lock: storeForm writes the words and
 * raises a version, and readForm copies them out only when that version differs from the one its
 * caller saw last.
 */
#include "engine/form/FormStore.h"

#include <algorithm>

namespace tolvane
{
void storeForm (FormStore& store, const FormSteps& steps) noexcept
{
    const int n = std::clamp<int> (steps.count, 0, kMaxFormSteps);
    for (int i = 0; i < n; ++i)
    {
        const auto& s = steps.step[i];
        store.formKind[i].store (s.kind);
        store.formWayChords[i].store (s.wayChords);
        store.formBars[i].store (s.bars);
        store.formPlaysOn[i].store (s.playsOn);
        store.formVariation[i].store (s.variation);
        store.formKeyShift[i].store (s.keyShift);
    }
    store.formCount.store (n);
    store.formVersion.fetch_add (1);
}

bool readForm (const FormStore& store, int32_t& versionSeen, FormSteps& out) noexcept
{
    const int32_t version = store.formVersion.load();
    if (version == versionSeen)
        return false;
    // Loaded ahead of the fields: a store that ends during the copy leaves a different version
    // behind, so the next call reads the form again.
    versionSeen = version;

    const int n = std::clamp (store.formCount.load(), 0, kMaxFormSteps);
    for (int i = 0; i < n; ++i)
    {
        auto& s = out.step[i];
        s.kind = std::clamp (store.formKind[i].load(), 0, 6);
        s.wayChords = std::clamp (store.formWayChords[i].load(), 0, 8);
        s.bars = std::clamp (store.formBars[i].load(), 0, 64);
        s.playsOn = std::clamp (store.formPlaysOn[i].load(), 0, 3);
        s.variation = std::clamp (store.formVariation[i].load(), 0, 999);
        s.keyShift = std::clamp (store.formKeyShift[i].load(), -6, 7);
    }
    // Steps from n on keep their earlier contents.
    out.count = n;
    return true;
}
} // namespace tolvane
