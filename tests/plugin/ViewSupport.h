#pragma once

#include "tests/plugin/LookSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Helpers of the views' tests: a view painted alone into an image, and mouse events made
// on the main mouse source as JUCE would deliver them to the view.
namespace zevo::test
{
inline juce::Image paintView (juce::Component& view)
{
    auto image = clearImage (juce::jmax (1, view.getWidth()), juce::jmax (1, view.getHeight()));
    juce::Graphics g (image);
    view.paintEntireComponent (g, true);
    return image;
}

inline juce::MouseEvent mouseEvent (juce::Component& view, juce::Point<int> at,
                                    juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                    juce::Point<int> downAt = { -100000, -100000 })
{
    const auto now = juce::Time::getCurrentTime();
    const auto down = downAt.x == -100000 ? at : downAt;
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(), mods,
                             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &view, &view, now,
                             down.toFloat(), now, 1, down != at);
}

// A press, the drags to each point in turn, and the release at the last one.
inline void pressDragRelease (juce::Component& view, std::initializer_list<juce::Point<int>> path)
{
    const auto first = *path.begin();
    view.mouseDown (mouseEvent (view, first));
    juce::Point<int> last = first;
    for (auto p = path.begin() + 1; p != path.end(); ++p)
    {
        view.mouseDrag (mouseEvent (view, *p, juce::ModifierKeys::leftButtonModifier, first));
        last = *p;
    }
    view.mouseUp (mouseEvent (view, last, juce::ModifierKeys(), first));
}

// The same colour, the alpha aside (anti-aliased text keeps its colour, not its alpha).
inline bool sameHue (juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return close (a.withAlpha ((juce::uint8) 255), b.withAlpha ((juce::uint8) 255), tolerance);
}

// The pixel at a point as a colour over a clear background.
inline juce::Colour at (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y); }
} // namespace zevo::test
