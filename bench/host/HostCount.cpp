#include <juce_audio_processors/juce_audio_processors.h>

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// The hosted ten-key scenarios for callgrind: only the ten-key blocks are collected, so
// its totals divided by the blocks printed here are the instructions (and, with
// --cache-sim=yes, the cache misses) of one block. Run one plug-in and one scenario a
// process:
//   valgrind --tool=callgrind --collect-atstart=no --cache-sim=yes zevo_host_count warm ours
namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 64;
constexpr int kCounted = 10;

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

    void block (const juce::MidiBuffer& in, bool counted = false)
    {
        midi.clear();
        midi.addEvents (in, 0, kBlock, 0);
        audio.clear();
        if (counted)
            CALLGRIND_TOGGLE_COLLECT;
        plugin->processBlock (audio, midi);
        if (counted)
            CALLGRIND_TOGGLE_COLLECT;
    }
};

// As the timed benchmarks play them: ten chord keys in one block, each letting go of
// the one before, then all of them let go.
juce::MidiBuffer tenKeys()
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

juce::MidiBuffer allKeysOff()
{
    juce::MidiBuffer in;
    for (const int key : { 36, 40, 43, 45, 48, 52, 55, 57, 60, 64 })
        in.addEvent (juce::MidiMessage::noteOff (1, key), 0);
    return in;
}

void otherWork()
{
    static std::vector<char> elsewhere (32 << 20, 1);
    for (size_t i = 0; i < elsewhere.size(); i += 64)
        elsewhere[i] = (char) (elsewhere[i] + 1);
}
} // namespace

int main (int argc, char** argv)
{
    const bool known = argc == 3 && (! std::strcmp (argv[1], "warm") || ! std::strcmp (argv[1], "pause") || ! std::strcmp (argv[1], "fresh"))
                       && (! std::strcmp (argv[2], "ours") || ! std::strcmp (argv[2], "ref"));
    if (! known)
    {
        std::fprintf (stderr, "usage: zevo_host_count warm|pause|fresh ours|ref\n");
        return 2;
    }
    const char* bundle = ! std::strcmp (argv[2], "ours") ? ZEVO_BUNDLE : ZEVO_REFERENCE_BUNDLE;
    juce::ScopedJuceInitialiser_GUI juce;
    const auto keys = tenKeys();
    const auto off = allKeysOff();
    const juce::MidiBuffer none;

    if (! std::strcmp (argv[1], "fresh"))
    {
        // The first ten-key block of each of several fresh instances.
        for (int i = 0; i < kCounted; ++i)
        {
            Hosted h (bundle);
            for (int b = 0; b < 8; ++b)
                h.block (none);
            otherWork();
            h.block (keys, true);
        }
    }
    else
    {
        // A running instance: ten rounds unseen, then ten counted.
        const bool pause = ! std::strcmp (argv[1], "pause");
        Hosted h (bundle);
        for (int round = 0; round < 2 * kCounted; ++round)
        {
            for (int b = 0; b < 8; ++b)
                h.block (none);
            if (pause)
                otherWork();
            h.block (keys, round >= kCounted);
            h.block (off);
        }
    }
    std::printf ("%s %s: %d ten-key blocks collected\n", argv[1], argv[2], kCounted);
    return 0;
}
