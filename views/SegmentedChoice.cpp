/*
 * Shows one parameter as a row of cells and writes mouse input back to it. A press opens a gesture
 * and calls dragTo, which finds the cell under x and hands its index to the attachment; a drag
 * repeats that step. The selection changes only in parameterChanged, so a pick and a change from
 * the host take the same path to the repaint. Painting and hit testing share the geometry of
 * cells().
 */
#include "views/SegmentedChoice.h"

#include "shell/Colours.h"

SegmentedChoice::SegmentedChoice (juce::RangedAudioParameter& parameter, const juce::StringArray& choiceTexts)
    : texts (choiceTexts),
      attachment (parameter, [this] (float value) { parameterChanged (value); }, nullptr)
{
    // Starting outside the texts makes a first report of 0 count as a change in parameterChanged.
    selected = -1;
    attachment.sendInitialUpdate();
}

SegmentedChoice::~SegmentedChoice()
{
    // Destroyed in mid-press (the window rebuilt): the host still gets the gesture's end.
    if (inGesture)
        attachment.endGesture();
}

void SegmentedChoice::parameterChanged (float value)
{
    const int index = (int) value;
    if (index != selected)
    {
        selected = index;
        repaint();
    }
}

juce::Array<juce::Rectangle<float>> SegmentedChoice::cells() const
{
    // At least one cell keeps the division valid and gives paint a first and a last cell even with
    // no texts.
    const int n = juce::jmax (1, texts.size());
    const float w = (float) getWidth(), h = (float) getHeight();
    juce::Array<juce::Rectangle<float>> result;
    for (int i = 0; i < n; ++i)
        result.add ({ (float) i * w / (float) n, 0.0f, w * 1.0f / (float) n, h });
    return result;
}

void SegmentedChoice::dragTo (int x)
{
    if (texts.isEmpty())
        return; // no choice to pick
    const auto all = cells();
    // The last cell whose left edge is at or before x wins: with three cells over 300 pixels, x
    // 150 passes the edges 0 and 100 and gives 1. Left of the row it stays 0, beyond it the last
    // cell is taken.
    int candidate = 0;
    for (int i = 0; i < all.size(); ++i)
        if (all[i].getX() <= (float) x)
            candidate = i;
    candidate = juce::jlimit (0, texts.size() - 1, candidate);
    if (candidate == selected)
        return;
    // selected follows through the attachment's callback, not here.
    attachment.setValueAsPartOfGesture ((float) candidate);
}

void SegmentedChoice::mouseDown (const juce::MouseEvent& e)
{
    // A further press before the release joins the open gesture, so begin and end stay paired.
    if (! inGesture)
    {
        attachment.beginGesture();
        inGesture = true;
    }
    dragTo (e.x);
}

void SegmentedChoice::mouseDrag (const juce::MouseEvent& e)
{
    dragTo (e.x);
}

void SegmentedChoice::mouseUp (const juce::MouseEvent&)
{
    if (inGesture)
    {
        inGesture = false;
        attachment.endGesture();
    }
}

void SegmentedChoice::paint (juce::Graphics& g)
{
    const auto all = cells();
    const float h = (float) getHeight();
    float lh = h;
    const bool selectedShown = selected >= 0 && selected < texts.size(); // an index beyond the texts draws nothing

    if (dotStyle)
    {
        const float y = h - 5.0f;
        g.setColour (colours::edge);
        g.fillRect (juce::Rectangle<float> (all.getFirst().getCentreX(), y - 0.5f,
                                            all.getLast().getCentreX() - all.getFirst().getCentreX(), 1.0f));
        for (const auto& cell : all)
            g.fillEllipse (juce::Rectangle<float> (3.0f, 3.0f).withCentre ({ cell.getCentreX(), y }));
        if (selectedShown)
        {
            g.setColour (colours::text);
            g.fillEllipse (juce::Rectangle<float> (8.0f, 8.0f).withCentre ({ all[selected].getCentreX(), y }));
        }
        lh = h - 10.0f;
    }

    // In dot style a height of 40 puts the dots at y 35 and leaves 30 for the texts; a height
    // under 10 would give a negative one.
    lh = juce::jmax (0.0f, lh);
    for (int i = 0; i < all.size(); ++i)
    {
        const auto& cell = all[i];
        const bool isSelected = i == selected;
        if (cellPainter)
        {
            cellPainter (g, { cell.getX(), 0.0f, cell.getWidth(), lh }, i, isSelected);
            continue;
        }
        g.setColour (isSelected ? colours::text : colours::dim);
        g.setFont (isSelected ? juce::Font (13.5f, juce::Font::bold) : juce::Font (13.0f));
        g.drawFittedText (texts[i], juce::roundToInt (cell.getX()), 0, juce::roundToInt (cell.getWidth()), juce::roundToInt (lh),
                          juce::Justification::centred, 1, 0.8f);
    }
}
