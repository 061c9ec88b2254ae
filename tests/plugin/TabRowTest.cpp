// The tab row: where each tab stands, how it is drawn, and what a click reports.
#include "views/SubtleTabs.h"
#include "shell/Colours.h"
#include "tests/plugin/TranslationFixture.h"
#include "tests/plugin/ViewSupport.h"

#include <cmath>

using namespace zevo::test;

namespace
{
const char* const windowTabs[] = { "PLAY", "MOTION", "FORM", "RECORD", "SETTINGS", "ABOUT", "SONG LAB" };

juce::StringArray translatedTabs (int n)
{
    juce::StringArray texts;
    for (int i = 0; i < n; ++i)
        texts.add (tr (windowTabs[i]));
    return texts;
}

// Measured apart from the row: the advance width of the text in the tab font, rounded up, plus 14.
int expectedWidth (const juce::String& text)
{
    return (int) std::ceil (SubtleTabs::tabFont().getStringWidthFloat (text)) + 14;
}
} // namespace

TEST (TabRow, BoundsFollowTheWidthAndGapRulesInEnglishAndJapanese)
{
    struct Row { int language, tabs, width; std::vector<int> order; };
    const Row rows[] = {
        { 1, 3, 900, {} }, { 1, 3, 200, {} }, { 1, 4, 600, { 1, 0, 3, 2 } }, { 1, 4, 100, {} },
        { 1, 7, 940, { 0, 1, 2, 6, 3, 4, 5 } }, { 1, 7, 620, { 0, 1, 2, 6, 3, 4, 5 } }, { 1, 7, 300, {} },
        { 4, 3, 900, {} }, { 4, 4, 420, {} }, { 4, 7, 940, { 0, 1, 2, 6, 3, 4, 5 } }, { 4, 7, 500, {} },
    };
    for (const auto& row : rows)
    {
        TranslationScope language (row.language);
        SubtleTabs tabs;
        tabs.tabs = translatedTabs (row.tabs);
        tabs.order = row.order;
        tabs.setSize (row.width, 30);
        SCOPED_TRACE ("language " + juce::String (row.language) + ", " + juce::String (row.tabs) + " tabs, width "
                      + juce::String (row.width));

        int total = 0;
        for (const auto& text : tabs.tabs)
            total += expectedWidth (text);
        int gap = juce::jmin ((row.width - total) / (row.tabs - 1), 18);
        if (gap < 7)
            gap = 6;

        int x = 0;
        for (int place = 0; place < row.tabs; ++place)
        {
            const int tab = row.order.empty() ? place : row.order[(size_t) place];
            const auto r = tabs.tabBounds (tab);
            EXPECT_EQ (r, juce::Rectangle<int> (x, 0, expectedWidth (tabs.tabs[tab]), 30)) << "tab " << tab;
            x = r.getRight() + gap;
        }
        EXPECT_TRUE (gap == 6 || (gap >= 7 && gap <= 18));
    }
}

TEST (TabRow, GapCappedInAWideRowAndSixInANarrowOne)
{
    LanguageScope english (1);
    SubtleTabs tabs;
    tabs.tabs = translatedTabs (7);
    tabs.setSize (2000, 30);
    EXPECT_EQ (tabs.tabBounds (1).getX() - tabs.tabBounds (0).getRight(), 18); // the spare width stays at the right
    tabs.setSize (100, 30);
    EXPECT_EQ (tabs.tabBounds (1).getX() - tabs.tabBounds (0).getRight(), 6);   // negative gap: 6, overlapping the edge
    EXPECT_GT (tabs.tabBounds (6).getRight(), 100);
    tabs.setSize (0, 30);
    EXPECT_EQ (tabs.tabBounds (1).getX() - tabs.tabBounds (0).getRight(), 6);
}

