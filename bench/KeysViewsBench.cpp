/*
 * Times a keyboard view and a melody guide view with no window around them: a benchmark builds its
 * view, sets its fields by hand, then loops on one call. Painting goes into an image made before
 * the loop, so only the Graphics and the drawing are timed. JUCE must be up before a view is
 * created, and the default look is installed before the cases that paint.
 */
#include "music/MelodyGuide.h"
#include "views/ChordKeyboardView.h"
#include "views/MelodyGuideView.h"
#include "shell/Resources.h"

#include <benchmark/benchmark.h>

// What the display asks of the keyboards and the melody guide: setSounding on every frame
// (here with all 128 notes changing at once, the most it can meet) and one full paint of
// each view at the window's size. Read in microseconds beside idleBlock of the same run.
namespace
{
// Shared by both keyboard benchmarks: 75 keys, notes 24 to 98. The masks are read bit by bit, so
// 0xb30 sets bits 4, 5, 8, 9 and 11.
void chordKeys (ChordKeyboardView& keys)
{
    keys.lowNote = 24;
    keys.highNote = 98;
    keys.zonesOn = true;
    keys.keyswitchesOn = true;
    keys.keyswitchActive = (1 << 9) | (1 << 2);
    keys.partCount[0] = 7;
    keys.partCount[2] = 5;
    keys.mainMask[0] = 0x5;
    keys.songMask[0] = 0xb30;
    keys.bestMask = 1;
    keys.otherMask = (1 << 5) | (1 << 7);
    keys.setOpaque (false);
    keys.setSize (751, 92);
}

void setSoundingAll128 (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    ChordKeyboardView keys (juce::Colour (0xff4aa3df));
    chordKeys (keys);
    keys.setVisible (true);
    bool on = false;
    for (auto _ : state)
    {
        on = ! on;
        // Two 64-bit words cover notes 0 to 127. Flipping between full and empty makes each call a
        // real change.
        keys.setSounding (on ? ~uint64_t {} : 0, on ? ~uint64_t {} : 0, 36);
        benchmark::DoNotOptimize (keys.sounding);
    }
}

void paintKeyboard (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    zevo::fonts::installDefaultLook();
    const bool chordKeyboard = state.range (0) != 0;
    ChordKeyboardView keys (juce::Colour (chordKeyboard ? 0xff4aa3df : 0xffd9a441));
    if (chordKeyboard)
        chordKeys (keys);
    else
    {
        keys.lowNote = 21;
        keys.highNote = 108;
        keys.blackRatio = 0.6888889f;
        keys.setSize (908, 99);
    }
    // Bit 3 of the second word is note 64 + 3 = 67; like 40 and 52 it lies inside both keyboards'
    // ranges.
    keys.setSounding ((uint64_t { 1 } << 40) | (uint64_t { 1 } << 52), uint64_t { 1 } << 3, 36);
    juce::Image image (juce::Image::ARGB, keys.getWidth(), keys.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        keys.paint (g);
    }
}

void paintMelodyGuide (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    zevo::fonts::installDefaultLook();
    MelodyGuideView view;
    view.setSize (872, 114);
    view.guide = tolvane::makeMelodyGuide (0, false, 7, 20);
    view.root = 7;
    view.quality = 20;
    view.chordName = "G7";
    view.hasChord = true;
    juce::Image image (juce::Image::ARGB, 872, 114, true);
    for (auto _ : state)
    {
        juce::Graphics g (image);
        view.paint (g);
    }
}

void makeGuide (benchmark::State& state)
{
    int n = 0;
    for (auto _ : state)
    {
        // The arguments vary from call to call: n = 20 gives 8, true, 140 and 20.
        benchmark::DoNotOptimize (tolvane::makeMelodyGuide (n % 12, (n & 16) != 0, n * 7, n % 24));
        ++n;
    }
}
} // namespace

BENCHMARK (setSoundingAll128)->Unit (benchmark::kMicrosecond);
BENCHMARK (paintKeyboard)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
BENCHMARK (paintMelodyGuide)->Unit (benchmark::kMicrosecond);
BENCHMARK (makeGuide);
