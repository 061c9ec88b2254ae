#pragma once

#include "engine/frame/FrameContext.h"

namespace tolvane
{
// The Song Lab audition at the block end: a press voices the chip's chord with the
// audition's own voicer and plays it at offset 0 on channel 1 (at most 8 notes); a
// release, or 4 seconds, stops it, never cutting a note the engine itself sounds.
void playAudition (FrameContext& f, double sampleRate) noexcept;

// Thru plays nothing of its own: at the start of a Thru block an audition that sounds
// stops (a key the player's passed note shares stays with the player), and a press or a
// release made in Thru is taken as seen, so nothing sounds late when Thru ends.
void endAuditionInThru (BlockFrame& frame, const PublishedState& words, MidiWriter& out, LogRing* log) noexcept;
} // namespace tolvane
