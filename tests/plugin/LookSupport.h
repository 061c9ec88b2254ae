#pragma once

#include "shell/I18n.h"
#include "shell/Resources.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>

namespace zevo::test
{
// Sets the language in force for one test, as the shell's build does, and puts it back.
struct LanguageScope
{
    explicit LanguageScope (int language) : saved (zevo::i18n::current())
    {
        zevo::fonts::installDefaultLook();
        zevo::i18n::current() = language;
        zevo::fonts::languageChanged();
    }
    ~LanguageScope()
    {
        zevo::i18n::current() = saved;
        zevo::fonts::languageChanged();
    }
    int saved;
};

inline juce::Image clearImage (int w, int h) { return juce::Image (juce::Image::ARGB, w, h, true); }

// Two colours alike within the rounding of premultiplied pixels.
inline bool close (juce::Colour a, juce::Colour b, int tolerance = 3)
{
    auto near = [tolerance] (int x, int y) { return std::abs (x - y) <= tolerance; };
    return near (a.getAlpha(), b.getAlpha()) && near (a.getRed(), b.getRed()) && near (a.getGreen(), b.getGreen())
        && near (a.getBlue(), b.getBlue());
}

// The largest alpha in a region of an image (the whole image by default).
inline int maxAlpha (const juce::Image& image, juce::Rectangle<int> area = {})
{
    if (area.isEmpty())
        area = image.getBounds();
    int best = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            best = juce::jmax (best, (int) image.getPixelAt (x, y).getAlpha());
    return best;
}

// The bounds of the pixels that are not clear.
inline juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    int x0 = image.getWidth(), y0 = image.getHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 8)
            {
                x0 = juce::jmin (x0, x); y0 = juce::jmin (y0, y);
                x1 = juce::jmax (x1, x); y1 = juce::jmax (y1, y);
            }
    return x1 < 0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (x0, y0, x1 + 1, y1 + 1);
}
} // namespace zevo::test
