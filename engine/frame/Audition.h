#pragma once

#include "engine/frame/FrameContext.h"

namespace tolvane
{
// The Song Lab audition at the block end: a press voices the chip's chord with the
// audition's own voicer and plays it at offset 0 on channel 1 (at most 8 notes); a
// release, or 4 seconds, stops it, never cutting a note the engine itself sounds.
void playAudition (FrameContext& f, double sampleRate) noexcept;
} // namespace tolvane
