// The built bundle's window on screen: the guided tour walked with clicks on its card,
// and the language menu choosing each language, the window rebuilt on its tab.
#include "tests/host/HostFixture.h"
#include "tests/host/HostedWindow.h"
#include "tests/support/XClick.h"
#include "tests/support/XDisplay.h"

#include <iostream>

#include <gtest/gtest.h>

using namespace zevo::test;

namespace
{
bool isCardPixel (juce::Colour c) { return c.getRed() > 170 && c.getGreen() > 165 && c.getBlue() > 150; }

// The tour's card on the screen: the only place with a long light run (430 px wide).
// Rows 20 px under its top edge start exactly at its left side (past the rounded corner).
juce::Rectangle<int> findCard (const juce::Image& shot)
{
    for (int y = 0; y < shot.getHeight(); ++y)
    {
        int run = 0;
        for (int x = 0; x < shot.getWidth(); ++x)
        {
            run = isCardPixel (shot.getPixelAt (x, y)) ? run + 1 : 0;
            if (run == 300)
            {
                const int row = y + 20;
                int left = x;
                while (left > 0 && isCardPixel (shot.getPixelAt (left - 1, row)))
                    --left;
                return { left, y, 430, 212 };
            }
        }
    }
    return {};
}

juce::Image shoot (HostFixture& host, juce::AudioProcessorEditor& editor, const juce::String& name)
{
    pumpMessages (250);
    host.process (256);
    pumpMessages (50);
    const auto shot = grabScreen (0, 0, editor.getWidth(), editor.getHeight());
    if (name.isNotEmpty())
        std::cout << "[ picture  ] " << writePng (shot, name.toRawUTF8()).getFullPathName() << std::endl;
    return shot;
}

int savedLanguage()
{
    const char* config = std::getenv ("XDG_CONFIG_HOME");
    const auto file = juce::File (config != nullptr ? config : "").getChildFile ("Tolvane/ZEVO/ZEVO.settings");
    const auto xml = juce::parseXML (file);
    if (xml == nullptr)
        return -1;
    for (auto* value : xml->getChildWithTagNameIterator ("VALUE"))
        if (value->getStringAttribute ("name") == "language")
            return value->getIntAttribute ("val");
    return -1;
}

} // namespace

TEST (HostTour, WalkedOverTheLiveWindowToDone)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    HostedWindow editor (host);
    ASSERT_TRUE (editor.isOpen());

    EXPECT_TRUE (findCard (shoot (host, editor.editor(), {})).isEmpty());
    ASSERT_TRUE (clickScreen (35, 119)); // the ? button
    for (int step = 1; step <= 26; ++step)
    {
        SCOPED_TRACE (step);
        const auto shot = shoot (host, editor.editor(), "zevo-hosted-tour-" + juce::String (step).paddedLeft ('0', 2) + ".png");
        const auto card = findCard (shot);
        ASSERT_FALSE (card.isEmpty());
        if (step == 1)
        {
            EXPECT_EQ (card, juce::Rectangle<int> (255, 300, 430, 212)); // centred, nothing cut out
        }
        EXPECT_GE (card.getX(), 8);
        EXPECT_LE (card.getRight(), editor->getWidth() - 8);
        // Outside the card everything is dimmed but the cut-out: the corners are dark.
        EXPECT_LT (shot.getPixelAt (2, editor->getHeight() - 3).getBrightness(), 0.2f);
        ASSERT_TRUE (clickScreen (card.getX() + 368, card.getY() + 176)); // Next, Done on the last
    }
    EXPECT_TRUE (findCard (shoot (host, editor.editor(), "zevo-hosted-tour-closed.png")).isEmpty());

}

TEST (HostLanguageMenu, EachLanguageRebuildsTheWindowOnItsTab)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    HostedWindow editor (host);
    ASSERT_TRUE (editor.isOpen());

    ASSERT_TRUE (clickScreen (52, 168)); // PLAY
    const auto play = shoot (host, editor.editor(), {});
    ASSERT_TRUE (clickScreen (460, 168)); // SETTINGS
    const auto english = shoot (host, editor.editor(), "zevo-hosted-language-en-before.png");
    EXPECT_EQ (savedLanguage(), -1);
    ASSERT_TRUE (clickScreen (900, 52)); // the globe
    const auto menu = shoot (host, editor.editor(), "zevo-hosted-language-menu.png");
    const juce::Rectangle<int> globe (870, 22, 60, 60), menuArea (814, 86, 116, 200), body (30, 186, 660, 208);
    EXPECT_GT (differingPixels (menu, english, globe), 300);    // its open picture
    EXPECT_GT (differingPixels (menu, english, menuArea), 5000); // the rows
    ASSERT_TRUE (clickScreen (900, 52)); // a click outside the rows dismisses it
    // The open picture goes (the mouse still over it: its hover picture).
    EXPECT_GT (differingPixels (shoot (host, editor.editor(), "zevo-hosted-language-dismissed.png"), menu, globe), 300);
    EXPECT_EQ (savedLanguage(), -1);

    // The rows from the top: Deutsch, English, Français, 日本語, Español, 한국어; English last
    // so that the rest of the run keeps the language it began with.
    struct Choice { const char* tag; int language, rowY; };
    const Choice choices[] = { { "de", 2, 101 }, { "fr", 3, 169 }, { "ja", 4, 203 },
                               { "es", 5, 237 }, { "ko", 6, 271 }, { "en", 1, 135 } };
    for (const auto& c : choices)
    {
        SCOPED_TRACE (c.tag);
        ASSERT_TRUE (clickScreen (900, 52));
        pumpMessages (600); // a menu takes no click in its first moments
        ASSERT_TRUE (clickScreen (860, c.rowY));
        const auto shot = shoot (host, editor.editor(), "zevo-hosted-language-" + juce::String (c.tag) + ".png");
        EXPECT_EQ (savedLanguage(), c.language); // saved at once
        EXPECT_EQ (editor->getWidth(), 940);
        // Rebuilt on SETTINGS: its body, not PLAY's, in its own words; English as it began.
        EXPECT_GT (differingPixels (shot, play, body), 10000);
        const int fromEnglish = differingPixels (shot, english, body);
        if (c.language != 1)
            EXPECT_GT (fromEnglish, 2000);
        else
            EXPECT_LT (fromEnglish, 200);
    }
}
