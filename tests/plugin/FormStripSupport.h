#pragma once

#include "processor/PluginProcessor.h"
#include "shell/I18n.h"
#include "views/FormStrip.h"
#include "tests/plugin/TranslationFixture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace zevo::test
{
// A few of the strip's texts in Japanese, installed through the lookup as the shell installs
// a translation, until the translation files are written. Only characters the embedded CJK
// subset holds (the screenshot test checks it), so nothing draws as a missing glyph.
inline const char* stripJapanese()
{
    return u8"language: Japanese\n"
           u8"countries: jp\n"
           u8"\"VARIATION\" = \"揺らぎ\"\n"
           u8"\"NOW\" = \"いま\"\n"
           u8"\"then %1\" = \"つぎ %1\"\n"
           u8"\"plays on %1\" = \"%1 で弾きます\"\n"
           u8"\"variation %1 (the song's)\" = \"揺らぎ %1 (曲の)\"\n"
           u8"\"variation %1 (its own)\" = \"揺らぎ %1 (この手の)\"\n"
           u8"\"%1 left\" = \"のこり %1\"\n"
           u8"\"key %1\" = \"キー %1\"\n"
           u8"\"%1 chords\" = \"%1 コード\"\n"
           u8"\"(a way of %1 chords)\" = \"(%1 コード)\"\n";
}

inline juce::Image paintStrip (FormStrip& strip)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, strip.getWidth()), juce::jmax (1, strip.getHeight()), true);
    juce::Graphics g (image);
    strip.paint (g);
    return image;
}

// A mouse event at a point of the strip, as the main mouse source would bring it.
inline juce::MouseEvent mouseAt (FormStrip& strip, juce::Point<float> at, juce::ModifierKeys mods = {})
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &strip, &strip, now, at, now, 1, false };
}

// Stands in for the window's tick over the strip: the bars of each step, the playing step
// and how far it has got, what is left of it, and the form read again when the
// processor's text differs from the strip's.
inline void followProcessor (FormStrip& strip, TolvaneChordsProcessor& p)
{
    bool changed = false;
    const int steps = juce::jlimit (0, FormStrip::maxParts, (int) p.formCount.load());
    for (int i = 0; i < steps; ++i)
    {
        const int bars = p.formStepBars[i].load();
        changed = changed || strip.partBars[i] != bars;
        strip.partBars[i] = bars;
    }
    const auto text = p.getForm();
    const int step = p.formStep.load();
    const float progress = p.stepProgress.load();
    juce::String left;
    if (const float barsLeft = p.stepBarsLeft.load(); barsLeft >= 0.0f)
    {
        const int n = (int) std::ceil (barsLeft);
        left = n == 1 ? tr ("1 bar") : trf ("%1 bars", n);
    }
    else if (const int chords = p.stepLeft.load(); chords >= 0)
        left = chords == 1 ? tr ("1 chord") : trf ("%1 chords", chords);

    if (! (changed || text != strip.toText() || step != strip.nowIndex || std::abs (progress - strip.progress) >= 0.005f
           || left != strip.leftText))
        return;
    if (text != strip.toText())
        strip.parse (text);
    if (step != strip.nowIndex)
        strip.highlightUntil = juce::Time::getMillisecondCounter() + 1800;
    strip.nowIndex = step;
    strip.progress = progress;
    strip.leftText = left;
    strip.repaint();
}
} // namespace zevo::test
