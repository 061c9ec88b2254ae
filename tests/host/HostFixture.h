#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The built bundle loaded through JUCE's VST3 host, driven as a DAW drives it:
// blocks on the caller's thread with a play head, the host's message loop
// pumped on the main thread, parameters read and written as the host sees them.
namespace zevo::test
{
// The bundle this build made.
juce::File bundleFile();

// What JUCE's VST3 scan finds in the bundle (the audio module class only).
juce::OwnedArray<juce::PluginDescription> scanBundle();

// The VST3 parameter id JUCE gives a parameter identifier: the 31-based hash of
// its characters, top bit cleared. Hosts store automation under these numbers.
juce::uint32 vst3ParamId (const char* identifier);

// JUCE's host hides nothing: the plug-in's CC emulation adds these after its own.
bool isMidiCcParameter (const juce::AudioProcessorParameter&);

// Pumps the host's message loop (parameter dispatch, the editor, the plug-in's
// timers while its window is attached) for a while.
void pumpMessages (int milliseconds);

// Closes a hosted editor once the messages its last changes brought are handled.
// JUCE's XEmbed host posts work holding its own address on a window's resize;
// destroying it with such work still queued lets that work run on freed memory.
void closeEditor (std::unique_ptr<juce::AudioProcessorEditor>& editor);

// A host's transport: tempo, position in quarter notes, playing, 4/4.
struct HostPlayHead : juce::AudioPlayHead
{
    double bpm = 120.0;
    double ppq = 0.0;
    juce::int64 samples = 0;
    bool playing = false;

    juce::Optional<PositionInfo> getPosition() const override;
    void advance (int numSamples, double sampleRate);
};

class HostFixture
{
public:
    // JUCE's VST3 event lists carry at most this many events a block; the rest are dropped silently.
    static constexpr int maxEventsPerBlock = 2048;

    explicit HostFixture (double sampleRate = 48000.0, int maxBlock = 512);
    ~HostFixture();

    bool loaded() const noexcept { return instance != nullptr; }
    juce::AudioPluginInstance& plugin() { return *instance; }
    const juce::String& loadError() const noexcept { return error; }

    // One block with MIDI at offsets inside it; returns the MIDI the plug-in sent.
    // The play head moves on when playing. Blocks may be 0..maxBlock samples long.
    juce::MidiBuffer process (const juce::MidiBuffer& in, int numSamples);
    juce::MidiBuffer process (int numSamples) { return process ({}, numSamples); }

    // Plays MIDI timed in samples from now, in blocks of at most blockSize, and
    // returns what came out on the same clock. JUCE's host turns a controller
    // (CC, pitch bend, channel pressure) into a parameter change, one value a
    // block, delivered at offset 0: so each controller starts a block of its own
    // (zero samples long where several share a time), and reaches the plug-in
    // ahead of notes at the same time.
    juce::MidiBuffer play (const juce::MidiBuffer& timeline, int totalSamples, int blockSize);

    // The plug-in's 59 parameters as the host lists them, without JUCE's MIDI CC ones.
    juce::Array<juce::AudioProcessorParameter*> parameters() const;
    // By the plug-in's identifier, through its VST3 id; null if the host has none.
    juce::AudioProcessorParameter* parameter (const char* identifier) const;

    // Plain values as the host's normalised ones stand for them (the ranges are
    // linear). A change the plug-in makes itself reaches the host's parameter on
    // the host's message thread: pump the message loop before reading it.
    float plainValue (const char* identifier) const;
    void setPlainValue (const char* identifier, float plain);

    juce::MemoryBlock saveState();
    void restoreState (const juce::MemoryBlock&);

    // The plug-in's own saved XML (what its component hands the host) and a
    // parameter's plain value in it: what the plug-in holds, not the host's cache.
    // While the play head plays, a host change reaches the plug-in only with the
    // next block (one of no samples will do); while it stands, also at once.
    std::unique_ptr<juce::XmlElement> pluginState();
    float pluginValue (const char* identifier);

    HostPlayHead playHead;
    double sampleRate;
    int maxBlock;

private:
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::AudioBuffer<float> audio;
    juce::String error;
};

// The plug-in's XML inside a state block that JUCE's host saved; null if there is none.
std::unique_ptr<juce::XmlElement> pluginStateFromHostState (const juce::MemoryBlock&);
} // namespace zevo::test
