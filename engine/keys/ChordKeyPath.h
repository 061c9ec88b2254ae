#pragma once

#include <cstdint>

// The chord keys: what a note of the chord window plays, from the chord of its
// octave through the voicing and the human touch to the output, and what it
// publishes. Runs on the audio thread inside the block; its entry points are
// ChordEngine::noteOn, noteOff and harpRun.
namespace tolvane
{
struct ChordEngine;

// The grace and harp hash for where the engine stands in the song.
uint32_t ornamentHashAt (const ChordEngine& e, uint32_t salt, int key) noexcept;
} // namespace tolvane
