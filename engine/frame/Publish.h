#pragma once

#include "engine/frame/BlockFrame.h"
#include "engine/keys/ChordEngine.h"
#include "engine/base/PublishedState.h"

namespace tolvane
{
// The bars a form step lasts: its own, or the part's play-order length raised to a
// multiple of at least 8 (8 for a part without one).
int barsOfStep (const ChordEngine& engine, int index) noexcept;

// The end of every block: what sounds, pedal and wheel, the way, the form step, the
// key in force and the keys held, each word from the engine field that feeds it.
void publishState (const ChordEngine& engine, const BlockFrame& frame, PublishedState& words) noexcept;
} // namespace tolvane
