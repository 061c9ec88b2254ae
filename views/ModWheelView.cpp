/*
 * Draws a mod wheel from a few plain fields, with slotFor as the one source of the vertical
 * measures. thumbY and paint both go through it, so the thumb and the step dots share a scale.
 * Nothing is cached, so a changed field shows at the next repaint.
 */
#include "views/ModWheelView.h"

#include <cmath>

namespace
{
struct Slot { float sh, wh, yb, travel; };

Slot slotFor (float h)
{
    // The bottom 14 pixels stay free of the slot. A height of 160 gives sh 143, wh 139, yb 137 and
    // travel 131, so the thumb's centre runs from 137 up to 6, 4 pixels inside either end of the
    // body.
    const float h1 = h - juce::jmin (h, 14.0f);
    Slot s;
    s.sh = h1 - juce::jmin (h1, 3.0f);
    s.wh = juce::jmax (s.sh - 4.0f, 0.0f);
    s.yb = s.wh - 2.0f;
    s.travel = juce::jmax (s.wh - 8.0f, 0.0f); // a short wheel has no travel, not a backward one
    return s;
}

int wheelValue (int value) { return juce::jlimit (0, 127, value); }
} // namespace

ModWheelView::~ModWheelView() = default;

float ModWheelView::thumbY (int v, float height)
{
    const auto s = slotFor (height);
    return s.yb - (float) wheelValue (v) * s.travel / 127.0f;
}

void ModWheelView::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const auto s = slotFor (h);
    const float sx = (w - 16.0f) / 2.0f - 5.0f;
    const int v = wheelValue (value);

    g.setColour (juce::Colour (0xff0b0b0d));
    g.fillRoundedRectangle (sx, 0.0f, 16.0f, s.sh, 4.0f);

    juce::ColourGradient body (juce::Colour (0xff1a1a1d), sx + 2.0f, 2.0f, juce::Colour (0xff1a1a1d), sx + 2.0f, 2.0f + s.wh, false);
    body.addColour (0.5, juce::Colour (0xff3a3a40));
    g.setGradientFill (body);
    g.fillRoundedRectangle (sx + 2.0f, 2.0f, 12.0f, s.wh, 3.0f);

    g.setColour (juce::Colour (0xff3a3a3e));
    g.drawRoundedRectangle (sx + 0.5f, 0.5f, 15.0f, juce::jmax (s.sh - 1.0f, 0.0f), 4.0f, 1.0f);

    // Turning the wheel from 0 to 127 moves the ribs up by one rib spacing.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x59));
    // fmod folds the 9 that value 0 gives back to 0, so both ends of the range put a rib at the
    // top edge; 64 gives about 4.46.
    const float u = std::fmod (9.0f - 9.0f * (float) v / 127.0f, 9.0f);
    for (float y = 2.0f + u; y < 2.0f + s.wh; y += 9.0f)
        g.fillRect (juce::Rectangle<float> (sx + 3.0f, y, 10.0f, 1.0f));

    const juce::Colour thumb = ! active ? juce::Colour (0x99e8e4da) : accentOn ? juce::Colour (0xffd9a441) : juce::Colour (0xff9fe8ff);
    const float y = thumbY (v, h);
    g.setColour (thumb);
    g.fillRoundedRectangle (sx + 1.0f, y - 2.0f, 14.0f, 4.0f, 1.5f);

    // A wild step count draws no more dots than a wheel has positions.
    const int dots = juce::jmin (steps, 128);
    // At least two steps keep dots - 1 above zero. With 5 steps, dot 2 sits half the travel up; a
    // step outside the dots lights none.
    if (active && steps >= 2)
    {
        const float x = sx + 22.0f;
        for (int i = 0; i < dots; ++i)
        {
            const bool current = i == step;
            const float d = current ? 5.0f : 3.0f;
            const float cy = s.yb - (float) i * s.travel / (float) (dots - 1);
            g.setColour (current ? thumb : juce::Colour (0x38e8e4da));
            g.fillEllipse (juce::Rectangle<float> (d, d).withCentre ({ x, cy }));
        }
    }
}
