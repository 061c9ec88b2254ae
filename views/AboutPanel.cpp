/*
 * Draws four lines of text one under the other, each taking its row off the top of what is left of
 * the panel, so a low panel loses its last lines first.
 */
#include "views/AboutPanel.h"

#include "shell/I18n.h"
#include "shell/Resources.h"

void AboutPanel::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // All four rows fit from a height of 110 px: 14 + 30 + 24 + 18 + 24.
    auto area = juce::Rectangle<int> (0, 14, w, juce::jmax (0, h - 14));

    struct Line { int rowHeight; juce::String text; float size; bool bold; float kerning; juce::uint32 argb; };
    const Line lines[] = {
        { 30, "TOLVANE", 22.0f, true, 0.45f, 0xffe8e4da },
        { 24, "Orvanto Rava - ZEVO", 16.0f, true, 0.08f, 0xd9e8e4da },
        { 18, tr (subtitleKey), 12.5f, false, 0.05f, 0x99e8e4da },
        { 24, version, 11.5f, true, 0.15f, 0x73e8e4da },
    };
    const bool cjk = zevo::fonts::cjkLanguage();
    for (const auto& line : lines)
    {
        const auto row = area.removeFromTop (line.rowHeight); // cut to what is left
        if (row.isEmpty())
            continue;
        g.setColour (juce::Colour (line.argb));
        // With cjk set, a size of 22 becomes 28.6 and a kerning of 0.45 becomes 0.09.
        g.setFont (juce::Font (line.size * (cjk ? 1.3f : 1.0f), line.bold ? juce::Font::bold : juce::Font::plain)
                       .withExtraKerningFactor (line.kerning * (cjk ? 0.2f : 1.0f)));
        g.drawText (line.text, row, juce::Justification::centred, true);
    }
}
