#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
void idleBlock (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int samples = (int) state.range (0);
    TolvaneChordsProcessor processor;
    processor.prepareToPlay (48000.0, samples);
    juce::AudioBuffer<float> audio (2, samples);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        processor.processBlock (audio, midi);
        benchmark::DoNotOptimize (audio.getReadPointer (0));
    }
}
} // namespace

BENCHMARK (idleBlock)->Arg (64)->Arg (512);
BENCHMARK_MAIN();
