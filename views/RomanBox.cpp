/*
 * Draws a rounded box with its text centred over it, or nothing at all while the text is empty.
 */
#include "views/RomanBox.h"

#include "shell/Colours.h"

RomanBox::~RomanBox() = default;

void RomanBox::paint (juce::Graphics& g)
{
    if (text.isEmpty())
        return;
    const int w = getWidth(), h = getHeight();
    // Set in by 1 so the outline, 1.2 wide, is not cut at the component's edge.
    const auto box = juce::Rectangle<int> (1, 1, juce::jmax (w - 2, 0), juce::jmax (h - 2, 0)).toFloat();
    g.setColour (colours::glass);
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (colours::edge.withAlpha ((juce::uint8) 0x99));
    g.drawRoundedRectangle (box, 4.0f, 1.2f);
    g.setColour (colours::text);
    g.setFont (juce::Font (20.0f));
    g.drawText (text, juce::Rectangle<int> (0, 0, w, h), juce::Justification::centred, true);
}
