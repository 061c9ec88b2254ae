// The window's look: making the typefaces, pictures and strips the first time (each run
// starts JUCE afresh, so nothing is cached), and drawing a skinned button and a tooltip.
#include "shell/I18n.h"
#include "shell/Resources.h"
#include "shell/ZevoLookAndFeel.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using zevo::res::Face;

// Times four stages between five clock readings. Neighbouring stages share a reading, so no time
// falls between them and the four counters add up to the mean iteration time. Starting and
// stopping JUCE happens in the loop but outside t0 to t4, so it is not counted.
void firstMake (benchmark::State& state)
{
    using clock = std::chrono::steady_clock;
    auto ms = [] (clock::time_point a, clock::time_point b) { return std::chrono::duration<double, std::milli> (b - a).count(); };
    double faces = 0, title = 0, pictures = 0, strips = 0;
    for (auto _ : state)
    {
        juce::ScopedJuceInitialiser_GUI juce;
        const auto t0 = clock::now();
        for (auto face : { Face::light, Face::semiBold, Face::regular, Face::bold, Face::italic, Face::anton,
                           Face::cjkRegular, Face::cjkBold })
            benchmark::DoNotOptimize (zevo::res::typeface (face));
        const auto t1 = clock::now();
        benchmark::DoNotOptimize (zevo::res::titleTypeface()); // lists the installed families
        const auto t2 = clock::now();
        benchmark::DoNotOptimize (zevo::res::tolvaneLogo());
        benchmark::DoNotOptimize (zevo::res::titleArt());
        const auto t3 = clock::now();
        benchmark::DoNotOptimize (zevo::res::buttonSkin());
        benchmark::DoNotOptimize (zevo::res::globeStrip());
        const auto t4 = clock::now();
        faces += ms (t0, t1); title += ms (t1, t2); pictures += ms (t2, t3); strips += ms (t3, t4);
        // SetIterationTime takes seconds while ms() gives milliseconds, hence the division: 250 ms
        // is passed as 0.25.
        state.SetIterationTime (ms (t0, t4) / 1000.0);
    }
    const double n = (double) state.iterations();
    // The sums run over the whole loop, so each is divided by the iteration count to report a mean
    // per run.
    state.counters["faces_ms"] = faces / n;
    state.counters["title_ms"] = title / n;
    state.counters["pictures_ms"] = pictures / n;
    state.counters["strips_ms"] = strips / n;
}

// Calls the two drawing steps directly instead of painting the button. The two low bits of frame
// walk through four states in turn: 0 has both flags off, 1 the first on, 2 the last on, 3 both.
// The text gets the same bit 1 as the skin, so the two stay in step.
void skinnedButton (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    zevo::fonts::installDefaultLook();
    ZevoLookAndFeel look;
    juce::TextButton button ("MELODY");
    button.getProperties().set ("skin", true);
    button.getProperties().set ("small", true);
    button.setSize (95, 34);
    juce::Image image (juce::Image::ARGB, 95, 34, true);
    int frame = 0;
    for (auto _ : state)
    {
        juce::Graphics g (image);
        zevo::res::drawSkin (g, image.getBounds().toFloat(), (frame & 1) != 0, false, (frame & 2) != 0);
        look.drawButtonText (g, button, (frame & 2) != 0, false);
        ++frame;
    }
}

// The argument is the language number: 4 takes the Japanese text, another value the English one.
// languageChanged() follows each write to current().
void tooltip (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    zevo::fonts::installDefaultLook();
    const int language = (int) state.range (0);
    zevo::i18n::current() = language;
    zevo::fonts::languageChanged();
    const auto text = juce::String::fromUTF8 (language == 4
        ? u8"このキーが持つ曲のコードを、選んだ音色に合わせたボイシングで、タイミングとベロシティに人の手の揺らぎを加えて弾きます。"
        : "Plays the chord of the song that this key holds, voiced for the sound you chose, with a human touch.");
    ZevoLookAndFeel look;
    juce::Image image (juce::Image::ARGB, 400, 200, true);
    for (auto _ : state)
    {
        // Measuring the text is inside the loop on purpose, so the time covers layout and drawing.
        // Only the width and height are used; the tip is drawn at the image's origin.
        const auto bounds = look.getTooltipBounds (text, { 100, 100 }, { 0, 0, 1280, 1024 });
        juce::Graphics g (image);
        look.drawTooltip (g, text, bounds.getWidth(), bounds.getHeight());
    }
    // The language outlives this function, so it is put back to 1 for the benchmarks that run
    // after it, while JUCE is still up.
    zevo::i18n::current() = 1;
    zevo::fonts::languageChanged();
}
} // namespace

BENCHMARK (firstMake)->UseManualTime()->Iterations (5)->Unit (benchmark::kMillisecond);
BENCHMARK (skinnedButton)->Unit (benchmark::kMillisecond);
BENCHMARK (tooltip)->Arg (1)->Arg (4)->Unit (benchmark::kMillisecond);
