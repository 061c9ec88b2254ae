/*
 * Splits its height between a label strip at the bottom and a pedal centred in what is left. The
 * outline is built once per paint, then stroked over a glow or filled flat, depending on down. The
 * label is served first: as the view gets shorter, the pedal shrinks to nothing before the label
 * loses height.
 */
#include "views/PedalView.h"

PedalView::~PedalView() = default;

void PedalView::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float lh = juce::jmin (h, 12.0f), ah = h - lh;
    const float pw = juce::jmin (w, 22.0f), ph = juce::jmin (ah, 26.0f);
    // A 40 x 50 view gives lh 12, ah 38, a 22 x 26 pedal and its corner at (9, 6).
    const float ox = (w - pw) / 2.0f, oy = (ah - ph) / 2.0f;

    juce::Path pedal;
    pedal.startNewSubPath (ox + 0.22f * pw, oy);
    pedal.lineTo (ox + 0.78f * pw, oy);
    pedal.quadraticTo (ox + pw, oy + ph, ox + 0.62f * pw, oy + ph);
    pedal.lineTo (ox + 0.38f * pw, oy + ph);
    pedal.quadraticTo (ox, oy + ph, ox + 0.22f * pw, oy);
    pedal.closeSubPath();

    const juce::Colour red (0xffe0533f);
    // All label: a pedal of no height is not drawn, not even as a flat outline.
    if (ph > 0.0f && down)
    {
        const juce::Point<float> centre (ox + pw / 2.0f, oy + ph / 2.0f);
        const float r = juce::jmax (pw, ph) / 2.0f;
        // The gradient ends 1.45 r from the centre, the radius of the ellipse filled below, so it
        // reaches zero alpha just at the rim. For a 22 x 26 pedal r is 13 and the glow reaches
        // 18.85.
        juce::ColourGradient glow (red, centre, red.withAlpha ((juce::uint8) 0), centre.translated (1.45f * r, 0.0f), true);
        glow.addColour (0.4, red);
        glow.addColour (0.66, red.withAlpha ((juce::uint8) 0x73));
        g.setGradientFill (glow);
        g.fillEllipse (juce::Rectangle<float> (2.9f * r, 2.9f * r).withCentre (centre));
        g.setColour (juce::Colour (0xcce88475));
        g.strokePath (pedal, juce::PathStrokeType (1.0f));
    }
    else if (ph > 0.0f)
    {
        g.setColour (juce::Colour (0xff2a2a2e));
        g.fillPath (pedal);
        g.setColour (juce::Colour (0x4ce8e4da));
        g.strokePath (pedal, juce::PathStrokeType (1.0f));
    }

    g.setColour (down ? red : juce::Colour (0x73e8e4da));
    g.setFont (juce::Font (9.5f, juce::Font::bold).withExtraKerningFactor (0.06f));
    g.drawText ("SUSTAIN", juce::Rectangle<float> (0.0f, ah, w, lh), juce::Justification::centred, true);
}
