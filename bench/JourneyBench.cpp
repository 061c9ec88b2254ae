#include "shell/Colours.h"
#include "shell/Resources.h"
#include "views/JourneyView.h"

#include <benchmark/benchmark.h>

// One full paint of what the journey puts on the window at 24 frames a second: the sky
// over the PLAY panel, the trail of 32 points with its word, and the sun, into an image of
// the window's size. Arg 0: the sun far from home; 1: at home, flashing as it lands.
// Read in milliseconds beside idleBlock of the same run (the target is under 4 ms).
namespace
{
void journeyFullPaint (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    zevo::fonts::installDefaultLook();
    const bool home = state.range (0) != 0;

    juce::Component window;
    window.setSize (940, 813);
    JourneyView journey;
    window.addAndMakeVisible (journey);
    journey.setBounds (30, 201, 880, 114);
    journey.sunArea = { 0, 0, 940, 404 };
    for (int i = 0; i < 31; ++i)
        journey.push ((i * 7) % 12, i % 3 == 0 ? 20 : 11, false, juce::Colour (0xff4aa3df));
    journey.push (home ? 0 : 6, home ? 0 : 20, false, juce::Colour (0xff7d8cff));
    while (! journey.settled())
        journey.tick();
    if (home)
        journey.landFlash = 1.0f;

    const juce::Rectangle<float> panel (16, 148, 908, 254);
    juce::Image image (juce::Image::ARGB, 940, 813, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.fillAll (colours::bg);
        g.setColour (colours::glass);
        g.fillRoundedRectangle (panel, 4.0f);
        journey.paintSky (g, panel, 1.0f);
        journey.paintSun (g, journey.getBounds().toFloat(), 1.0f);
        g.setOrigin (journey.getPosition());
        journey.paint (g);
        benchmark::DoNotOptimize (image.getPixelAt (470, 300));
    }
    window.removeAllChildren();
}
} // namespace

BENCHMARK (journeyFullPaint)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
