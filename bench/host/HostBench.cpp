#include "bench/host/Hosted.h"

#include "bench/DenseThruInput.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

// The built bundle and a do-nothing instrument, both loaded through JUCE's VST3 host
// as a DAW loads them and timed in one run, block for block in turn: every figure is
// a ratio to the reference's of the same run, since the machine is shared.
namespace
{
using namespace zevo::bench;

struct Timed : Hosted
{
    using Hosted::Hosted;

    // One block of the given MIDI; returns its time in nanoseconds.
    double block (const juce::MidiBuffer& in)
    {
        prepare (in);
        const auto t0 = std::chrono::steady_clock::now();
        process();
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize (midi.data.begin());
        return (double) std::chrono::duration_cast<std::chrono::nanoseconds> (t1 - t0).count();
    }

    // A parameter of ours by its identifier: the wrapper names each by the hash of it.
    void setValue (const char* identifier, float normalised)
    {
        juce::uint32 hash = 0;
        for (auto* c = identifier; *c != 0; ++c)
            hash = hash * 31u + (juce::uint32) (unsigned char) *c;
        const juce::String wanted ((int) (hash & 0x7fffffffu));
        for (auto* p : plugin->getParameters())
            if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
                if (hosted->getParameterID() == wanted)
                {
                    p->setValueNotifyingHost (normalised);
                    return;
                }
        std::fprintf (stderr, "no parameter %s\n", identifier);
        std::abort();
    }
};

struct Figures
{
    std::vector<double> ns;
    double at (double q)
    {
        if (ns.empty())
            return 0.0;
        std::sort (ns.begin(), ns.end());
        return ns[std::min (ns.size() - 1, (size_t) (q * (double) ns.size()))];
    }
};

void report (const char* what, Figures& ours, Figures& reference)
{
    const double ref = std::max (reference.at (0.5), 1.0);
    std::printf ("%s: ZEVO median %.1f us, p99 %.1f us; reference median %.1f us, p99 %.1f us; "
                 "median ratio %.2f, p99 ratio %.2f\n",
                 what, ours.at (0.5) / 1000.0, ours.at (0.99) / 1000.0, ref / 1000.0, reference.at (0.99) / 1000.0,
                 ours.at (0.5) / ref, ours.at (0.99) / std::max (reference.at (0.99), 1.0));
}

void hostedIdle (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Timed ours (ZEVO_BUNDLE), reference (ZEVO_REFERENCE_BUNDLE);
    const juce::MidiBuffer none;
    Figures a, b;
    for (auto _ : state)
        for (int i = 0; i < 20000; ++i)
        {
            a.ns.push_back (ours.block (none));
            b.ns.push_back (reference.block (none));
        }
    report ("idle block, 64 samples at 48 kHz", a, b);
}

// Ten-key blocks in a running instance, each after eight idle blocks: warm, or
// after 32 MiB of other work.
void tenKeysRunning (benchmark::State& state, bool pause)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto keys = tenKeys();
    const auto off = allKeysOff();
    const juce::MidiBuffer none;
    Figures ours, ref;
    for (auto _ : state)
    {
        Timed a (ZEVO_BUNDLE), b (ZEVO_REFERENCE_BUNDLE);
        for (int round = 0; round < 300; ++round)
            for (auto* h : { &a, &b })
            {
                for (int i = 0; i < 8; ++i)
                    h->block (none);
                if (pause)
                    otherWork();
                (h == &a ? ours : ref).ns.push_back (h->block (keys));
                h->block (off);
            }
    }
    report (pause ? "ten-key block after 32 MiB of other work" : "ten-key block, warm", ours, ref);
}

void tenKeysWarm (benchmark::State& state) { tenKeysRunning (state, false); }
void tenKeysAfterPause (benchmark::State& state) { tenKeysRunning (state, true); }

// The first ten-key block of a fresh instance: loaded, prepared, eight idle blocks,
// 32 MiB of other work, then the keys.
void tenKeysFreshInstance (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto keys = tenKeys();
    const juce::MidiBuffer none;
    Figures ours, ref;
    for (auto _ : state)
        for (int round = 0; round < 20; ++round)
            for (const bool isOurs : { true, false })
            {
                Timed h (isOurs ? ZEVO_BUNDLE : ZEVO_REFERENCE_BUNDLE);
                for (int i = 0; i < 8; ++i)
                    h.block (none);
                otherWork();
                (isOurs ? ours : ref).ns.push_back (h.block (keys));
            }
    report ("first ten-key block of a fresh instance, after 32 MiB of other work", ours, ref);
}

// Dense playing in Thru: every block a few random note-ons and note-offs, so nearly
// every block names the held set again. The reference gets the same blocks.
void thruDense (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto blocks = zevo::bench::denseThruInput();
    const juce::MidiBuffer none;
    Figures a, b;
    for (auto _ : state)
    {
        Timed ours (ZEVO_BUNDLE), reference (ZEVO_REFERENCE_BUNDLE);
        ours.setValue ("bypass", 1.0f);
        for (int i = 0; i < 8; ++i)
            ours.block (none);
        // In Thru what comes in goes out as it came.
        ours.block (blocks[0]);
        if (ours.midi.getNumEvents() != blocks[0].getNumEvents())
        {
            std::fprintf (stderr, "Thru is not on: %d events in, %d out\n", blocks[0].getNumEvents(), ours.midi.getNumEvents());
            std::abort();
        }
        for (int round = 0; round < 20; ++round)
            for (const auto& block : blocks)
            {
                a.ns.push_back (ours.block (block));
                b.ns.push_back (reference.block (block));
            }
    }
    report ("dense playing in Thru", a, b);
}
} // namespace

BENCHMARK (hostedIdle)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (tenKeysWarm)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (tenKeysAfterPause)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (tenKeysFreshInstance)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (thruDense)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK_MAIN();
