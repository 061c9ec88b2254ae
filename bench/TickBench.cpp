// The window's 33 ms tick and its per-frame update with everything changing at once
// (a new chord, new strikes, every keyswitch counter, the way, the form, log events),
// in microseconds; the tick's goal is under 2 ms. And both with nothing changing: what
// an open idle window spends, 30 ticks and a frame per vertical blank a second. Needs a
// display (the tick asks where the mouse is); read beside idleBlock of the same run:
//   xvfb-run -a build/bench/zevo_bench --benchmark_filter='live|idleWindow|idleBlock'
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "shell/Resources.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// One block's worth of news for the window.
void change (TolvaneChordsProcessor& p, int i)
{
    const auto bump = [] (std::atomic<int32_t>& counter) { counter.store (counter.load() + 1); };
    p.lastRoot.store (i % 12);
    p.lastQuality.store (i % 5);
    p.lastPart.store (i % 4);
    p.keyNow.store ((i / 3) % 12);
    p.minorNow.store ((i / 7) & 1);
    bump (p.chordCount);
    p.keyswitchNote.store (24 + i % 12);
    bump (p.keyswitchCount);
    bump (p.timingNoteCount);
    bump (p.ringNoteCount);
    p.keyChangeRoute.store (i % 12);
    bump (p.keyChangeCount);
    for (int n = 36; n < 84; n += 3)
        p.noteOnStamp[n].store (i * 1000 + n);
    p.soundingMask[0].store (0x5555ull << (i % 40));
    p.inputMask[0].store (1ull << (36 + i % 24));
    p.wayCount.store (3);
    p.wayStep.store (i % 3);
    for (int w = 0; w < 3; ++w)
        p.wayRoot[w].store ((i + w * 5) % 12);
    p.stepBarsLeft.store ((float) (i % 8) + 0.5f);
    p.stepProgress.store ((float) (i % 100) / 100.0f);
    p.formStep.store (i % 3);
    p.modWheel.store (i % 128);
    for (int e = 0; e < 20; ++e)
        p.logFifo.push ({ e % 2 ? 'O' : 'I', (uint8_t) (36 + e), 100, 1, (int64_t) i * 512 + e });
}

// A window on PLAY over a processor with a song form, the journey shown.
struct FormWindow
{
    juce::ScopedJuceInitialiser_GUI juce;
    TolvaneChordsProcessor processor;
    std::unique_ptr<TolvaneChordsEditor> window;

    FormWindow()
    {
        zevo::fonts::installDefaultLook();
        processor.setForm ("A:8 B:8 C:4");
        window = std::make_unique<TolvaneChordsEditor> (processor);
        window->journeyToggle.setToggleState (true, juce::dontSendNotification);
    }
};

void liveTick (benchmark::State& state)
{
    FormWindow rig;
    auto& processor = rig.processor;
    auto& window = *rig.window;
    int i = 0;
    for (auto _ : state)
    {
        change (processor, ++i);
        // Another song part for the song display now and then, as the player moves on.
        if (i % 4 == 0)
            window.songDisplayKey = -2;
        window.timerCallback();
    }
}

void liveFrame (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    zevo::fonts::installDefaultLook();
    TolvaneChordsProcessor processor;
    TolvaneChordsEditor window (processor);
    int i = 0;
    for (auto _ : state)
    {
        change (processor, ++i);
        window.fastUpdate();
        processor.logFifo.drain ([] (const tolvane::LogEvent&) {});
    }
}

// PLAY after some playing, nothing held now and the processor still: arg 0 the tick,
// 1 the frame.
void idleWindow (benchmark::State& state)
{
    FormWindow rig;
    auto& processor = rig.processor;
    auto& window = *rig.window;
    change (processor, 1);
    processor.inputMask[0].store (0);
    processor.soundingMask[0].store (0);
    for (int i = 0; i < 100; ++i) // the ticks after the playing: what the window shows settles
        window.timerCallback();
    // Long after the last sound: no glow, no picture held (nor the pointer asked for it).
    window.msClock = [] { return juce::Time::getMillisecondCounter() + 60000u; };
    for (int i = 0; i < 100; ++i)
        window.timerCallback();
    processor.logFifo.drain ([] (const tolvane::LogEvent&) {});
    const bool tick = state.range (0) == 0;
    state.SetLabel (tick ? "tick" : "frame");
    for (auto _ : state)
    {
        if (tick)
            window.timerCallback();
        else
            window.fastUpdate();
    }
}
} // namespace

BENCHMARK (liveTick)->Unit (benchmark::kMicrosecond);
BENCHMARK (liveFrame)->Unit (benchmark::kMicrosecond);
BENCHMARK (idleWindow)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