TEST (TabRow, OrderPlacesTabsAndEmptyPlacesShowNothing)
{
    LanguageScope english (1);
    SubtleTabs tabs;
    tabs.setSize (940, 30);
    EXPECT_TRUE (tabs.tabBounds (0).isEmpty()); // no tabs at all
    tabs.tabs = translatedTabs (7);
    tabs.order = { 0, 1, 2, 6, 3, 4, 5 };
    // PLAY, MOTION, FORM, SONG LAB, RECORD, SETTINGS, ABOUT from left to right.
    std::vector<int> byX;
    for (int i = 0; i < 7; ++i)
        byX.push_back (i);
    std::sort (byX.begin(), byX.end(), [&] (int a, int b) { return tabs.tabBounds (a).getX() < tabs.tabBounds (b).getX(); });
    EXPECT_EQ (byX, (std::vector<int> { 0, 1, 2, 6, 3, 4, 5 }));

    // A click on SONG LAB reports 6, and a click on the tab already selected reports again.
    std::vector<int> reported;
    tabs.onChange = [&] (int i) { reported.push_back (i); };
    const auto lab = tabs.tabBounds (6);
    tabs.mouseDown (mouseEvent (tabs, { lab.getX(), 29 }));          // y is not looked at
    tabs.mouseDown (mouseEvent (tabs, { lab.getRight() - 1, 0 }));
    tabs.mouseDown (mouseEvent (tabs, { lab.getRight(), 10 }));      // the right edge belongs to the gap
    tabs.mouseDown (mouseEvent (tabs, { 935, 10 }));                 // past every tab: nothing
    EXPECT_EQ (reported, (std::vector<int> { 6, 6 }));
    EXPECT_EQ (tabs.selected, 6);

    // Entries out of range leave their place empty; places past the order show their own tab.
    tabs.order = { 3, -1, 9 };
    EXPECT_EQ (tabs.tabBounds (3).getX(), 0);
    EXPECT_TRUE (tabs.tabBounds (0).isEmpty()); // place 0 holds tab 3, places 1 and 2 nothing
    EXPECT_TRUE (tabs.tabBounds (1).isEmpty());
    EXPECT_TRUE (tabs.tabBounds (2).isEmpty());
    // Tab 3 stands at place 0 and again at place 3; the walk goes on past both.
    EXPECT_EQ (tabs.tabBounds (4).getX(), 2 * (tabs.tabBounds (3).getWidth() + 18));
    EXPECT_TRUE (tabs.tabBounds (7).isEmpty());
    EXPECT_TRUE (tabs.tabBounds (-1).isEmpty());
    tabs.mouseDown (mouseEvent (tabs, { tabs.tabBounds (3).getX() + 2, 5 }));
    EXPECT_EQ (reported.back(), 3);
}

TEST (TabRow, HoverRepaintsOnlyOnChangeAndALowRowHasNoTabs)
{
    LanguageScope english (1);
    SubtleTabs tabs;
    tabs.tabs = translatedTabs (3);
    tabs.setSize (400, 30);
    tabs.mouseMove (mouseEvent (tabs, { tabs.tabBounds (1).getCentreX(), 3 }));
    EXPECT_EQ (tabs.hoverTab, 1);
    tabs.mouseMove (mouseEvent (tabs, { 399, 3 }));
    EXPECT_EQ (tabs.hoverTab, -1);
    tabs.mouseMove (mouseEvent (tabs, { 1, 3 }));
    tabs.mouseExit (mouseEvent (tabs, { 1, 3 }));
    EXPECT_EQ (tabs.hoverTab, -1);

    tabs.setSize (400, 4);
    int calls = 0;
    tabs.onChange = [&] (int) { ++calls; };
    tabs.mouseDown (mouseEvent (tabs, { 5, 1 }));
    tabs.mouseMove (mouseEvent (tabs, { 5, 1 }));
    EXPECT_EQ (calls, 0);
    EXPECT_EQ (tabs.hoverTab, -1);
    tabs.selected = -1;
    EXPECT_EQ (maxAlpha (paintView (tabs)), 0); // no text in a row under 5 px
}

TEST (TabRow, TextAlphaUnderlineAndMarkDot)
{
    LanguageScope english (1);
    SubtleTabs tabs;
    tabs.tabs = { "PLAY", "MOTION", "RECORD" };
    tabs.setSize (500, 30);
    tabs.selected = 0;

    auto textAlpha = [&] (int tab)
    {
        const auto r = tabs.tabBounds (tab);
        return maxAlpha (paintView (tabs), { r.getX() + 7, 0, r.getWidth() - 14, 24 });
    };
    const int bright = textAlpha (0);
    ASSERT_GT (bright, 0xe0);
    EXPECT_NEAR (textAlpha (1), 0x6b, 6);
    tabs.hoverTab = 1;
    EXPECT_NEAR (textAlpha (1), 0xbf, 6);

    // The marked tab: the dot in its left margin and its text at 0x99, hover or not.
    tabs.markedTab = 2;
    tabs.hoverTab = 2;
    const auto r = tabs.tabBounds (2);
    auto image = paintView (tabs);
    EXPECT_TRUE (close (at (image, r.getX() + 1, 30 / 2 - 2), juce::Colour (0xffe0533f), 8));
    EXPECT_NEAR (textAlpha (2), 0x99, 6);
    EXPECT_EQ (image.getPixelAt (r.getX() + 1, 29).getAlpha(), 0); // no underline on an unselected tab

    // Selected and marked: the dot, full text and the underline (r.x + 7 .. r.right - 7, H - 2, 1.5 high).
    tabs.selected = 2;
    image = paintView (tabs);
    EXPECT_GT (textAlpha (2), 0xe0);
    EXPECT_TRUE (close (at (image, r.getX() + 1, 13), juce::Colour (0xffe0533f), 8));
    EXPECT_TRUE (close (at (image, r.getCentreX(), 28), colours::text.withAlpha ((juce::uint8) 0xd9), 4));
    EXPECT_EQ (image.getPixelAt (r.getX() + 5, 28).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (r.getRight() - 5, 28).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (r.getCentreX(), 26).getAlpha(), 0);
}
