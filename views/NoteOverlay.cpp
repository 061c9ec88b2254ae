/*
 * Dims its whole area, paints a centred card and reports through onClose which way it was
 * dismissed. card() is the one origin for the buttons, the painting and the outside-press test, so
 * these move together. Title and body are read at paint time, so a change to them needs a repaint
 * and no new layout call.
 */
#include "views/NoteOverlay.h"

#include "shell/LineBreaks.h"
#include "shell/ZevoLookAndFeel.h"

namespace
{
// 512 is the card's 560 less 24 at either side; 218 reaches from the body's top at 54 to 272, 12
// above the buttons.
constexpr float bodyWidth = 512.0f, bodyHeight = 218.0f;
}

NoteOverlay::NoteOverlay()
{
    for (auto* button : { &firstButton, &secondButton })
    {
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (0x0f1e1e22));
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (0xff1e1e22));
        button->setColour (juce::ComboBox::outlineColourId, juce::Colour (0x661e1e22));
        addAndMakeVisible (*button);
    }
    firstButton.onClick = [this] { close (false); };
    secondButton.onClick = [this] { close (true); };
}

void NoteOverlay::close (bool second)
{
    // An empty std::function throws when called, so an overlay without a listener ignores the
    // press.
    if (onClose)
        onClose (second);
}

juce::Rectangle<int> NoteOverlay::card() const
{
    return { (getWidth() - cardWidth) / 2, (getHeight() - cardHeight) / 2, cardWidth, cardHeight };
}

void NoteOverlay::resized()
{
    const auto c = card();
    firstButton.setBounds (c.getX() + 286, c.getY() + 284, 90, 32);
    secondButton.setBounds (c.getX() + 386, c.getY() + 284, 150, 32);
}

void NoteOverlay::mouseDown (const juce::MouseEvent& e)
{
    // Presses on the buttons go to those child components and do not arrive here; one on the bare
    // card does nothing.
    if (! card().contains (e.getPosition()))
        close (false);
}

juce::TextLayout NoteOverlay::bodyLayout() const
{
    const juce::Font font (languageSize (12.0f, 15.6f));
    const bool ownBreaks = zevo::text::hasCjk (body);
    juce::AttributedString text;
    text.setJustification (juce::Justification::left);
    text.setWordWrap (juce::AttributedString::byWord);
    text.setLineSpacing (2.0f);
    // JUCE breaks only at spaces: CJK text gets its lines from our own breaker, laid out a
    // hair wider so the layout keeps them.
    text.append (ownBreaks ? zevo::text::wrapLines (body, font, bodyWidth).joinIntoString ("\n") : body, font,
                 juce::Colour (0xe61e1e22));
    juce::TextLayout layout;
    layout.createLayout (text, ownBreaks ? bodyWidth + 1.0f : bodyWidth);
    return layout;
}

void NoteOverlay::paint (juce::Graphics& g)
{
    const auto c = card();
    g.fillAll (juce::Colour (0x8c000000));
    g.setColour (juce::Colour (0x59000000));
    // Two pixels show at left and right and six below, none above.
    g.fillRoundedRectangle (c.toFloat().translated (-2.0f, 2.0f).withSize (564.0f, 344.0f), 8.0f);
    g.setColour (juce::Colour (0xfae8e4da));
    g.fillRoundedRectangle (c.toFloat(), 8.0f);

    g.setColour (juce::Colour (0xff1e1e22));
    g.setFont (juce::Font (languageSize (12.5f, 16.25f), juce::Font::bold));
    g.drawText (title, juce::Rectangle<int> (c.getX() + 24, c.getY() + 24, 512, 22), juce::Justification::centredLeft, true);

    bodyLayout().draw (g, juce::Rectangle<float> ((float) c.getX() + 24.0f, (float) c.getY() + 54.0f, bodyWidth, bodyHeight));
}
