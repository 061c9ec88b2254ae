/*
 * Draws the window's controls in its own style and hands the rest to LookAndFeel_V4. Component
 * properties, the language in force and the control's state choose between the variants. Tooltips
 * take two calls: getTooltipBounds measures the card, then drawTooltip lays the same text out
 * again through tooltipLayout, so both must use the same width and margins. LanguageMenuLook
 * inherits all this and changes just the rows of a popup menu.
 */
#include "shell/ZevoLookAndFeel.h"
#include "shell/Colours.h"
#include "shell/I18n.h"
#include "shell/LineBreaks.h"
#include "shell/Resources.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

namespace
{
bool hasProperty (const juce::Component& c, const char* name) { return c.getProperties().contains (name); }

juce::Font semiBold (float height) { return juce::Font (zevo::res::typeface (zevo::res::Face::semiBold)).withHeight (height); }

bool enabledWithParents (const juce::Component& c)
{
    for (auto* p = &c; p != nullptr; p = p->getParentComponent())
        if (! p->isEnabled())
            return false;
    return true;
}
} // namespace

// The language is asked at each call, but a font already stored in a component, such as a combo
// box's label, keeps its size until it is set again. The text heights paired in this look differ
// by a factor of 1.3: 12.5 and 16.25, 13 and 16.9, 10 and 13.
float languageSize (float size, float cjkSize) { return zevo::fonts::cjkLanguage() ? cjkSize : size; }

juce::TextLayout tooltipLayout (const juce::String& text, float maxWidth)
{
    const juce::Font font (languageSize (12.5f, 16.25f));
    auto attributed = [&] (const juce::String& t)
    {
        juce::AttributedString s;
        s.setJustification (juce::Justification::left);
        s.setWordWrap (juce::AttributedString::byWord);
        s.setLineSpacing (2.0f);
        s.append (t, font, colours::noteText);
        return s;
    };

    juce::TextLayout layout;
    // The text, not the language in force, picks the branch: Japanese text in an English window
    // still gets the CJK breaks, at the 12.5 size.
    if (zevo::text::hasCjk (text))
    {
        // Our own breaks, then a layout wide enough that it keeps them.
        const auto lines = zevo::text::balancedLines (text, font, maxWidth);
        layout.createLayout (attributed (lines.joinIntoString ("\n")), maxWidth + 1.0f);
    }
    else
    {
        layout.createLayoutWithBalancedLineLengths (attributed (text), maxWidth);
    }
    return layout;
}

ZevoLookAndFeel::ZevoLookAndFeel() = default;
ZevoLookAndFeel::~ZevoLookAndFeel() = default;

void ZevoLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                            bool highlighted, bool down)
{
    if (hasProperty (button, "skin"))
        return; // the window paints the button's picture
    LookAndFeel_V4::drawButtonBackground (g, button, colour, highlighted, down);
}

juce::Font ZevoLookAndFeel::getTextButtonFont (juce::TextButton& button, int buttonHeight)
{
    if (hasProperty (button, "small"))
        return semiBold (languageSize (13.0f, 16.9f));

    // Texts of at most one character scale with the button: height 20 gives 12, or 15.6 in a CJK
    // language. The first cap comes before the factor 1.3 and the second after it, so height 30
    // gives 16, and in a CJK language 20.8 cut to 17.
    if (button.getButtonText().length() < 2)
    {
        float height = juce::jmin ((float) buttonHeight * 0.6f, 16.0f);
        if (zevo::fonts::cjkLanguage())
            height *= 1.3f;
        return juce::Font (juce::jmin (height, 17.0f));
    }
    return semiBold (juce::jmin ((float) buttonHeight * 0.62f, languageSize (13.0f, 16.9f)));
}

void ZevoLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    if (! hasProperty (button, "skin"))
    {
        LookAndFeel_V4::drawButtonText (g, button, highlighted, down);
        return;
    }
    // A button that is on stays bright while pressed; one that is off brightens under the mouse
    // and dims again while held down.
    const bool bright = button.getToggleState() || (highlighted && ! down);
    g.setFont (getTextButtonFont (button, button.getHeight()));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (bright ? 0xff : 0x80)));
    g.drawText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, false);
}

void ZevoLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                                    juce::TextLayout& textLayout)
{
    const float w = (float) alert.getWidth(), h = (float) alert.getHeight();
    const juce::Rectangle<float> box (0.0f, 0.0f, w, h);

    if (hasProperty (alert, "note"))
    {
        // The light note box: the tooltip's card and colours, no maker's word.
        g.setColour (colours::noteBg);
        g.fillRoundedRectangle (box, 5.0f);
        g.setColour (colours::noteEdge);
        g.drawRoundedRectangle (box.reduced (0.5f), 5.0f, 1.0f);
        // Each run carries the colour it got when the layout was made, and draw uses that, not the
        // context's colour. The alert's own layout is changed in place, which a repaint merely
        // repeats.
        for (int i = 0; i < textLayout.getNumLines(); ++i)
            for (auto* run : textLayout.getLine (i).runs)
                run->colour = colours::noteText;
        textLayout.draw (g, textArea.toFloat());
        return;
    }

    // A radial gradient: lightest at the upper right, around 0.75 w and 0.1 h, and darkest from
    // the radius that reaches the lower left point.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a2a2d), 0.75f * w, 0.1f * h,
                                             juce::Colour (0xff0b0b0c), 0.1f * w, h, true));
    g.fillRoundedRectangle (box, 6.0f);
    g.setColour (juce::Colour (0xff3a3a3e));
    g.drawRoundedRectangle (box.reduced (0.5f), 6.0f, 1.0f);

    g.setColour (colours::text.withAlpha ((juce::uint8) 0x59));
    // The kerning factor is a share of the font height: 0.35 at 10 adds 3.5 pixels between
    // letters, 0.07 at 13 about 0.9.
    g.setFont (juce::Font (languageSize (10.0f, 13.0f), juce::Font::bold)
                   .withExtraKerningFactor (languageSize (0.35f, 0.07f)));
    g.drawText (tr ("TOLVANE"), juce::Rectangle<float> (16.0f, h - 26.0f, 120.0f, 14.0f),
                juce::Justification::centredLeft, true);

    textLayout.draw (g, textArea.toFloat());
}

void ZevoLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    const bool hover = box.isMouseOver (true);
    g.setColour (hover ? colours::text.withAlpha ((juce::uint8) 0x8c) : colours::edge);
    g.fillRect (juce::Rectangle<float> (0.0f, (float) height - 1.0f, (float) width, 1.0f));

    // The chevron spans width - 15 to width - 7. positionComboBoxText ends the label at width -
    // 22, which keeps the text about 7 pixels clear of it; change these numbers together.
    const float x0 = (float) width - 11.0f, ym = (float) height * 0.5f;
    juce::Path chevron;
    chevron.startNewSubPath (x0 - 4.0f, ym - 2.0f);
    chevron.lineTo (x0, ym + 2.0f);
    chevron.lineTo (x0 + 4.0f, ym - 2.0f);
    g.setColour (colours::text.withAlpha ((juce::uint8) (enabledWithParents (box) ? 0xcc : 0x4c)));
    g.strokePath (chevron, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void ZevoLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    label.setBounds (0, 1, box.getWidth() - 22, box.getHeight() - 2);
    label.setBorderSize ({ 0, 1, 0, 0 });
    const juce::Font font (languageSize (12.5f, 16.25f));
    if (label.getFont() != font)
        label.setFont (font);
}

juce::PopupMenu::Options ZevoLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // With a parent component the menu opens as a child inside the nearest enclosing editor
    // instead of in a desktop window of its own. A box outside an editor keeps the framework's
    // options.
    auto options = LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label);
    if (auto* editor = box.findParentComponentOfClass<juce::AudioProcessorEditor>())
        return options.withParentComponent (editor);
    return options;
}

void ZevoLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                        float startAngle, float endAngle, juce::Slider& slider)
{
    const float angle = startAngle + position * (endAngle - startAngle);
    const juce::Rectangle<float> knob ((float) x + 1.5f, (float) y + 1.5f, juce::jmax (0.0f, (float) width - 3.0f),
                                       juce::jmax (0.0f, (float) height - 3.0f));
    const float r = 0.5f * juce::jmin (knob.getWidth(), knob.getHeight());
    const auto c = knob.getCentre();

    // A knob too small for a ring (radius 0 below 3 pixels) draws nothing: its pointer
    // would run backwards from the centre.
    if (r <= 1.0f)
        return;

    const bool active = slider.isMouseOverOrDragging();
    g.setColour (colours::text.withAlpha ((juce::uint8) (active ? 0xf2 : 0xbf)));
    g.drawEllipse (c.x - r, c.y - r, 2.0f * r, 2.0f * r, 1.4f);

    // Angles run clockwise from straight up, hence sine for x and minus cosine for y: at angle 0
    // the point lies above the centre. With r = 10 the pointer runs from 2.5 to 9, ending inside
    // the ring.
    auto at = [&] (float d) { return juce::Point<float> (c.x + d * std::sin (angle), c.y - d * std::cos (angle)); };
    g.setColour (colours::text);
    g.drawLine (juce::Line<float> (at (r * 0.25f), at (r - 1.0f)), 2.0f);
}

