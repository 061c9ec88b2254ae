/*
 * Fills a processor with one long random take and times the steps of exporting it, each in its own
 * benchmark. The notes come from the processor, the chords are found from the notes, and the late
 * graces from both; a step's inputs are prepared before its loop, so only that step is timed. The
 * five benchmarks share one rig, built on first use, and none of them adds to the take.
 */
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "songs/TakeChords.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

// A take of 20 000 notes as a player waits for it when dragging it out: the notes,
// the chords, the late graces and the whole file with 1/8 swing and added graces
// (the goal: 200 ms for all four), beside an idle pass-through block of the same run.
namespace
{
// The audio buffer's 64 samples must match the block size given to prepareToPlay.
struct TakeRig
{
    juce::ScopedJuceInitialiser_GUI juce;
    juce::File runtime = juce::File::createTempFile ("zevo-bench");
    TolvaneChordsProcessor processor;
    juce::AudioBuffer<float> audio { 2, 64 };
    juce::MidiBuffer midi;

    // createTempFile only picks a name, so the directory is made here. The environment variable is
    // replaced for the whole process, but only after the processor member has been constructed.
    TakeRig()
    {
        runtime.createDirectory();
        ::setenv ("XDG_RUNTIME_DIR", runtime.getFullPathName().toRawUTF8(), 1);
        processor.prepareToPlay (48000.0, 64);
        midi.ensureSize (tolvane::kOutputBufferBytes);

        // Chords of one to five notes with their spread, a quarter of them led into by a
        // grace a semitone below, a pedal now and then.
        std::mt19937 rng (20000);
        // The generator has a fixed seed, so repeated runs time the same take. Events go in out of
        // time order; addEvent places them by time stamp.
        auto& take = processor.takeSequence;
        double t = 0.0;
        for (int made = 0; made < 20000;)
        {
            // Roots run from 36 to 59 and the upper notes lie 12 to 31 above, so the highest pitch
            // is 90. The count is tested per chord, so the take may end up to 5 notes over 20 000.
            const int root = 36 + (int) (rng() % 24), size = 1 + (int) (rng() % 5);
            const double length = 0.3 + (rng() % 300) * 0.01;
            for (int k = 0; k < size; ++k, ++made)
            {
                const int pitch = k == 0 ? root : root + 12 + (int) (rng() % 20);
                const double start = t + 0.02 * k;
                take.addEvent (juce::MidiMessage::noteOn (1, pitch, (juce::uint8) (40 + rng() % 80)).withTimeStamp (start));
                take.addEvent (juce::MidiMessage::noteOff (1, pitch).withTimeStamp (start + length));
                if (k == 1 && rng() % 4 == 0)
                {
                    // For a chord at t = 10 the second note starts at 10.02, and its grace sounds
                    // from 9.94 to 10.025, overlapping it slightly.
                    take.addEvent (juce::MidiMessage::noteOn (1, pitch - 1, (juce::uint8) 70).withTimeStamp (start - 0.08));
                    take.addEvent (juce::MidiMessage::noteOff (1, pitch - 1).withTimeStamp (start + 0.005));
                    ++made;
                }
            }
            if (rng() % 4 == 0)
                take.addEvent (juce::MidiMessage::controllerEvent (1, 64, rng() % 2 ? 127 : 0).withTimeStamp (t));
            // The step is 0.45 to about 2.05 while notes last 0.3 to 3.29, so chords often
            // overlap.
            t += 0.5 * (1 + (int) (rng() % 4)) + (rng() % 100) * 0.001 - 0.05;
        }
        set (tolvane::pid::takeSwingGrid, 1.0f);
        set (tolvane::pid::liveGrace, 0.0f);
        set (tolvane::pid::graceOn, 1.0f);
        set (tolvane::pid::graceAmount, 3.0f);
    }
    ~TakeRig() { runtime.deleteRecursively(); }

    // Takes the value in the parameter's own units and converts it to the 0 to 1 a host uses. The
    // id must exist in apvts, as the pointer is used directly.
    void set (const char* id, float plain)
    {
        auto* p = processor.apvts.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }
};

// Built once, at the first call, and kept until the process ends; callers fetch it before their
// loop so the building is not timed.
TakeRig& rig()
{
    static TakeRig r;
    return r;
}

void takeNotes20000 (benchmark::State& state)
{
    auto& r = rig();
    for (auto _ : state)
    {
        juce::MidiMessageSequence cleaned;
        benchmark::DoNotOptimize (r.processor.takeNotes (cleaned).size());
    }
}

void takeChords20000 (benchmark::State& state)
{
    auto& r = rig();
    juce::MidiMessageSequence cleaned;
    const auto notes = r.processor.takeNotes (cleaned);
    for (auto _ : state)
        benchmark::DoNotOptimize (tolvane::takeChords (notes).size());
}

void lateGraces20000 (benchmark::State& state)
{
    auto& r = rig();
    juce::MidiMessageSequence cleaned;
    const auto notes = r.processor.takeNotes (cleaned);
    const auto chords = tolvane::takeChords (notes);
    for (auto _ : state)
        benchmark::DoNotOptimize (tolvane::lateGraces (notes, chords).size());
}

void writeTakeToFile20000 (benchmark::State& state)
{
    auto& r = rig();
    for (auto _ : state)
        benchmark::DoNotOptimize (r.processor.writeTakeToFile().getSize());
}

void takeIdleBlockBeside (benchmark::State& state)
{
    auto& r = rig();
    for (auto _ : state)
    {
        // Clearing keeps the storage reserved in the constructor, so a block starts empty without
        // a new allocation.
        r.midi.clear();
        r.processor.processBlock (r.audio, r.midi);
        benchmark::DoNotOptimize (r.midi.data.begin());
    }
}
} // namespace

BENCHMARK (takeNotes20000)->Unit (benchmark::kMillisecond);
BENCHMARK (takeChords20000)->Unit (benchmark::kMillisecond);
BENCHMARK (lateGraces20000)->Unit (benchmark::kMillisecond);
BENCHMARK (writeTakeToFile20000)->Unit (benchmark::kMillisecond);
BENCHMARK (takeIdleBlockBeside);
