#pragma once

#include "views/ChordKeyboardView.h"
#include "views/KeyboardGeometry.h"
#include "tests/plugin/LookSupport.h"

#include <set>

namespace zevo::test
{
inline KeyboardGeometry keysOf (const ChordKeyboardView& v)
{
    return { v.lowNote, v.highNote, (float) v.getWidth(), (float) v.getHeight(), v.zonesOn ? 20.0f : 0.0f, v.blackRatio };
}

// A point on a key's own fill, clear of the marks: under the black keys on a white key,
// in the upper part of a black key.
inline juce::Point<int> fillPoint (const ChordKeyboardView& v, int note)
{
    const auto r = keysOf (v).keyRect (note);
    if (KeyboardGeometry::isBlack (note))
        return { (int) r.getCentreX(), (int) (r.getY() + 0.25f * r.getHeight()) };
    return { (int) r.getCentreX(), (int) (r.getY() + v.blackRatio * r.getHeight() + 5.0f) };
}

inline juce::Image paintKeyboard (ChordKeyboardView& view)
{
    auto image = clearImage (view.getWidth(), view.getHeight());
    juce::Graphics g (image);
    view.paint (g);
    return image;
}

// The keys drawn lit, read off the picture: a white key in the accent, a black key in
// the accent darkened.
inline std::set<int> litKeys (ChordKeyboardView& view)
{
    const auto image = paintKeyboard (view);
    const auto a = view.accentColour;
    const juce::Colour dark ((juce::uint8) (a.getRed() * 4 / 7), (juce::uint8) (a.getGreen() * 4 / 7),
                             (juce::uint8) (a.getBlue() * 4 / 7));
    std::set<int> lit;
    for (int n = view.lowNote; n <= view.highNote; ++n)
    {
        const auto p = fillPoint (view, n);
        if (close (image.getPixelAt (p.x, p.y), KeyboardGeometry::isBlack (n) ? dark : a, 4))
            lit.insert (n);
    }
    return lit;
}
} // namespace zevo::test
