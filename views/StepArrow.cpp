/*
 * Keeps a hover flag for the brightness and fires onClick on release.
 */
#include "views/StepArrow.h"

StepArrow::StepArrow (int d) : direction (d)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void StepArrow::mouseEnter (const juce::MouseEvent&)
{
    mouseOver = true;
    repaint();
}

void StepArrow::mouseExit (const juce::MouseEvent&)
{
    mouseOver = false;
    repaint();
}

void StepArrow::mouseUp (const juce::MouseEvent& e)
{
    // JUCE sends the release to the component that took the press, even when the mouse has left
    // it, hence the bounds test.
    const auto p = e.getPosition();
    if (onClick && p.x >= 0 && p.x < getWidth() && p.y >= 0 && p.y < getHeight())
        onClick();
}

void StepArrow::paint (juce::Graphics& g)
{
    const float cx = (float) getWidth() / 2.0f, cy = (float) getHeight() / 2.0f, d = (float) direction;
    juce::Path arrow;
    // The sign of d mirrors the shape: around cx 10, +1 puts the tip at 13.5 and -1 at 6.5.
    arrow.addTriangle (cx - 3.5f * d, cy - 5.0f, cx - 3.5f * d, cy + 5.0f, cx + 3.5f * d, cy);
    g.setColour (juce::Colour (mouseOver ? 0xf2e8e4da : 0x80e8e4da));
    g.fillPath (arrow);
}
