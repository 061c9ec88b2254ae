#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// The arpeggio at its dearest, 48 kHz, 64 samples: a "C" figure over a four-note
// voicing at 1/32 and 300 bpm, three octaves, swing, "Over chord" and the latency
// line in use. Timed: the key-press block (bass, the held chord, the first step),
// the blocks that play a step, and beside them an idle block of the same run, so
// the figures read as ratios. The goal: the worst block under 1 % of the block's
// 1333 us.
namespace
{
struct Transport : juce::AudioPlayHead
{
    double bpm = 300.0;
    double ppq = 0.0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        info.setIsPlaying (true);
        return info;
    }
};

void setPlain (TolvaneChordsProcessor& p, const char* id, float value)
{
    if (auto* param = p.apvts.getParameter (id))
        param->setValueNotifyingHost (param->convertTo0to1 (value));
}

struct Timings
{
    std::vector<double> ns;

    void add (std::chrono::steady_clock::time_point start)
    {
        ns.push_back ((double) std::chrono::duration_cast<std::chrono::nanoseconds> (std::chrono::steady_clock::now() - start).count());
    }
    double median() { return at (ns.size() / 2); }
    double worst() { return at (ns.size() - 1); }
    double p999() { return at (ns.size() * 999 / 1000); }
    double at (size_t i)
    {
        std::sort (ns.begin(), ns.end());
        return ns.empty() ? 0.0 : ns[std::min (i, ns.size() - 1)];
    }
};

void arpeggioBlocks (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    constexpr int n = 64;
    constexpr double budgetNs = 64.0 / 48000.0 * 1.0e9;
    TolvaneChordsProcessor processor;
    Transport transport;
    processor.setPlayHead (&transport);
    processor.prepareToPlay (48000.0, n);
    setPlain (processor, "variation", 17.0f);
    setPlain (processor, "arpOn", 1.0f);
    setPlain (processor, "arpPattern", 12.0f); // Gospel pulse: C . . C . . C . C . . C . . C .
    setPlain (processor, "arpRate", 4.0f);     // 1/32
    setPlain (processor, "arpOctaves", 2.0f);
    setPlain (processor, "arpVoices", 3.0f);   // Over chord
    setPlain (processor, "swingPct", 66.0f);
    setPlain (processor, "dynamics", 100.0f);
    setPlain (processor, "accent", 16.0f);
    setPlain (processor, "liveGrace", 3.0f);
    setPlain (processor, "graceLands", 1.0f); // before the beat: the latency line in use

    juce::AudioBuffer<float> audio (2, n);
    juce::MidiBuffer midi;
    midi.ensureSize (8192);
    auto block = [&] (auto fill) {
        midi.clear();
        fill (midi);
        const auto start = std::chrono::steady_clock::now();
        processor.processBlock (audio, midi);
        transport.ppq += n * transport.bpm / 60.0 / 48000.0;
        return start;
    };
    auto none = [] (juce::MidiBuffer&) {};
    for (int i = 0; i < 8; ++i)
        block (none); // the latency takes effect

    // Verse keys whose voicings hold four upper notes, each held for a bar.
    const int keys[] { 36, 40, 43, 45 };
    Timings press, step, idle;
    int k = 0;
    for (auto _ : state)
    {
        const int key = keys[k++ % 4];
        const auto t = block ([&] (juce::MidiBuffer& m) {
            m.addEvent (juce::MidiMessage::noteOff (1, keys[(k + 2) % 4]), 0);
            m.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 110), 1);
        });
        press.add (t);
        for (int i = 0; i < 150; ++i)
        {
            const auto s = block (none);
            bool struck = false;
            for (const auto m : midi)
                struck = struck || m.getMessage().isNoteOn();
            (struck ? step : idle).add (s);
        }
    }
    processor.setPlayHead (nullptr);

    // An idle pass-through block of the same run: the arpeggio off, nothing held.
    setPlain (processor, "arpOn", 0.0f);
    block ([&] (juce::MidiBuffer& m) { m.addEvent (juce::MidiMessage::noteOff (1, keys[(k + 3) % 4]), 0); });
    Timings quiet;
    for (int i = 0; i < 20000; ++i)
        quiet.add (block (none));

    const double base = std::max (1.0, quiet.median());
    const double worst = std::max (press.worst(), step.worst());
    // The max of a busy machine is mostly the scheduler: the idle block's own max
    // and the 99.9th percentiles say how much of it is the arpeggio's.
    std::printf ("idle block: median %.0f ns, 99.9th percentile %.0f ns, max %.0f ns\n", quiet.median(), quiet.p999(),
                 quiet.worst());
    std::printf ("key-press block: median %.0f ns (%.1fx idle), 99.9th percentile %.0f ns, max %.0f ns (%.1fx)\n",
                 press.median(), press.median() / base, press.p999(), press.worst(), press.worst() / base);
    std::printf ("step block: median %.0f ns (%.1fx idle), 99.9th percentile %.0f ns, max %.0f ns (%.1fx)\n", step.median(),
                 step.median() / base, step.p999(), step.worst(), step.worst() / base);
    std::printf ("blocks between steps: median %.0f ns (%.1fx idle)\n", idle.median(), idle.median() / base);
    std::printf ("worst arpeggio block: %.2f %% of the 64-sample budget (goal 1 %%)\n", worst / budgetNs * 100.0);
    state.counters["press_median_ns"] = press.median();
    state.counters["step_median_ns"] = step.median();
    state.counters["max_ns"] = worst;
    state.counters["idle_median_ns"] = quiet.median();
}
} // namespace

BENCHMARK (arpeggioBlocks)->Iterations (2000);
