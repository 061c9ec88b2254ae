#include "editor/HelpTour.h"

#include "shell/Colours.h"
#include "shell/I18n.h"
#include "shell/LineBreaks.h"
#include "shell/ZevoLookAndFeel.h"

namespace
{
constexpr int margin = 8;      // the card stays this far inside the overlay
constexpr int holeGrow = 6;    // the cut-out around its target
constexpr int cardGap = 12;    // between the cut-out and the card
constexpr int textInset = 22;  // the card's text area
constexpr int titleLine = 22, bodyGap = 8, buttonRoom = 40;
constexpr float cornerRadius = 8.0f;

bool plainKey (const juce::KeyPress& key, int code)
{
    return key.getKeyCode() == code && ! key.getModifiers().isAnyModifierKeyDown();
}
} // namespace

HelpTour::Placement HelpTour::place (juce::Rectangle<int> target, int w, int h) noexcept
{
    if (target.getWidth() <= 0 || target.getHeight() <= 0)
        return { { w / 2 - cardWidth / 2, h / 2 - cardHeight / 2, cardWidth, cardHeight }, {} };

    const auto hole = target.expanded (holeGrow);
    // Centred on the cut-out, kept inside both edges (a narrow overlay keeps the left one).
    const int centre = hole.getX() + hole.getWidth() / 2;
    const int x = centre < cardWidth / 2 + margin
                      ? margin
                      : juce::jmin (centre - cardWidth / 2, juce::jmax (w, cardWidth + 2 * margin) - cardWidth - margin);
    int y = hole.getBottom() + cardGap;
    if (y + cardHeight <= h - margin)
        return { { x, y, cardWidth, cardHeight }, hole };
    y = hole.getY() - cardGap - cardHeight;
    if (y >= margin)
        return { { x, y, cardWidth, cardHeight }, hole };

    // Neither below nor above: centred vertically, unless that covers the cut-out and the
    // card fits beside it (right, then left), level with it as far as the edges allow.
    const juce::Rectangle<int> centred (x, h / 2 - cardHeight / 2, cardWidth, cardHeight);
    if (! centred.intersects (hole))
        return { centred, hole };
    const int besideY = juce::jlimit (margin, juce::jmax (margin, h - margin - cardHeight), hole.getCentreY() - cardHeight / 2);
    if (hole.getRight() + cardGap + cardWidth <= w - margin)
        return { { hole.getRight() + cardGap, besideY, cardWidth, cardHeight }, hole };
    if (hole.getX() - cardGap - cardWidth >= margin)
        return { { hole.getX() - cardGap - cardWidth, besideY, cardWidth, cardHeight }, hole };
    return { centred, hole };
}

HelpTour::HelpTour()
{
    setVisible (false);
    setWantsKeyboardFocus (true);
    backButton.setButtonText (tr ("Back"));
    nextButton.setButtonText (tr ("Next"));
    closeButton.setButtonText (tr ("Close"));
    for (auto* button : { &backButton, &nextButton, &closeButton })
    {
        // The note card's colours; the window's look draws the outline colour as the border.
        button->setColour (juce::TextButton::buttonColourId, colours::noteText.withAlpha ((juce::uint8) 0x14));
        button->setColour (juce::TextButton::textColourOffId, colours::noteText);
        button->setColour (juce::TextButton::textColourOnId, colours::noteText);
        button->setColour (juce::ComboBox::outlineColourId, colours::noteText.withAlpha ((juce::uint8) 0x73));
        addAndMakeVisible (*button);
    }
    backButton.onClick = [this] { back(); };
    nextButton.onClick = [this] { next(); };
    closeButton.onClick = [this] { close(); };
}