juce::Rectangle<int> ZevoLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                        juce::Rectangle<int> area)
{
    const auto layout = tooltipLayout (tipText, 340.0f);
    const int lw = (int) std::ceil (layout.getWidth()), lh = (int) std::ceil (layout.getHeight());
    // The 24 is drawTooltip's margin of 12 on both sides: a layout of 100 x 30 gives a card of 124
    // x 54.
    const int w = juce::jmin (lw + 24, area.getWidth()), h = juce::jmin (lh + 24, area.getHeight());

    // The card opens towards the roomier half of the area: 18 pixels right of or below the mouse,
    // else with its right edge 12 pixels left of it (lw + 24 - 36) or its bottom edge 8 above it.
    // The limits then pull it back into the area.
    int x = screenPos.x <= area.getX() + area.getWidth() / 2 ? screenPos.x + 18 : screenPos.x - lw - 36;
    int y = screenPos.y <= area.getY() + area.getHeight() / 2 ? screenPos.y + 18 : screenPos.y - lh - 32;
    x = juce::jlimit (area.getX(), area.getX() + juce::jmax (0, area.getWidth() - w), x);
    y = juce::jlimit (area.getY(), area.getY() + juce::jmax (0, area.getHeight() - h), y);
    return { x, y, w, h };
}

// A Japanese label of several lines breaks between characters by the line-break rules (the
// framework would start a line with a comma); Korean keeps its spaces between words, and
// every other label is the framework's.
void ZevoLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto font = getLabelFont (label);
    const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    // Whole lines that fit the label, at least one: 40 pixels at font height 12.5 give 3.
    const int maxLines = juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight()));
    if (label.isBeingEdited() || maxLines < 2 || zevo::i18n::current() != 4 || ! zevo::text::hasCjk (label.getText()))
    {
        juce::LookAndFeel_V4::drawLabel (g, label);
        return;
    }
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    const float alpha = label.isEnabled() ? 1.0f : 0.5f;
    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    g.setFont (font);
    const auto lines = zevo::text::wrapLines (label.getText(), font, (float) area.getWidth());
    g.drawFittedText (lines.joinIntoString ("\n"), area, label.getJustificationType(), maxLines,
                      label.getMinimumHorizontalScale());
    g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    g.drawRect (label.getLocalBounds());
}

void ZevoLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const juce::Rectangle<float> card (0.0f, 0.0f, (float) width, (float) height);
    g.setColour (colours::noteBg);
    g.fillRoundedRectangle (card, 5.0f);
    g.setColour (colours::noteEdge);
    g.drawRoundedRectangle (card.reduced (0.5f), 5.0f, 1.0f);
    // The 340 must stay equal to the one in getTooltipBounds, or the lines can break differently
    // from the measured card and no longer fit it.
    tooltipLayout (text, 340.0f)
        .draw (g, { 12.0f, 12.0f, juce::jmax (0.0f, (float) width - 24.0f), juce::jmax (0.0f, (float) height - 24.0f) });
}

juce::Typeface::Ptr ZevoLookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (auto face = zevo::fonts::resolve (font))
        return face;
    return LookAndFeel_V4::getTypefaceForFont (font);
}

LanguageMenuLook::~LanguageMenuLook() = default;

void LanguageMenuLook::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                          bool isActive, bool isHighlighted, bool isTicked, bool, const juce::String& text,
                                          const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    if (isSeparator)
        return;

    // Ticked and under the mouse is strongest (0x4c), then ticked alone (0x38), then the mouse
    // alone (0x1a), so the language in force stands out even while another row is pointed at.
    if (isHighlighted || isTicked)
    {
        const juce::uint8 alpha = isTicked && isHighlighted ? 0x4c : isTicked ? 0x38 : 0x1a;
        g.setColour (juce::Colours::white.withAlpha (alpha));
        g.fillRect (area);
    }
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x1f));
    g.fillRect (area.getX(), area.getBottom() - 1, area.getWidth(), 1);

    g.setColour (juce::Colour (isActive ? 0xf2e8e4dau : 0x66e8e4dau));
    g.setFont (juce::Font (languageSize (12.5f, 16.25f)));
    // The text keeps 20 pixels clear on the left and 12 on the right: a 200 pixel row leaves 168.
    auto textArea = area.withTrimmedLeft (20);
    textArea.setWidth (juce::jmax (0, textArea.getWidth() - 12));
    g.drawText (text, textArea, juce::Justification::centredLeft, true);
}
