/*
 * Supplies a processor whose block costs one buffer clear, so timing it measures almost only the
 * host and wrapper around it; it holds no state between blocks.
 */
#include <juce_audio_processors/juce_audio_processors.h>

// A VST3 instrument that does nothing: the MIDI passes, the audio is silence. The
// hosted benchmarks time the plug-in beside it, both through JUCE's VST3 wrapper.
namespace
{
struct ReferenceProcessor final : juce::AudioProcessor
{
    ReferenceProcessor()
        : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
    }
    const juce::String getName() const override { return "ZEVO reference"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    // The MIDI buffer is both input and output, so leaving it alone sends every event on at its
    // own sample position. The audio must be cleared, as it may arrive holding old samples.
    void processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer&) override { audio.clear(); }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    // At least one program is reported, even unused, because some hosts cope badly with zero.
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "reference"; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
} // namespace

// JUCE's wrapper calls this for each instance and takes ownership of the returned object.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new ReferenceProcessor(); }
