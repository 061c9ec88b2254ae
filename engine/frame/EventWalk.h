#pragma once

#include "engine/frame/FrameContext.h"

// The block's walk over its incoming events: the feel keys first, then every event
// in order (the pending notes due before it go out first), then the block end.
namespace tolvane
{
void walkEvents (FrameContext& f, const juce::MidiBuffer& in, int n) noexcept;

// The mod wheel's voicing climb. The step for wheel value v (0..127) with `stops`
// steps, given the step in force: it moves only once the wheel is more than 2 past
// a border, or at either end.
int wheelStepFor (int value, int stops, int current) noexcept;
void wheelRevoice (FrameContext& f, int value, int64_t time) noexcept;
} // namespace tolvane
