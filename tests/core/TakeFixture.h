#pragma once

#include "songs/TakeNotes.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

// Takes for the analysis and export tests: notes as a take records them.
namespace zevo::test
{
inline tolvane::TakeNote note (double start, double end, int pitch, int velocity = 100, int channel = 1)
{
    return { start, end, pitch, velocity, channel };
}

// Each note as a note-on and a note-off in the take, in time order.
inline juce::MidiMessageSequence takeOf (const std::vector<tolvane::TakeNote>& notes)
{
    juce::MidiMessageSequence take;
    for (const auto& n : notes)
    {
        take.addEvent (juce::MidiMessage::noteOn (n.channel, n.pitch, (juce::uint8) n.velocity).withTimeStamp (n.start));
        take.addEvent (juce::MidiMessage::noteOff (n.channel, n.pitch).withTimeStamp (n.end));
    }
    return take;
}

inline void addController (juce::MidiMessageSequence& take, double time, int number, int value, int channel = 1)
{
    take.addEvent (juce::MidiMessage::controllerEvent (channel, number, value).withTimeStamp (time));
}
} // namespace zevo::test
