#pragma once

#include "engine/frame/FrameContext.h"

// The block's walk over its incoming events: the feel keys first, then every event
// in order (the pending notes due before it go out first), then the block end.
namespace tolvane
{
void walkEvents (FrameContext& f, const juce::MidiBuffer& in, int n) noexcept;
} // namespace tolvane
