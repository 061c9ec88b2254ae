#pragma once

#include "songs/TakeExport.h"

#include <juce_core/juce_core.h>

namespace tolvane
{
// The events as a Standard MIDI File: format 1, one track, 960 ticks per quarter
// note, delta times, running status, an end-of-track last; nothing else. False,
// with `out` empty, when the ticks are not in order or two events lie further apart
// than a delta time can hold.
bool midiFileBytes (const std::vector<ExportEvent>& events, juce::MemoryBlock& out);
} // namespace tolvane
