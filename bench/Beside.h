#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// A plug-in that does nothing, and the timing of a block beside it in the same run:
// the machine is shared, so a figure means something only as a ratio to this.
namespace zevo_bench
{
struct PlainPassThrough final : juce::AudioProcessor
{
    PlainPassThrough() : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)) {}
    const juce::String getName() const override { return "plain"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer&) override
    {
        if (! audio.hasBeenCleared())
            audio.clear();
    }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

// What JUCE's VST3 wrapper does around every block: asks for the bypass parameter,
// then calls the block.
inline void hostBlock (juce::AudioProcessor& p, juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    auto* bypass = p.getBypassParameter();
    benchmark::DoNotOptimize (bypass);
    p.processBlock (audio, midi);
}

inline double nsSince (std::chrono::steady_clock::time_point t0)
{
    return (double) std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - t0).count();
}

struct Figures
{
    std::vector<double> ns;
    void sort() { std::sort (ns.begin(), ns.end()); }
    double at (double q) const { return ns.empty() ? 0.0 : ns[std::min (ns.size() - 1, (size_t) (q * (double) ns.size()))]; }
};

// Batches of `batch` blocks of each, interleaved `rounds` times; per-block means of each batch.
template <typename Plain, typename Ours>
void printBeside (const char* name, int rounds, int batch, Plain&& plain, Ours&& ours)
{
    Figures a, b;
    a.ns.reserve ((size_t) rounds);
    b.ns.reserve ((size_t) rounds);
    for (int r = 0; r < rounds; ++r)
    {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < batch; ++i)
            plain();
        a.ns.push_back (nsSince (t0) / batch);
        t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < batch; ++i)
            ours();
        b.ns.push_back (nsSince (t0) / batch);
    }
    a.sort();
    b.sort();
    std::printf ("%s: median %.0f ns (p99 %.0f) beside the plain pass-through's %.0f ns (p99 %.0f): %.2f times, %.0f ns over\n",
                 name, b.at (0.5), b.at (0.99), a.at (0.5), a.at (0.99), b.at (0.5) / std::max (a.at (0.5), 1.0),
                 b.at (0.5) - a.at (0.5));
}
} // namespace zevo_bench
