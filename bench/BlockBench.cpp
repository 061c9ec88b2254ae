#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>

#include <random>

// The block callback as a host calls it: one MIDI buffer kept from block to block,
// refilled with the block's input (a plain copy of its bytes, counted in the time).
namespace
{
struct Rig
{
    juce::ScopedJuceInitialiser_GUI juce;
    TolvaneChordsProcessor processor;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer in, midi;

    Rig (double rate, int samples) : audio (2, samples)
    {
        processor.prepareToPlay (rate, samples);
        midi.ensureSize (tolvane::kOutputBufferBytes);
    }

    void set (const char* id, float plain)
    {
        auto* p = processor.apvts.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    // Notes outside the chord window on every channel, pressed and released in turn.
    void passThroughInput (int events, int samples)
    {
        std::mt19937 rng (5);
        bool held[16][128] {};
        for (int i = 0; i < events; ++i)
        {
            const int ch = (int) (rng() % 16);
            const int note = rng() % 2 ? (int) (rng() % 24) : 99 + (int) (rng() % 29);
            const int pos = i * samples / events;
            in.addEvent (held[ch][note] ? juce::MidiMessage::noteOff (ch + 1, note) : juce::MidiMessage::noteOn (ch + 1, note, (juce::uint8) 90), pos);
            held[ch][note] = ! held[ch][note];
        }
    }

    void block()
    {
        midi.clear();
        midi.data.addArray (in.data);
        processor.processBlock (audio, midi);
        benchmark::DoNotOptimize (midi.data.begin());
    }
};

void run (benchmark::State& state, Rig& rig)
{
    for (int i = 0; i < 50; ++i) // past the first blocks' song loading and buffer exchange
        rig.block();
    for (auto _ : state)
        rig.block();
}

// What the rig itself costs: refilling the host's buffer with 2048 events.
void inputCopyOnly (benchmark::State& state)
{
    Rig rig (48000.0, 512);
    rig.passThroughInput ((int) state.range (0), 512);
    for (auto _ : state)
    {
        rig.midi.clear();
        rig.midi.data.addArray (rig.in.data);
        benchmark::DoNotOptimize (rig.midi.data.begin());
    }
}

void idleBlock (benchmark::State& state)
{
    Rig rig (48000.0, (int) state.range (0));
    run (state, rig);
}

void passThrough100 (benchmark::State& state)
{
    const int samples = (int) state.range (0);
    Rig rig (48000.0, samples);
    rig.passThroughInput (100, samples);
    run (state, rig);
}

// The most the frame can be asked for: a host's full 2048 events every block, every
// one of them through a latency line that stays full (80 ms graces before the beat
// at 192 kHz is 17664 samples of delay).
void worstCase (benchmark::State& state)
{
    const int samples = (int) state.range (0);
    Rig rig (192000.0, samples);
    rig.set (tolvane::pid::graceLands, 1.0f);
    rig.set (tolvane::pid::graceMs, 80.0f);
    rig.passThroughInput (2048, samples);
    run (state, rig);
}
} // namespace

BENCHMARK (inputCopyOnly)->Arg (100)->Arg (2048);
BENCHMARK (idleBlock)->Arg (64)->Arg (512);
BENCHMARK (passThrough100)->Arg (64)->Arg (512);
BENCHMARK (worstCase)->Arg (64)->Arg (512);
BENCHMARK_MAIN();
