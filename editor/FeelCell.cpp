/*
 * Draws a faint baseline and five stems with round heads, centred in the cell as a picture 28 px
 * wide whose stem heights come from the table row for index.
 */
#include "editor/FeelCell.h"
#include "shell/Colours.h"

void paintFeelCell (juce::Graphics& g, juce::Rectangle<float> cell, int index, bool selected)
{
    // Top, two inner fingers, the bass's neighbour, the bass: as a share of 15 px.
    static constexpr float vel[3][5] = { { 0.7f, 0.7f, 0.7f, 0.7f, 0.7f },
                                         { 0.75f, 0.5f, 0.58f, 0.5f, 0.95f },
                                         { 0.85f, 0.35f, 0.62f, 0.4f, 1.0f } };
    // index picks a row of vel, so anything outside 0 to 2 draws nothing.
    if (index < 0 || index > 2)
        return;
    const auto c = selected ? colours::text : colours::dim.withAlpha ((juce::uint8) 0xd9);
    const float x0 = cell.getX() + (cell.getWidth() - 28.0f) / 2.0f;
    const float y0 = cell.getY() + (cell.getHeight() - 17.0f) / 2.0f;
    const float baseline = y0 + 17.0f;
    g.setColour (c.withAlpha ((juce::uint8) (selected ? 0x80 : 0x59)));
    g.fillRect (juce::Rectangle<float> (x0 - 1.0f, baseline, 30.0f, 1.0f));
    g.setColour (c);
    for (int k = 0; k < 5; ++k)
    {
        // Stems stand at 2, 8, 14, 20 and 26 px, symmetrical about the middle; a share of 0.5
        // makes one 7.5 px tall.
        const float x = x0 + 2.0f + 6.0f * (float) k;
        const float top = baseline - 15.0f * vel[index][k];
        g.fillRect (juce::Rectangle<float> (x - 0.75f, top, 1.5f, baseline - top));
        g.fillEllipse (x - 2.2f, top - 2.2f, 4.4f, 4.4f);
    }
}
