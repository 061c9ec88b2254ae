/*
 * Chains the export: exportTake turns the take into events, midiFileBytes into bytes, and
 * writeWholeFile stores them under the name made here.
 */
#include "songs/ExportFile.h"

#include "platform/ExportFolder.h"
#include "songs/MidiFileBytes.h"

namespace tolvane
{
juce::String exportFileName (int variation, const juce::Time& time)
{
    return "ZEVO var" + juce::String (variation) + " " + time.formatted ("%H-%M-%S") + ".mid";
}

juce::File writeExportFile (const juce::MidiMessageSequence& take, const ExportSettings& settings, int variation,
                            const juce::Time& time, const juce::File& folder)
{
    const auto exported = exportTake (take, settings);
    juce::MemoryBlock bytes;
    // All of these checks come before the write, so a refused take never reaches writeWholeFile.
    if (take.getNumEvents() == 0 || ! exported.inRange || ! midiFileBytes (exported.events, bytes))
        return {};
    return writeWholeFile (folder, exportFileName (variation, time), bytes.getData(), bytes.getSize());
}
} // namespace tolvane
