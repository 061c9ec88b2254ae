/*
 * Draws the link's text in a font that changes with the hover flag, and fires the callback when
 * the mouse is released inside. The same font serves measuring and drawing, so the text box and
 * the dashed rules follow the hover state.
 */
#include "views/LibraryLink.h"

#include "shell/ZevoLookAndFeel.h"

LibraryLink::LibraryLink()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void LibraryLink::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void LibraryLink::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void LibraryLink::mouseUp (const juce::MouseEvent& e)
{
    // The component that took the press also gets the release, wherever the pointer is by then, so
    // a press dragged off the link is filtered out here.
    const auto p = e.getPosition();
    if (onClick && p.x >= 0 && p.x < getWidth() && p.y >= 0 && p.y < getHeight())
        onClick();
}

juce::Font LibraryLink::font() const
{
    return juce::Font (languageSize (11.0f, 14.3f), juce::Font::italic | (hovered ? juce::Font::bold : 0));
}

float LibraryLink::textBoxWidth() const
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font(), text, 0.0f, 0.0f);
    return glyphs.getBoundingBox (0, -1, true).getWidth() + 12.0f;
}

void LibraryLink::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const float tw = textBoxWidth();
    const float cx = centred ? w / 2.0f : tw / 2.0f;
    // With w = 200 and tw = 80 the centred box spans 60 to 140; uncentred it starts at 0.
    const float left = cx - tw / 2.0f, right = cx + tw / 2.0f;

    if (centred && left > 4.0f)
    {
        const float dashes[] = { 2.0f, 3.0f };
        const float y = h / 2.0f + 0.5f;
        g.setColour (juce::Colour (hovered ? 0xbf8a8f99 : 0x738a8f99));
        for (auto line : { juce::Line<float> (0.0f, y, left, y), juce::Line<float> (right, y, w, y) })
            if (line.getLength() >= 0.1f)
                g.drawDashedLine (line, dashes, 2, 1.0f);
    }

    g.setColour (juce::Colour (hovered ? 0xffd9dce3 : 0xff9aa0ab));
    g.setFont (font());
    g.drawText (text, juce::Rectangle<float> (left, 0.0f, tw, h), juce::Justification::centred, false);
}
