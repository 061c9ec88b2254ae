#include "engine/thru/ThruChords.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "bench/DenseThruInput.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

// Thru at 48 kHz in blocks of 64 samples (1333 us each; the goal is 1 % of it): a
// block in which the held set changes, with a take of 256 shown chords and another
// instance's chord on the board to follow, beside an idle Thru block of the same run.
namespace
{
uint32_t benchNow = 1'000'000;
uint32_t benchClock() { return benchNow; }

int otherInstance = 0;

struct ThruRig
{
    static constexpr int n = 64;
    juce::ScopedJuceInitialiser_GUI juce;
    TolvaneChordsProcessor processor;
    juce::AudioBuffer<float> audio { 2, n };
    juce::MidiBuffer midi, press, release;

    ThruRig()
    {
        processor.msClock = &benchClock;
        processor.prepareToPlay (48000.0, n);
        midi.ensureSize (tolvane::kOutputBufferBytes);
        auto* bypass = processor.apvts.getParameter (tolvane::pid::bypass);
        bypass->setValueNotifyingHost (1.0f);

        // A take of 256 chords, none of them the board's, so a follower searches them all.
        std::mt19937 rng (256);
        for (int i = 0; i < 256; ++i)
            processor.loggedChords.push_back ({ (int) (rng() % 12), (int) (rng() % 24), 0, false, (int) (rng() % 4),
                                                i * 4.0, 36 + (int) (rng() % 48) });
        for (auto& c : processor.loggedChords)
            if (c.root == 1 && c.quality == 23)
                c.quality = 22;
        tolvane::publishChordLog (processor);

        // C E G B D with C lowest: the take's chords are scored and then every chord.
        for (const int note : { 48, 64, 67, 71, 74 })
            press.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 90), 0);
        for (const int note : { 48, 64, 67, 71, 74 })
            release.addEvent (juce::MidiMessage::noteOff (1, note, (juce::uint8) 0), 0);
    }

    void block (const juce::MidiBuffer& in)
    {
        midi.clear();
        midi.data.addArray (in.data);
        processor.processBlock (audio, midi);
        benchmark::DoNotOptimize (midi.data.begin());
    }
};

// Every block the held set changes: a chord pressed (recognition, then this
// instance publishes it), then let go 5 s later (no longer a chord source, it
// follows the board's newer chord through the whole take).
void thruHeldSetChanges (benchmark::State& state)
{
    ThruRig rig;
    bool down = false;
    for (auto _ : state)
    {
        tolvane::writeBoardChord (tolvane::melodyLink::board, &otherInstance, 1, 23, 0, false, 2, benchNow);
        rig.block (down ? rig.release : rig.press);
        down = ! down;
        benchNow += 5000;
    }
}

// Dense playing in Thru with no take: every block a few random note-ons and
// note-offs, so nearly every block recognises the held set against every chord.
void thruDenseInput (benchmark::State& state)
{
    ThruRig rig;
    const auto blocks = zevo::bench::denseThruInput();
    rig.processor.loggedChords.clear();
    tolvane::publishChordLog (rig.processor);
    size_t i = 0;
    for (auto _ : state)
        rig.block (blocks[i++ % blocks.size()]);
}

void thruIdleBeside (benchmark::State& state)
{
    ThruRig rig;
    const juce::MidiBuffer none;
    for (auto _ : state)
        rig.block (none);
}
// A melody passing through: four notes struck and four let go every block (never three
// pitch classes, so no recognition runs), each logged in and out; the window's tick
// drains the log every 16 blocks, as it would at 33 ms.
void thruMelodyLogged (benchmark::State& state)
{
    ThruRig rig;
    juce::MidiBuffer notes;
    for (int i = 0; i < 4; ++i)
    {
        notes.addEvent (juce::MidiMessage::noteOn (1, 60 + (i & 1) * 7, (juce::uint8) 90), i * 16);
        notes.addEvent (juce::MidiMessage::noteOff (1, 60 + (i & 1) * 7, (juce::uint8) 0), i * 16 + 8);
    }
    int blocks = 0;
    for (auto _ : state)
    {
        rig.block (notes);
        if (++blocks % 16 == 0)
            rig.processor.logFifo.drain ([] (const tolvane::LogEvent& e) { benchmark::DoNotOptimize (e.note); });
    }
}
} // namespace

BENCHMARK (thruHeldSetChanges);
BENCHMARK (thruDenseInput);
BENCHMARK (thruMelodyLogged);
BENCHMARK (thruIdleBeside);
