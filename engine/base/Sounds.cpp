/*
 * Constant tables indexed by sound number; readParams clamps the style first.
 */
#include "engine/base/Sounds.h"

namespace tolvane
{
const int32_t kStyleTiming[kNumSounds] = { 2, 2, 2, 2, 1, 1, 0, 1, 2, 1 };
const int32_t kStyleLift[kNumSounds] = { 0, 0, 0, 0, 0, 0, 5, -2, 2, 1 };
} // namespace tolvane
