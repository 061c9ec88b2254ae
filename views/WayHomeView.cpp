/*
 * Draws a two-line title and then one box per step, shaded by its position relative to
 * currentStep. boxBounds supplies the box geometry and paint fills it in; both limit the title to
 * the view's width in the same way. With no steps nothing is drawn, not even the title.
 */
#include "views/WayHomeView.h"

#include "shell/Colours.h"
#include "shell/I18n.h"

const char* WayHomeView::titleKey (int t)
{
    // The position in this table is the target number, so the order matters and the upper limit
    // below must follow its length. The entries are untranslated keys; paint passes them to tr.
    static const char* const title[] = { NEEDS_TRANS ("WAY HOME  (C#0 D#0)"), NEEDS_TRANS ("WAY TO BRIDGE  (C#0 D#0)"), NEEDS_TRANS ("WAY TO CHORUS  (C#0 D#0)"),
                                         NEEDS_TRANS ("WAY TO VERSE  (C#0 D#0)"), NEEDS_TRANS ("WAY TO PRE-CHORUS") };
    return title[juce::jlimit (0, 4, t)];
}

juce::Rectangle<int> WayHomeView::boxBounds (int i) const
{
    const int w = getWidth(), h = getHeight();
    // The width left after the title and the gaps is shared equally, up to 92 per box. Four steps
    // in a width of 400 get (400 - 150 - 24) / 4 = 56, so box 2 starts at 150 + 2 * 64 = 278; in
    // 600 the share of 106 is cut to 92. No steps would divide by zero, hence the separate case.
    const int n = (int) steps.size();
    const int tw = juce::jmin (titleWidth, w);
    // A narrow view leaves the boxes no width rather than a negative one.
    const int bw = n == 0 ? 0 : juce::jmax (0, juce::jmin (92, (w - tw - boxGap * (n - 1)) / n));
    return { tw + i * (bw + boxGap), 0, bw, h };
}

void WayHomeView::paint (juce::Graphics& g)
{
    if (steps.empty())
        return;

    const int w = getWidth(), h = getHeight();
    const int tw = juce::jmin (titleWidth, w);
    const juce::Colour violet (0xffc9a6ea);

    g.setColour (violet);
    g.setFont (juce::Font (11.0f, juce::Font::bold));
    g.drawText (tr (titleKey (target)), juce::Rectangle<int> (0, 0, tw, h / 2), juce::Justification::bottomLeft, true);
    g.setFont (juce::Font (11.0f));
    // Subtracting h / 2 gives the odd pixel to the lower line: a height of 45 splits into 22 and
    // 23.
    g.drawText (ending.toUpperCase(), juce::Rectangle<int> (0, h / 2, tw, h - h / 2), juce::Justification::topLeft, true);

    const int n = (int) steps.size();
    // The phase comes from the clock, 300 ms bright and 300 ms dark, so it shows only as often as
    // the view is repainted.
    const bool blinkOn = (juce::Time::getMillisecondCounter() / 300) % 2 == 0;
    for (int i = 0; i < n; ++i)
    {
        const auto box = boxBounds (i);
        const float x = (float) box.getX(), bw = (float) box.getWidth();
        const bool reached = i == currentStep;
        // A negative currentStep marks no box as reached or passed; one beyond the last step dims
        // them all.
        const bool before = currentStep >= 0 && i < currentStep;

        juce::Colour fill = colours::glass;
        if (reached)
            fill = juce::Colour (pulsing && blinkOn ? 0xffb07ae8 : 0xcc8a5cc0);
        else if (before)
            fill = colours::glass.withAlpha ((juce::uint8) 0x59);
        g.setColour (fill);
        g.fillRoundedRectangle (x, 0.0f, bw, (float) h, 6.0f);

        g.setColour (reached ? juce::Colours::white : colours::text.withAlpha ((juce::uint8) (before ? 0x40 : 0x80)));
        g.drawRoundedRectangle (x + 0.5f, 0.5f, bw - 1.0f, (float) h - 1.0f, 6.0f, reached ? 2.0f : 1.0f);

        // The texts keep 4 pixels free at the sides and 3 above and below. At a height of 46 the
        // inner 40 split into 23.2 for the chord and 16.8 for the numeral.
        const int iw = juce::jmax (0, box.getWidth() - 8), ih = juce::jmax (0, h - 6);
        const float ch = 0.58f * (float) ih;
        g.setColour (before ? colours::text.withAlpha ((juce::uint8) 0x59) : colours::text);
        g.setFont (juce::Font (12.5f, juce::Font::bold));
        g.drawFittedText (steps[(size_t) i].chord, juce::Rectangle<float> (x + 4.0f, 3.0f, (float) iw, ch).toNearestInt(),
                          juce::Justification::centred, 1, 0.7f);

        g.setColour (colours::text.withAlpha ((juce::uint8) (before ? 0x4c : 0xb2)));
        g.setFont (juce::Font (12.0f));
        g.drawText (steps[(size_t) i].roman, juce::Rectangle<float> (x + 4.0f, 3.0f + ch, (float) iw, (float) ih - ch),
                    juce::Justification::centred, true);

        // The sign sits in the gap to the next box, so the last box has none.
        if (i + 1 < n)
        {
            g.setColour (colours::text.withAlpha ((juce::uint8) 0x66));
            g.drawText (">", juce::Rectangle<int> (box.getRight(), 0, boxGap, h), juce::Justification::centred, false);
        }
    }
}
