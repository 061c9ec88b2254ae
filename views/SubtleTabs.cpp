/*
 * Lays out, draws and hit-tests a row of text tabs whose widths follow their texts. Painting and
 * the mouse handlers both go through tabBounds, so what is drawn and what can be clicked agree.
 * Indices refer to the tabs array throughout; order affects only where a tab stands.
 */
#include "views/SubtleTabs.h"

#include "shell/Colours.h"
#include "shell/I18n.h"
#include "shell/ZevoLookAndFeel.h"

#include <cmath>

SubtleTabs::~SubtleTabs() = default;

juce::Font SubtleTabs::tabFont()
{
    return juce::Font (languageSize (12.5f, 16.25f), juce::Font::bold).withExtraKerningFactor (languageSize (0.18f, 0.036f));
}

const std::vector<int>& SubtleTabs::tabWidths() const
{
    // The language belongs to the cache key because tabFont depends on it. The size check keeps
    // widths safe to index by tab.
    if (measuredLanguage != zevo::i18n::current() || measuredTabs != tabs || (int) widths.size() != tabs.size())
    {
        const auto font = tabFont();
        widths.clear();
        for (const auto& text : tabs)
        {
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (font, text, 0.0f, 0.0f);
            // The 14 extra pixels are 7 on each side of the text; the underline in paint is inset
            // by the same 7.
            widths.push_back ((int) std::ceil (glyphs.getBoundingBox (0, -1, true).getWidth()) + 14);
        }
        measuredTabs = tabs;
        measuredLanguage = zevo::i18n::current();
    }
    return widths;
}

juce::Rectangle<int> SubtleTabs::tabBounds (int index) const
{
    const int n = tabs.size();
    if (n == 0 || index < 0 || index >= n)
        return {};

    const auto& w = tabWidths();
    int total = 0;
    for (int width : w)
        total += width;

    int gap = 0;
    if (n >= 2)
    {
        // Spare width is shared between the gaps, up to 18 each. Texts of 370 in a width of 400
        // with three tabs give 15; in 380 the share is 5, so the gap becomes 6 and the row ends at
        // 382.
        gap = juce::jmin ((getWidth() - total) / (n - 1), 18);
        if (gap < 7)
            gap = 6; // tabs that do not fit run past the right edge rather than squeeze
    }

    int x = 0;
    for (int place = 0; place < n; ++place)
    {
        // Places past the end of order show the tab of their own number, and entries that name no
        // tab take no room. With order 2, 0, 1 tab 0 starts after the width of tab 2 and one gap.
        const int tab = place < (int) order.size() ? order[(size_t) place] : place;
        if (tab < 0 || tab >= n)
            continue;
        if (tab == index)
            return { x, 0, w[(size_t) tab], getHeight() };
        x += w[(size_t) tab] + gap;
    }
    return {};
}

int SubtleTabs::hitTab (juce::Point<int> position) const
{
    if (getHeight() < 5)
        return -1;
    for (int i = 0; i < tabs.size(); ++i)
    {
        const auto r = tabBounds (i);
        // Only x decides, over the full height; a position in a gap hits nothing.
        if (! r.isEmpty() && position.x >= r.getX() && position.x < r.getRight())
            return i;
    }
    return -1;
}

void SubtleTabs::mouseMove (const juce::MouseEvent& e)
{
    const int hit = hitTab (e.getPosition());
    if (hit != hoverTab)
    {
        hoverTab = hit;
        repaint();
    }
}

void SubtleTabs::mouseExit (const juce::MouseEvent&)
{
    hoverTab = -1;
    repaint();
}

void SubtleTabs::mouseDown (const juce::MouseEvent& e)
{
    const int hit = hitTab (e.getPosition());
    if (hit < 0)
        return;
    // The selection is updated before the callback, so the handler already sees the new tab. It
    // also runs when the selected tab is clicked again.
    selected = hit;
    repaint();
    if (onChange)
        onChange (hit);
}

void SubtleTabs::paint (juce::Graphics& g)
{
    const int h = getHeight();
    g.setFont (tabFont());
    for (int i = 0; i < tabs.size(); ++i)
    {
        const auto r = tabBounds (i);
        if (r.isEmpty())
            continue;

        const bool isSelected = i == selected;
        auto colour = isSelected ? colours::text : colours::text.withAlpha ((juce::uint8) (i == hoverTab ? 0xbf : 0x6b));
        if (i == markedTab)
        {
            g.setColour (juce::Colour (0xffe0533f));
            g.fillEllipse ((float) (r.getX() - 2), (float) (h / 2 - 5), 6.0f, 6.0f);
            // The mark replaces the hover shade, so an unselected marked tab looks the same with
            // or without the mouse over it.
            colour = isSelected ? colours::text : colours::text.withAlpha ((juce::uint8) 0x99);
        }

        g.setColour (colour);
        g.drawText (tabs[i], juce::Rectangle<int> (r.getX(), r.getY(), r.getWidth(), h < 5 ? 0 : h - 4),
                    juce::Justification::centred, true);

        if (isSelected)
        {
            g.setColour (colours::text.withAlpha ((juce::uint8) 0xd9));
            g.fillRect (juce::Rectangle<float> ((float) (r.getX() + 7), (float) (h - 2), (float) (r.getWidth() - 14), 1.5f));
        }
    }
}
