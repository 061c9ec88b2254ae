#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

// A plug-in bundle loaded through JUCE's VST3 host as a DAW loads it, and the input
// the hosted benchmarks play it: shared by the timed runs and the callgrind counts.
namespace zevo::bench
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 64;

struct Hosted
{
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::AudioBuffer<float> audio { 2, kBlock };
    juce::MidiBuffer midi;

    explicit Hosted (const char* bundle)
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, bundle);
        if (found.isEmpty())
        {
            std::fprintf (stderr, "no plug-in in %s\n", bundle);
            std::abort();
        }
        juce::AudioPluginFormatManager formats;
        formats.addFormat (new juce::VST3PluginFormat());
        juce::String error;
        plugin = formats.createPluginInstance (*found[0], kRate, kBlock, error);
        if (plugin == nullptr)
        {
            std::fprintf (stderr, "%s: %s\n", bundle, error.toRawUTF8());
            std::abort();
        }
        plugin->prepareToPlay (kRate, kBlock);
        audio.setSize (std::max (2, plugin->getTotalNumOutputChannels()), kBlock);
        midi.ensureSize (64 * 1024);
    }
    ~Hosted() { plugin->releaseResources(); }

    // The block's input put in place; then `process` runs the plug-in on it.
    void prepare (const juce::MidiBuffer& in)
    {
        midi.clear();
        midi.addEvents (in, 0, kBlock, 0);
        audio.clear();
    }
    void process() { plugin->processBlock (audio, midi); }

    Hosted (const Hosted&) = delete;
    Hosted& operator= (const Hosted&) = delete;
};

// Ten chord keys in one block, each letting go of the one before.
inline juce::MidiBuffer tenKeys()
{
    const int keys[10] { 36, 40, 43, 45, 48, 52, 55, 57, 60, 64 };
    juce::MidiBuffer in;
    for (int k = 0; k < 10; ++k)
    {
        in.addEvent (juce::MidiMessage::noteOff (1, keys[(k + 9) % 10]), 4 + 6 * k);
        in.addEvent (juce::MidiMessage::noteOn (1, keys[k], (juce::uint8) 100), 5 + 6 * k);
    }
    return in;
}

inline juce::MidiBuffer allKeysOff()
{
    juce::MidiBuffer in;
    for (const int key : { 36, 40, 43, 45, 48, 52, 55, 57, 60, 64 })
        in.addEvent (juce::MidiMessage::noteOff (1, key), 0);
    return in;
}

// Other work between two chords: 32 MiB written, which pushes the plug-in out of
// every cache level.
inline void otherWork()
{
    static std::vector<char> elsewhere (32 << 20, 1);
    for (size_t i = 0; i < elsewhere.size(); i += 64)
        elsewhere[i] = (char) (elsewhere[i] + 1);
    juce::ignoreUnused (*(volatile char*) elsewhere.data());
}
} // namespace zevo::bench