void HelpTour::layoutCard()
{
    if (steps.empty())
        return;
    index = juce::jlimit (0, (int) steps.size() - 1, index);
    const auto& step = steps[(size_t) index];
    // The target may switch the window's tab: it runs at every layout of its step.
    const auto placed = place (step.target ? step.target() : juce::Rectangle<int>(), getWidth(), getHeight());
    card = placed.card;
    hole = placed.hole;

    const int row = card.getY() + 162;
    closeButton.setBounds (card.getX() + 22, row, 70, 28);
    backButton.setBounds (card.getX() + 250, row, 70, 28);
    nextButton.setBounds (card.getX() + 328, row, 80, 28);

    backButton.setEnabled (index > 0);
    const auto nextText = index + 1 == (int) steps.size() ? tr ("Done") : tr ("Next");
    if (nextButton.getButtonText() != nextText)
        nextButton.setButtonText (nextText);
}

// Hidden, it keeps its card: a layout would run the last step's target, and a target may
// switch the window's tab (the window resizes when its log or tips line toggles).
void HelpTour::resized()
{
    if (isVisible())
        layoutCard();
}

void HelpTour::next()
{
    if (index + 1 < (int) steps.size())
    {
        ++index;
        layoutCard();
        repaint();
    }
    else
        close();
}

void HelpTour::back()
{
    index = juce::jmax (0, index - 1);
    layoutCard();
    repaint();
}

void HelpTour::close() { setVisible (false); }

bool HelpTour::keyPressed (const juce::KeyPress& key)
{
    if (plainKey (key, juce::KeyPress::rightKey))
        next();
    else if (plainKey (key, juce::KeyPress::leftKey))
        back();
    else if (plainKey (key, juce::KeyPress::escapeKey))
        close();
    else
        return false;
    return true;
}

juce::String HelpTour::counterText() const
{
    return juce::String (index + 1) + " / " + juce::String ((int) steps.size());
}

juce::TextLayout HelpTour::bodyLayout() const
{
    const float width = (float) (cardWidth - 2 * textInset);
    const juce::Font font (languageSize (12.0f, 15.6f));
    const auto& text = steps.empty() ? juce::String() : steps[(size_t) index].text;
    // JUCE breaks only at spaces: CJK text gets its lines from our own breaker, laid out a
    // hair wider so the layout keeps them.
    const bool ownBreaks = zevo::text::hasCjk (text);
    juce::AttributedString body;
    body.setJustification (juce::Justification::topLeft);
    body.setWordWrap (juce::AttributedString::byWord);
    body.setLineSpacing (2.0f);
    body.append (ownBreaks ? zevo::text::wrapLines (text, font, width).joinIntoString ("\n") : text, font,
                 colours::noteText);
    juce::TextLayout layout;
    layout.createLayout (body, ownBreaks ? width + 1.0f : width);
    return layout;
}

void HelpTour::paint (juce::Graphics& g)
{
    if (steps.empty())
        return;

    juce::Path dim;
    dim.addRectangle (getLocalBounds().toFloat());
    if (! hole.isEmpty())
        dim.addRoundedRectangle (hole.toFloat(), cornerRadius);
    dim.setUsingNonZeroWinding (false); // even-odd: the hole stays clear
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0xa8));
    g.fillPath (dim);

    if (! hole.isEmpty())
    {
        g.setColour (colours::accent);
        g.drawRoundedRectangle (hole.toFloat(), cornerRadius, 2.0f);
    }

    g.setColour (colours::noteBg);
    g.fillRoundedRectangle (card.toFloat(), cornerRadius);
    g.setColour (colours::noteEdge);
    g.drawRoundedRectangle (card.toFloat().reduced (0.5f), cornerRadius, 1.0f);

    const auto area = card.reduced (textInset);
    const auto titleArea = area.withHeight (titleLine);
    const auto& step = steps[(size_t) index];
    g.setColour (colours::noteText);
    g.setFont (juce::Font (languageSize (12.5f, 16.25f), juce::Font::bold));
    g.drawText (step.title, titleArea, juce::Justification::centredLeft, true);

    g.setColour (colours::noteText.withAlpha ((juce::uint8) 0x8c));
    g.setFont (juce::Font (languageSize (11.0f, 14.3f)));
    g.drawText (counterText(), titleArea,
                juce::Justification::centredRight, true);

    const auto bodyArea = area.withTrimmedTop (titleLine + bodyGap).withHeight (area.getHeight() - titleLine - bodyGap - buttonRoom);
    bodyLayout().draw (g, bodyArea.toFloat());
}
