#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// The block callback under a heavy hand at 48 kHz, 64 samples: ten chord keys in
// one block at velocity 127 (each replacing the chord before), grace notes before
// the beat, and a run and a harp glide in flight. The budget of a block is 1333 us;
// the goal is a worst block under 1 % of it.
namespace
{
void setPlain (TolvaneChordsProcessor& p, const char* id, float value)
{
    if (auto* param = p.apvts.getParameter (id))
        param->setValueNotifyingHost (param->convertTo0to1 (value));
}

void chordKeysUnderLoad (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    constexpr int n = 64;
    TolvaneChordsProcessor processor;
    processor.prepareToPlay (48000.0, n);
    setPlain (processor, "variation", 17.0f);
    setPlain (processor, "liveGrace", 3.0f);
    setPlain (processor, "graceLands", 1.0f);
    setPlain (processor, "bassRing", 2.0f);

    juce::AudioBuffer<float> audio (2, n);
    juce::MidiBuffer midi;
    midi.ensureSize (8192);
    auto block = [&] (auto fill)
    {
        midi.clear();
        fill (midi);
        processor.processBlock (audio, midi);
    };
    // Let the latency for the grace notes before the beat take effect.
    for (int i = 0; i < 4; ++i)
        block ([] (juce::MidiBuffer&) {});

    const int keys[10] { 36, 40, 43, 45, 48, 52, 55, 57, 60, 64 };
    std::vector<double> ns, heavy;
    ns.reserve (1 << 16);
    heavy.reserve (1 << 13);
    int cycle = 0;
    for (auto _ : state)
    {
        // The heavy block: F#0 holds runs on every other cycle, G#0 glides over the
        // chord before, then ten chord keys replace each other.
        const bool run = (cycle & 1) != 0;
        const auto start = std::chrono::steady_clock::now();
        block ([&] (juce::MidiBuffer& m) {
            m.addEvent (juce::MidiMessage::noteOff (1, 32), 0);
            m.addEvent (juce::MidiMessage::noteOn (1, 32, (juce::uint8) 127), 1);
            if (run)
                m.addEvent (juce::MidiMessage::noteOn (1, 30, (juce::uint8) 100), 2);
            else
                m.addEvent (juce::MidiMessage::noteOff (1, 30), 2);
            for (int k = 0; k < 10; ++k)
            {
                const int previous = keys[(k + 9) % 10];
                m.addEvent (juce::MidiMessage::noteOff (1, previous), 4 + 6 * k);
                m.addEvent (juce::MidiMessage::noteOn (1, keys[k], (juce::uint8) 127), 5 + 6 * k);
            }
        });
        heavy.push_back ((double) std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count());
        ns.push_back (heavy.back());

        // The following blocks carry the run, the glide and the grace notes out.
        for (int i = 0; i < 7; ++i)
        {
            const auto t0 = std::chrono::steady_clock::now();
            block ([&] (juce::MidiBuffer& m) {
                if (i == 0)
                    m.addEvent (juce::MidiMessage::noteOn (1, 32, (juce::uint8) 110), 0);
            });
            ns.push_back ((double) std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - t0).count());
        }
        ++cycle;
    }

    std::sort (ns.begin(), ns.end());
    std::sort (heavy.begin(), heavy.end());
    if (! heavy.empty())
        std::printf ("the ten-key blocks: median %.0f ns, 99th percentile %.0f ns, max %.0f ns\n", heavy[heavy.size() / 2],
                     heavy[heavy.size() * 99 / 100], heavy.back());
    if (! ns.empty())
    {
        const double median = ns[ns.size() / 2];
        const double worst = ns.back();
        state.counters["median_ns"] = median;
        state.counters["max_ns"] = worst;
        state.counters["max_budget_pct"] = worst / 1333333.0 * 100.0;
        std::printf ("chord keys under load, 64 samples at 48 kHz: median %.0f ns, max %.0f ns per block (%.2f %% of the budget)\n",
                     median, worst, worst / 1333333.0 * 100.0);
    }
}
} // namespace

BENCHMARK (chordKeysUnderLoad)->Iterations (20000);
