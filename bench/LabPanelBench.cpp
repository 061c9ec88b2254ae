// New song on the Song Lab panel, from the click to the painted panel, in milliseconds:
// a first call (its style's model is learned then) and later ones. Targets: under 20 ms
// and 5 ms. Read beside idleBlock of the same run:
//   build/bench/zevo_bench --benchmark_filter='labPanel|idleBlock'
#include "processor/PluginProcessor.h"
#include "shell/ZevoLookAndFeel.h"
#include "views/ProgressionsPanel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
struct Scene
{
    juce::ScopedJuceInitialiser_GUI juce;
    ZevoLookAndFeel look;
    std::unique_ptr<TolvaneChordsProcessor> processor;
    std::unique_ptr<ProgressionsPanel> panel;
    juce::Image image { juce::Image::ARGB, 880, 208, true };

    void fresh (int styleId)
    {
        panel.reset();
        processor = std::make_unique<TolvaneChordsProcessor>();
        panel = std::make_unique<ProgressionsPanel> (*processor);
        panel->setLookAndFeel (&look);
        panel->setSize (880, 208);
        panel->styleBox.setSelectedId (styleId, juce::sendNotificationSync);
        panel->colourBox.setSelectedId (1, juce::sendNotificationSync);
    }
    void clickAndPaint()
    {
        panel->newSongButton.onClick();
        juce::Graphics g (image);
        panel->paintEntireComponent (g, true);
    }
    ~Scene()
    {
        if (panel != nullptr)
            panel->setLookAndFeel (nullptr);
    }
};

const int kStyles[] = { 1, 2, 3, 5, 7, 8, 14, 17 };

void labPanelFirstMake (benchmark::State& state)
{
    Scene scene;
    const int style = kStyles[state.range (0)];
    for (auto _ : state)
    {
        state.PauseTiming();
        scene.fresh (style);
        state.ResumeTiming();
        scene.clickAndPaint();
    }
    scene.panel->setLookAndFeel (nullptr);
}

void labPanelLaterMake (benchmark::State& state)
{
    Scene scene;
    scene.fresh (kStyles[state.range (0)]);
    scene.clickAndPaint();
    for (auto _ : state)
        scene.clickAndPaint();
    scene.panel->setLookAndFeel (nullptr);
}
} // namespace

BENCHMARK (labPanelFirstMake)->DenseRange (0, 7)->Iterations (3)->Unit (benchmark::kMillisecond);
BENCHMARK (labPanelLaterMake)->DenseRange (0, 7)->Iterations (60)->Unit (benchmark::kMillisecond);
