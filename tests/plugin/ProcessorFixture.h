#pragma once

#include "processor/PluginProcessor.h"
#include "tests/support/AllocationGuard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zevo::test
{
// A host's play head with a fixed tempo, position and transport state.
struct TestPlayHead : juce::AudioPlayHead
{
    double bpm = 120.0;
    double ppq = 0.0;
    bool playing = false;

    juce::Optional<PositionInfo> getPosition() const override;
};

// Runs blocks through a processor as a host's audio thread would, with the
// allocation guard armed for exactly the block callback. Like JUCE's VST3 wrapper
// it keeps one MIDI buffer for every block, with room for 2048 bytes.
struct BlockRunner
{
    explicit BlockRunner (TolvaneChordsProcessor& p, double sampleRate = 48000.0, int maxBlock = 512);

    // One block; the MIDI it leaves is returned. Counts of the callback's heap use go to lastCounts.
    juce::MidiBuffer run (const juce::MidiBuffer& in, int numSamples);
    juce::MidiBuffer run (int numSamples) { return run ({}, numSamples); }

    TolvaneChordsProcessor& processor;
    TestPlayHead playHead;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi;
    AllocationCounts lastCounts;
    double sampleRate;
};

// Sets a parameter to a plain value as the host would.
void setPlain (TolvaneChordsProcessor& p, const char* id, float plainValue);
float plainValue (TolvaneChordsProcessor& p, const char* id);

juce::MemoryBlock saveState (TolvaneChordsProcessor& p);
// A saved state's block of the XML text, written by JUCE.
juce::MemoryBlock stateWithXml (const juce::String& xmlText);
// A saved state's block around text as it stands, parsed by nobody on the way (also
// text JUCE's writer cannot write).
juce::MemoryBlock stateWithText (const std::string& text);

// Pumps the message loop for a while (timers, async calls).
void pumpMessages (int milliseconds);
} // namespace zevo::test
