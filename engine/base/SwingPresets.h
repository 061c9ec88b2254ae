#pragma once

// The six swing presets A to F, in percent, as the window's letters offer them for
// "swingPct" and "takeSwingPct". Read-only; any thread.
namespace tolvane
{
inline constexpr int kSwingPresetCount = 6;
inline constexpr float kSwingPresets[kSwingPresetCount] { 50.0f, 54.0f, 58.0f, 62.0f, 66.0f, 71.0f };

namespace detail
{
constexpr bool swingPresetsFit()
{
    // Inside both parameters' range (50..75) and on their 0.5 steps, rising letter by letter.
    for (int i = 0; i < kSwingPresetCount; ++i)
    {
        const float p = kSwingPresets[i];
        if (p < 50.0f || p > 75.0f || (float) (int) (p * 2.0f) != p * 2.0f)
            return false;
        if (i > 0 && ! (kSwingPresets[i - 1] < p))
            return false;
    }
    return true;
}
} // namespace detail
static_assert (detail::swingPresetsFit(), "swing presets must stand inside 50..75 on half steps, rising");
} // namespace tolvane
