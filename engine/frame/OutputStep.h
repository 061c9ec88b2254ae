#pragma once

#include "engine/frame/BlockFrame.h"
#include "engine/output/LatencyLine.h"
#include "engine/output/MidiWriter.h"
#include "engine/base/PublishedState.h"

namespace tolvane
{
// The block's last step: the engine's output becomes the block's MIDI, every event
// at an offset inside the block (0..n-1). What is on at the output is counted per
// channel and key (frame.outputHolders): a note-on whose key already sounds is
// preceded by a note-off at the same offset and adds a holder; a note-off takes one
// away and goes out only when it was the last (all notes off changes no count).
// With `passUnchanged` (Thru) the stream is counted but never touched.
//
// The output is written into the storage reserved for it (frame.outputStorage): in
// place when the host's buffer holds it, else into `spare`, whose storage is then
// exchanged with the host's. So the host's buffer ends up with the room dense blocks
// need, and later blocks write it in place without copying.
void writeOutput (const juce::MidiBuffer& engineOutput, juce::MidiBuffer& hostMidi, juce::MidiBuffer& spare,
                  BlockFrame& frame, PublishedState& words, int n, bool passUnchanged) noexcept;

// One event of the engine's output counted in frame.outputHolders as above, and
// written to `out` at `pos` as the instrument must hear it (a restrike's note-off
// first; a release that ends no last hold not at all).
void countAndWrite (BlockFrame& frame, const uint8_t* data, int size, MidiWriter& out, int pos) noexcept;

// A block of 0 samples: nothing of the engine moves and it sends nothing. The
// incoming notes and the controllers the block reads (1, 64, 120, 123) wait for the
// next block, which takes them first at offset 0; everything else passes at once.
void passEmptyBlock (juce::MidiBuffer& hostMidi, juce::MidiBuffer& scratch, BlockFrame& frame) noexcept;
} // namespace tolvane
