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
