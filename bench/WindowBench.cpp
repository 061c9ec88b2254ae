// The main window: building it, and one full paint of it with every child, in
// milliseconds (a window is built when the host opens it or the language changes; a full
// paint happens on opening and on a tab switch). Read beside idleBlock of the same run:
//   build/bench/zevo_bench --benchmark_filter='window|idleBlock'
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "shell/Resources.h"

#include <benchmark/benchmark.h>

namespace
{
void windowBuild (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    zevo::fonts::installDefaultLook();
    TolvaneChordsProcessor processor;
    { TolvaneChordsEditor warm (processor); } // the pictures, fonts and strips made once per process
    for (auto _ : state)
    {
        TolvaneChordsEditor window (processor);
        benchmark::DoNotOptimize (window.getHeight());
    }
}

void windowPaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    zevo::fonts::installDefaultLook();
    TolvaneChordsProcessor processor;
    TolvaneChordsEditor window (processor);
    window.onTabChange ((int) state.range (0));
    juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    {
        juce::Graphics warm (image);
        window.paintEntireComponent (warm, true);
    }
    state.SetLabel (TolvaneChordsEditor::tabTexts[state.range (0)]);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        window.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}
} // namespace

BENCHMARK (windowBuild)->Unit (benchmark::kMillisecond);
BENCHMARK (windowPaint)->Arg (0)->Arg (1)->Arg (4)->Unit (benchmark::kMillisecond);
