#pragma once

#include "songs/TakeExport.h"

#include <juce_core/juce_core.h>

namespace tolvane
{
// "ZEVO var12 14-05-09.mid": the variation, then the local time.
juce::String exportFileName (int variation, const juce::Time& time);

// The take written as a MIDI file named for the variation and the time in the
// (private) folder, whole or not at all. An empty File when the take is empty, its
// times do not fit a MIDI file, the folder is not private or the write failed.
juce::File writeExportFile (const juce::MidiMessageSequence& take, const ExportSettings& settings, int variation,
                            const juce::Time& time, const juce::File& folder);
} // namespace tolvane
