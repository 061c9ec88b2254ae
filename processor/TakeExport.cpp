/*
 * Collects the grace, swing and tempo settings in force at the call and writes the take out with
 * them as a file.
 */
#include "processor/PluginProcessor.h"
#include "processor/ParameterIds.h"
#include "platform/ExportFolder.h"
#include "songs/ExportFile.h"

#include <cmath>

// The take as notes and as a MIDI file, message thread only.

std::vector<tolvane::TakeNote> TolvaneChordsProcessor::takeNotes (juce::MidiMessageSequence& cleaned)
{
    return tolvane::takeNotes (takeSequence, cleaned);
}

juce::File TolvaneChordsProcessor::writeTakeToFile()
{
    namespace id = tolvane::pid;
    // Drained before the empty test, so that events still waiting in the queue count as part of
    // the take.
    drainRec();
    if (takeSequence.getNumEvents() == 0)
        return {};

    auto raw = [this] (const char* name)
    {
        const auto* value = apvts.getRawParameterValue (name);
        return value != nullptr ? value->load() : 0.0f;
    };
    // Rounded, as a plain cast would turn a stored 2.9999 into 2.
    auto index = [&raw] (const char* name) { return (int) std::lround (raw (name)); };
    tolvane::ExportSettings s;
    s.graceBeat = raw (id::takeGraceBeat) > 0.5f;
    s.liveGrace = index (id::liveGrace);
    s.graceLands = index (id::graceLands);
    s.swingGrid = index (id::takeSwingGrid);
    s.swingPct = raw (id::takeSwingPct);
    s.graceOn = raw (id::graceOn) > 0.5f;
    s.graceAmount = index (id::graceAmount);
    s.bpm = bpm.load();

    const auto folder = tolvane::exportFolder();
    // The same empty File as for a take without events: callers cannot tell the two apart.
    if (folder == juce::File())
        return {};
    return tolvane::writeExportFile (takeSequence, s, index (id::variation), exportClock(), folder);
}
