// The form decoder over any bytes: every field in range, and the kept text a fixed
// point (its decode writes it again, and decodes from then on to the same steps).
#include "engine/form/FormText.h"
#include "fuzz/FuzzCheck.h"

#include <cstdint>
#include <string_view>

namespace
{
bool inRange (const tolvane::FormSteps& f) noexcept
{
    if (f.count < 0 || f.count > tolvane::kMaxFormSteps)
        return false;
    for (int i = 0; i < f.count; ++i)
    {
        const auto& s = f.step[i];
        if (s.kind < 0 || s.kind > 6 || s.wayChords < 0 || s.wayChords > 8 || s.bars < 0 || s.bars > 64
            || s.playsOn < 0 || s.playsOn > 3 || s.variation < 0 || s.variation > 999 || s.keyShift < -6 || s.keyShift > 7)
            return false;
    }
    return true;
}

bool sameSteps (const tolvane::FormSteps& a, const tolvane::FormSteps& b) noexcept
{
    if (a.count != b.count)
        return false;
    for (int i = 0; i < a.count; ++i)
        if (a.step[i] != b.step[i])
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const std::string_view text (reinterpret_cast<const char*> (data), size);
    const auto first = tolvane::decodeForm (text);
    const auto kept = tolvane::writeForm (first);
    const auto second = tolvane::decodeForm (kept.view());
    const auto again = tolvane::writeForm (second);
    const auto third = tolvane::decodeForm (again.view());
    ZEVO_FUZZ_CHECK (inRange (first));
    ZEVO_FUZZ_CHECK (first.count == second.count);
    ZEVO_FUZZ_CHECK (kept.view() == again.view());
    ZEVO_FUZZ_CHECK (sameSteps (second, third));
    return 0;
}
