// The window's switches clicked on screen in the built bundle: the host resizes its
// window when the log and the next-chord tips change the plug-in's height.
#include "tests/host/HostFixture.h"
#include "tests/host/HostedWindow.h"
#include "tests/support/XClick.h"
#include "tests/support/XDisplay.h"

#include <iostream>

#include <gtest/gtest.h>

using namespace zevo::test;

TEST (HostControls, LogAndTipsResizeTheHostsWindow)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";

    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    HostedWindow editor (host);
    ASSERT_TRUE (editor.isOpen());
    ASSERT_EQ (editor->getHeight(), 813);

    // SETTINGS, then the Log button and the tips switch where the window lays them out.
    ASSERT_TRUE (clickScreen (460, 168));
    pumpMessages (250);
    struct Click { const char* name; int x, y, height; };
    const Click clicks[] = { { "log-on", 730, 385, 1013 }, { "tips-off", 490, 322, 987 },
                             { "log-off", 730, 385, 787 }, { "tips-on", 490, 322, 813 } };
    for (const auto& c : clicks)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (clickScreen (c.x, c.y));
        pumpMessages (300);
        EXPECT_EQ (editor->getHeight(), c.height);
        EXPECT_EQ (editor->getWidth(), 940);
        const auto shot = editor.grab();
        ASSERT_TRUE (shot.isValid());
        const auto name = juce::String ("zevo-hosted-settings-") + c.name + ".png";
        std::cout << "[ picture  ] " << writePng (shot, name.toRawUTF8()).getFullPathName() << std::endl;
    }
}

// The Thru button is as large as it looks: a click at each corner of the pill switches
// Thru, a click where the pill used to overhang does nothing, and what changes colour
// between off and on lies within the button's own place (62, 105, 86 x 28).
TEST (HostControls, TheThruPillSwitchesWhereverItShows)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";

    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    HostedWindow editor (host);
    ASSERT_TRUE (editor.isOpen());
    ASSERT_LT (host.plainValue ("bypass"), 0.5f);

    const juce::Rectangle<int> button (62, 105, 86, 28), header (0, 60, 300, 90);
    auto shoot = [&] (const char* name)
    {
        pumpMessages (250);
        const auto shot = editor.grab();
        std::cout << "[ picture  ] " << writePng (shot, name).getFullPathName() << std::endl;
        return shot;
    };
    // Where the old picture showed the pill around the button: nothing there to click.
    for (auto p : { juce::Point<int> (40, 88), juce::Point<int> (165, 150), juce::Point<int> (160, 92) })
    {
        ASSERT_TRUE (clickScreen (p.x, p.y));
        pumpMessages (200);
        EXPECT_LT (host.plainValue ("bypass"), 0.5f) << p.toString();
    }

    bool thru = false;
    juce::Image last = shoot ("zevo-hosted-thru-off.png");
    const juce::Point<int> corners[] = { { 66, 109 }, { 144, 109 }, { 144, 129 }, { 66, 129 } };
    for (auto c : corners)
    {
        SCOPED_TRACE (c.toString());
        ASSERT_TRUE (clickScreen (c.x, c.y));
        thru = ! thru;
        const auto shot = shoot (thru ? "zevo-hosted-thru-on.png" : "zevo-hosted-thru-off-again.png");
        EXPECT_EQ (host.plainValue ("bypass") > 0.5f, thru);
        int changed = 0, outside = 0;
        for (int y = header.getY(); y < header.getBottom(); ++y)
            for (int x = header.getX(); x < header.getRight(); ++x)
                if (const auto a = shot.getPixelAt (x, y), b = last.getPixelAt (x, y);
                    std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue()) > 6)
                {
                    // (A repaint of the glow around the button redraws the ? button's see-through fill a
                    // level brighter or darker; that is no part of the picture.)
                    ++changed;
                    outside += button.expanded (1).contains (x, y) ? 0 : 1;
                }
        EXPECT_GT (changed, 200) << "the pill changes colour";
        EXPECT_EQ (outside, 0) << "what changes lies outside the button";
        last = shot;
    }
}
