/*
 * Tracks the mouse in a flag and paints the strip frame chosen from it and the menu state, scaled
 * to the button.
 */
#include "views/LanguageButton.h"

#include "shell/Resources.h"

int LanguageButton::frame() const noexcept
{
    // Yields 0, 1, 4 or 5, within the six frames paint divides the strip into.
    return (menuOpen ? 1 : 0) + (mouseOver ? 4 : 0);
}

void LanguageButton::mouseEnter (const juce::MouseEvent&)
{
    mouseOver = true;
    repaint();
}

void LanguageButton::mouseExit (const juce::MouseEvent&)
{
    mouseOver = false;
    repaint();
}

void LanguageButton::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void LanguageButton::paint (juce::Graphics& g)
{
    // The strip comes from the image cache, made once and shared by every button.
    const auto strip = zevo::res::globeStrip();
    if (! strip.isValid())
        return;
    const int frameHeight = strip.getHeight() / 6;
    // Images are drawn with the context's current opacity, so it is set to full first.
    g.setOpacity (1.0f);
    g.drawImage (strip, 0, 0, getWidth(), getHeight(), 0, frame() * frameHeight, strip.getWidth(), frameHeight);
}
