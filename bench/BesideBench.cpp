#include "bench/Beside.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"

#include <cstring>
#include <memory>
#include <random>

// The three blocks the plug-in's cost is judged by, each timed beside a plug-in that
// does nothing in the same run, both called as JUCE's VST3 wrapper calls them:
// an idle block (the fixed cost of every block), the ten-key block, and the dense
// block (2048 events through a full latency line at 192 kHz).
namespace
{
using zevo_bench::hostBlock;
using zevo_bench::nsSince;

void setPlain (TolvaneChordsProcessor& p, const char* id, float value)
{
    if (auto* param = p.apvts.getParameter (id))
        param->setValueNotifyingHost (param->convertTo0to1 (value));
}

struct Pair
{
    juce::ScopedJuceInitialiser_GUI juce;
    std::unique_ptr<TolvaneChordsProcessor> ours = std::make_unique<TolvaneChordsProcessor>();
    zevo_bench::PlainPassThrough plain;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer in, midi;

    Pair (double rate, int samples) : audio (2, samples)
    {
        ours->prepareToPlay (rate, samples);
        plain.prepareToPlay (rate, samples);
        midi.ensureSize (tolvane::kOutputBufferBytes);
        in.ensureSize (tolvane::kOutputBufferBytes);
    }

    void block (juce::AudioProcessor& p)
    {
        midi.clear();
        midi.data.addArray (in.data);
        hostBlock (p, audio, midi);
        benchmark::DoNotOptimize (midi.data.begin());
    }
};

void idleBeside (benchmark::State& state)
{
    Pair pair (48000.0, 64);
    for (int i = 0; i < 50; ++i)
        pair.block (*pair.ours);
    for (auto _ : state)
        zevo_bench::printBeside ("idle block, 64 samples at 48 kHz", 2000, 200, [&] { pair.block (pair.plain); },
                                 [&] { pair.block (*pair.ours); });
}

// Notes outside the chord window on every channel, pressed and released in turn.
void fillPassThrough (juce::MidiBuffer& in, int events, int samples)
{
    std::mt19937 rng (5);
    bool held[16][128] {};
    for (int i = 0; i < events; ++i)
    {
        const int ch = (int) (rng() % 16);
        const int note = rng() % 2 ? (int) (rng() % 24) : 99 + (int) (rng() % 29);
        in.addEvent (held[ch][note] ? juce::MidiMessage::noteOff (ch + 1, note) : juce::MidiMessage::noteOn (ch + 1, note, (juce::uint8) 90),
                     i * samples / events);
        held[ch][note] = ! held[ch][note];
    }
}

void denseBeside (benchmark::State& state)
{
    Pair pair (192000.0, 64);
    setPlain (*pair.ours, tolvane::pid::graceLands, 1.0f);
    setPlain (*pair.ours, tolvane::pid::graceMs, 80.0f);
    fillPassThrough (pair.in, 2048, 64);
    for (int i = 0; i < 400; ++i) // until the latency line is full
        pair.block (*pair.ours);
    for (auto _ : state)
        zevo_bench::printBeside ("dense block, 2048 events at 192 kHz through a full latency line", 300, 4,
                                 [&] { pair.block (pair.plain); }, [&] { pair.block (*pair.ours); });
    std::printf ("  (the dense block's budget is 333 us)\n");
}

// Ten chord keys in one block, each releasing the one before, with grace notes Many
// before the beat, "Bass rings" 1/4, a run (F#0) or a glide (G#0); seven quieter
// blocks carry them out. Every 16th heavy block comes after a pause: 32 MiB of other
// work pushes the plug-in out of the caches first.
void tenKeysBeside (benchmark::State& state)
{
    Pair pair (48000.0, 64);
    auto& p = *pair.ours;
    setPlain (p, "variation", 17.0f);
    setPlain (p, "liveGrace", 3.0f);
    setPlain (p, "graceLands", 1.0f);
    setPlain (p, "bassRing", 2.0f);
    for (int i = 0; i < 4; ++i)
        pair.block (p);

    const int keys[10] { 36, 40, 43, 45, 48, 52, 55, 57, 60, 64 };
    std::vector<char> elsewhere (32 << 20, 1);
    zevo_bench::Figures heavy, cold, idle;
    for (auto _ : state)
    {
        for (int cycle = 0; cycle < 4000; ++cycle)
        {
            const bool pause = cycle % 16 == 15;
            if (pause)
            {
                for (size_t i = 0; i < elsewhere.size(); i += 64)
                    elsewhere[i] = (char) (elsewhere[i] + 1);
                benchmark::DoNotOptimize (elsewhere.data());
            }
            const bool run = (cycle & 1) != 0;
            pair.in.clear();
            pair.in.addEvent (juce::MidiMessage::noteOff (1, 32), 0);
            pair.in.addEvent (juce::MidiMessage::noteOn (1, 32, (juce::uint8) 127), 1);
            pair.in.addEvent (run ? juce::MidiMessage::noteOn (1, 30, (juce::uint8) 100) : juce::MidiMessage::noteOff (1, 30), 2);
            for (int k = 0; k < 10; ++k)
            {
                pair.in.addEvent (juce::MidiMessage::noteOff (1, keys[(k + 9) % 10]), 4 + 6 * k);
                pair.in.addEvent (juce::MidiMessage::noteOn (1, keys[k], (juce::uint8) 127), 5 + 6 * k);
            }
            auto t0 = std::chrono::steady_clock::now();
            pair.block (p);
            (pause ? cold : heavy).ns.push_back (nsSince (t0));

            pair.in.clear();
            t0 = std::chrono::steady_clock::now();
            pair.block (pair.plain);
            idle.ns.push_back (nsSince (t0));

            for (int i = 0; i < 7; ++i)
            {
                pair.in.clear();
                if (i == 0)
                    pair.in.addEvent (juce::MidiMessage::noteOn (1, 32, (juce::uint8) 110), 0);
                pair.block (p);
            }
        }
    }
    heavy.sort();
    cold.sort();
    idle.sort();
    const double plain = std::max (idle.at (0.5), 1.0);
    std::printf ("ten-key block: median %.0f ns, p99 %.0f ns; after a pause median %.0f ns, p99 %.0f ns; "
                 "plain pass-through block beside it %.0f ns (the median is %.1f times it, %.2f %% of the 1333 us budget)\n",
                 heavy.at (0.5), heavy.at (0.99), cold.at (0.5), cold.at (0.99), plain, heavy.at (0.5) / plain,
                 heavy.at (0.5) / 13333.33);
}
} // namespace

BENCHMARK (idleBeside)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (denseBeside)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (tenKeysBeside)->Iterations (1)->Unit (benchmark::kMillisecond);
