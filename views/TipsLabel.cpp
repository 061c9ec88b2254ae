/*
 * Splits the label's text into a head and the rest, styles the two separately and draws them as
 * one layout. paint takes the result of attributedText and only adds the layout width.
 */
#include "views/TipsLabel.h"

#include "shell/I18n.h"
#include "shell/LineBreaks.h"
#include "shell/ZevoLookAndFeel.h"

juce::AttributedString TipsLabel::attributedText() const
{
    const auto text = getText();
    const auto head = tr ("TRY NEXT");
    // A text without the translated head leaves the rest empty, so only the head is drawn.
    auto rest = text.indexOf (head) < 0 ? juce::String() : text.fromFirstOccurrenceOf (head, false, false).trim();

    const auto headFont = juce::Font (languageSize (10.5f, 13.65f), juce::Font::bold)
                              .withExtraKerningFactor (languageSize (0.08f, 0.016f));
    const juce::Font restFont (12.5f, juce::Font::bold);
    const auto lead = head + "   ";

    if (zevo::text::hasCjk (lead + rest))
    {
        // JUCE breaks only at spaces: our own breaks, the first line shorter by the head.
        const float width = (float) getWidth();
        // This pass wraps everything to the narrow first line, but only its first entry is kept;
        // what follows is wrapped again at the full width. The cut by length relies on that entry
        // being the unchanged start of rest.
        const auto first = zevo::text::wrapLines (rest, restFont, width - headFont.getStringWidthFloat (lead));
        if (! first.isEmpty())
        {
            const auto line = first[0];
            const auto more = rest.substring (line.length()).trimStart();
            rest = line + (more.isEmpty() ? juce::String() : "\n" + zevo::text::wrapLines (more, restFont, width).joinIntoString ("\n"));
        }
    }

    juce::AttributedString s;
    s.setWordWrap (juce::AttributedString::byWord);
    s.setJustification (juce::Justification::centredLeft);
    s.append (lead, headFont, colour.withAlpha ((juce::uint8) 0x99));
    s.append (rest, restFont, colour);
    return s;
}

void TipsLabel::paint (juce::Graphics& g)
{
    if (getText().isEmpty())
        return;
    const auto s = attributedText();
    const bool ownBreaks = zevo::text::hasCjk (s.getText());
    const auto bounds = getLocalBounds().toFloat();
    juce::TextLayout layout;
    // One pixel of slack keeps lines already broken to the full width from being wrapped a second
    // time by rounding.
    layout.createLayout (s, bounds.getWidth() + (ownBreaks ? 1.0f : 0.0f));
    layout.draw (g, bounds);
}
