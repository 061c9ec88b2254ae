// The main window: building it, and one full paint of it with every child, in
// milliseconds (a window is built when the host opens it or the language changes; a full
// paint happens on opening and on a tab switch). Read beside idleBlock of the same run:
//   build/bench/zevo_bench --benchmark_filter='window|idleBlock'
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "shell/Resources.h"
#include "tests/plugin/RepaintRecorder.h"

#include <benchmark/benchmark.h>

#include <string>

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

// The pictures the first window of a process makes for its size (later windows of the
// size share them): the backdrop, its blurred copy and the base with the frosted panes.
void windowPictures (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const juce::Rectangle<float> panel (16, 148, 908, 254), keys (306, 535, 328, 26);
    for (auto _ : state)
    {
        const auto art = TolvaneChordsEditor::renderBackground (940, 813);
        const auto sky = TolvaneChordsEditor::renderSky (art);
        const auto base = TolvaneChordsEditor::renderGlassBase (art, sky, panel, keys, 0x99);
        benchmark::DoNotOptimize (base.getPixelAt (470, 300));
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

// JOURNEY shown on PLAY after twelve chords, its sun settled on a fixed clock.
void showPlayedJourney (TolvaneChordsEditor& window)
{
    window.journeyShown = true;
    window.applyTab();
    window.journey.clock = [] { return 1000.0; };
    for (int i = 0; i < 12; ++i)
        window.journey.push ((i * 7) % 12, i % 3 == 0 ? 20 : 0, false, juce::Colour (0xff4aa3df));
    while (! window.journey.settled())
        window.journey.tick();
}

// A window on PLAY after twelve chords (showPlayedJourney), lit as while a song plays.
struct PlayedWindow
{
    juce::ScopedJuceInitialiser_GUI juce;
    bool looked = (zevo::fonts::installDefaultLook(), true);
    TolvaneChordsProcessor processor;
    TolvaneChordsEditor window { processor };

    PlayedWindow()
    {
        showPlayedJourney (window);
        window.playGlow = 1.0f;
    }
};

// PLAY while a song plays: JOURNEY shown, the sun up and eased. Arg 0: the whole window;
// 1: one step of the sun's animation (its areas before and after, as the step repaints
// them); 2: one step of the fade after the playing stops (the sky panel and the glow above).
void windowPaintPlaying (benchmark::State& state)
{
    PlayedWindow played;
    auto& window = played.window;
    window.journey.push (5, 0, false, juce::Colour (0xff7d8cff));
    for (int i = 0; i < 3; ++i)
        window.journey.tick();

    juce::RectangleList<int> clip (window.getLocalBounds());
    if (state.range (0) == 1)
    {
        clip = window.journey.sunShown;
        window.journey.tick();
        clip.add (window.journey.sunShown);
    }
    else if (state.range (0) == 2)
        clip = juce::RectangleList<int> (window.journey.sunArea);
    long pixels = 0;
    for (const auto& r : clip)
        pixels += (long) r.getWidth() * r.getHeight();
    state.SetLabel ((state.range (0) == 0 ? "whole " : state.range (0) == 1 ? "sun step " : "fade step ")
                    + std::to_string (pixels) + " px");

    juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.reduceClipRegion (clip);
        window.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}

// The fade after the playing stops: the window's level falls a step every tick and each
// step repaints the sun's area (the top of the window). One iteration is the whole fade,
// from full to nothing, frame by frame; the label gives the frames (a frame's cost is the
// time over them).
void windowFade (benchmark::State& state)
{
    PlayedWindow played;
    auto& window = played.window;

    const juce::RectangleList<int> clip (window.journey.sunArea);
    juce::Image image (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    int frames = 0;
    for (auto _ : state)
    {
        frames = 0;
        for (window.playGlow = 1.0f; window.playGlow > 0.0f; window.playGlow = juce::jmax (0.0f, window.playGlow - 0.013333334f))
        {
            juce::Graphics g (image);
            g.reduceClipRegion (clip);
            window.paintEntireComponent (g, true);
            ++frames;
        }
        benchmark::ClobberMemory();
    }
    state.SetLabel (std::to_string (frames) + " frames");
}

// One second of PLAY while a song plays, as a host's window paints it: a chord every
// 250 ms, each followed by the sun's six steps until the next, each paint laying only the
// areas the window asked to repaint. An iteration's time is the paint's share of that
// second (1 ms: a tenth of a point of a core); the label gives the paints and pixels.
void windowPlayingSecond (benchmark::State& state)
{
    PlayedWindow played;
    auto& window = played.window;
    double now = 1000.0;
    window.journey.clock = [&now] { return now; };
    auto& repaints = zevo::test::RepaintRecorder::attach (window);
    repaints.clear();

    const auto bounds = window.getLocalBounds();
    juce::Image image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
    long pixels = 0;
    int paints = 0;
    auto paintAsked = [&]
    {
        const auto area = repaints.take (bounds);
        if (area.isEmpty())
            return;
        juce::Graphics g (image);
        g.reduceClipRegion (area);
        window.paintEntireComponent (g, true);
        ++paints;
        for (const auto& r : area)
            pixels += (long) r.getWidth() * r.getHeight();
    };
    const int keys[] = { 0, 9, 5, 7, 2, 10, 4, 7 };
    const juce::Colour parts[] = { juce::Colour (0xff4aa3df), juce::Colour (0xff7d8cff) };
    int chord = 0;
    for (auto _ : state)
    {
        paints = 0;
        pixels = 0;
        for (int c = 0; c < 4; ++c, ++chord)
        {
            now += 250.0;
            window.journey.push (keys[chord % 8], chord % 3 == 0 ? 5 : 0, false, parts[chord % 2]);
            paintAsked();
            for (int t = 0; t < 6; ++t)
            {
                window.journey.tick();
                paintAsked();
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetLabel (std::to_string (paints) + " paints, " + std::to_string (pixels / 1000) + " kpx");
}
} // namespace

BENCHMARK (windowBuild)->Unit (benchmark::kMillisecond);
BENCHMARK (windowPictures)->Unit (benchmark::kMillisecond);
BENCHMARK (windowPaint)->Arg (0)->Arg (1)->Arg (4)->Unit (benchmark::kMillisecond);
BENCHMARK (windowPaintPlaying)->Arg (0)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);
BENCHMARK (windowFade)->Unit (benchmark::kMillisecond);
BENCHMARK (windowPlayingSecond)->Unit (benchmark::kMillisecond);
