#include "engine/form/FormCopy.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

// The way home's plan at its dearest: Vary weighing all six endings, eight chords,
// from a chord, deep in a sixteen-step form. Beside it, an idle block of the same
// run, so the figure reads as a ratio.
namespace
{
void buildCadenceWorst (benchmark::State& state)
{
    auto e = std::make_unique<tolvane::ChordEngine>();
    e->params.wayChords = 8;
    e->params.ending = -1;
    e->params.wayTarget = 0; // home: the list of all six endings
    tolvane::takeFormSteps (*e, tolvane::decodeForm ("AAAAAAAAAAAAAAAB"));
    e->stepIndex = 14;
    e->setVariation (17);
    int degree = 0;
    for (auto _ : state)
    {
        e->buildCadence (degree);
        degree = (degree + 5) % 12;
        benchmark::DoNotOptimize (e->wayPlan);
    }
}

void idleBlockBeside (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    constexpr int n = 64;
    TolvaneChordsProcessor processor;
    processor.prepareToPlay (48000.0, n);
    juce::AudioBuffer<float> audio (2, n);
    juce::MidiBuffer midi;
    midi.ensureSize (8192);
    for (auto _ : state)
    {
        midi.clear();
        processor.processBlock (audio, midi);
    }
}
} // namespace

BENCHMARK (buildCadenceWorst);
BENCHMARK (idleBlockBeside);
