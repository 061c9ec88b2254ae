#pragma once

#include <cstdint>

// The ten sounds ("style") and what the settings and the voicer read of each.
namespace tolvane
{
constexpr int kNumSounds = 10;

// The timing profile "Auto (style)" takes, and the semitones a sound raises its voicing window.
extern const int32_t kStyleTiming[kNumSounds];
extern const int32_t kStyleLift[kNumSounds];
} // namespace tolvane
