/*
 * Paints a rounded box with a heading on the left and one line of text beside it, whose wording
 * and brightness depend on whether freshUntil is nonzero. No clock is read here, so the fresh look
 * lasts until the owner zeroes the field and repaints.
 */
#include "views/KeyswitchDisplay.h"

#include "shell/Colours.h"
#include "shell/I18n.h"
#include "shell/ZevoLookAndFeel.h"

KeyswitchDisplay::~KeyswitchDisplay() = default;

void KeyswitchDisplay::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const bool fresh = freshUntil != 0;
    const auto box = juce::Rectangle<int> (1, 1, juce::jmax (w - 2, 0), juce::jmax (h - 2, 0)).toFloat();

    g.setColour (fresh ? juce::Colour (0x12ffffff) : colours::glass);
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (fresh ? juce::Colour (0x8cffffff) : colours::edge);
    g.drawRoundedRectangle (box, 4.0f, 1.0f);

    // At w = 200, iw is 176 and cw 78, so the text starts at 90 and gets 98 px.
    const int iw = juce::jmax (w - 24, 0);
    const int cw = juce::jmin (iw, 78);

    g.setColour (colours::dim);
    g.setFont (juce::Font (languageSize (10.0f, 13.0f), juce::Font::bold).withExtraKerningFactor (languageSize (0.12f, 0.024f)));
    g.drawText (tr ("KEYSWITCH"), juce::Rectangle<int> (12, 0, cw, h), juce::Justification::centredLeft, true);

    g.setColour (fresh ? colours::text : colours::text.withAlpha ((juce::uint8) 0xbf));
    g.setFont (juce::Font (languageSize (12.5f, 16.25f), fresh ? juce::Font::bold : juce::Font::plain));
    g.drawFittedText (fresh ? action + "   " + detail : stateText, cw + 12, 0, iw - cw, h,
                      juce::Justification::centredLeft, 1, 0.8f);
}
