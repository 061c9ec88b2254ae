// The song button's menu and the verse picker's browser as a DAW's window shows them:
// real clicks on the hosted bundle's window, seen on the screen only.
#include "tests/host/HostFixture.h"
#include "tests/host/HostedWindow.h"
#include "tests/support/XClick.h"
#include "tests/support/XDisplay.h"

#include <iostream>

#include <gtest/gtest.h>

using namespace zevo::test;

namespace
{
int differing (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); y += 2)
        for (int x = area.getX(); x < area.getRight(); x += 2)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}
} // namespace

TEST (HostSongs, TheSongMenuAndTheBrowserOpenOnAClickAndGoOnAClickOutside)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    HostedWindow editor (host);
    ASSERT_TRUE (editor.isOpen());
    const auto shot = [&] { return editor.grab(); };
    const auto bare = shot();
    ASSERT_TRUE (bare.isValid());

    struct Case { const char* name; juce::Point<int> click; juce::Rectangle<int> opens; };
    const Case cases[] = {
        // The song button in the header; its menu drops below it.
        { "song-menu", { 756, 120 }, { 660, 140, 260, 180 } },
        // The verse picker; the browser's call-out hangs below the SONG row.
        { "song-browser", { 600, 237 }, { 200, 270, 700, 400 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (clickScreen (c.click.x, c.click.y));
        pumpMessages (400);
        const auto open = shot();
        std::cout << "[ picture  ] " << writePng (open, ("zevo-hosted-" + juce::String (c.name) + ".png").toRawUTF8()).getFullPathName()
                  << std::endl;
        EXPECT_GT (differing (bare, open, c.opens), c.opens.getWidth() * c.opens.getHeight() / 4 / 4);
        // A click on the header's empty left side closes it.
        ASSERT_TRUE (clickScreen (40, 20));
        pumpMessages (400);
        EXPECT_LT (differing (bare, shot(), c.opens), c.opens.getWidth() * c.opens.getHeight() / 4 / 50);
    }
}
