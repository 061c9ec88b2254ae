#include "tests/host/HostFixture.h"
#include "tests/support/XDisplay.h"

#include <gtest/gtest.h>

using namespace zevo::test;

namespace
{
double differingShare (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return differing / (double) (a.getWidth() * a.getHeight());
}
} // namespace

TEST (HostEditor, OpensOnScreenThreeTimesAndClosesCleanly)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";

    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    const juce::Rectangle<int> area (0, 0, 940, 813);
    const auto bare = grabScreen (area.getX(), area.getY(), area.getWidth(), area.getHeight());
    ASSERT_TRUE (bare.isValid());

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        std::unique_ptr<juce::AudioProcessorEditor> editor (host.plugin().createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), 940);
        EXPECT_EQ (editor->getHeight(), 813);
        editor->setTopLeftPosition (area.getPosition());
        editor->addToDesktop (0);
        editor->setVisible (true);
        pumpMessages (400);
        EXPECT_TRUE (editor->isShowing());

        // The plug-in draws into an X window of its own inside the host's: only
        // the screen shows what it drew.
        const auto shot = grabScreen (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        ASSERT_TRUE (shot.isValid());
        EXPECT_GT (differingShare (bare, shot), 0.9);
        if (round == 0)
            writePng (shot, "zevo-hosted-editor.png");

        // The blocks go on while the window is open.
        host.process (256);
        editor.reset();
        pumpMessages (100);
        EXPECT_EQ (host.plugin().getActiveEditor(), nullptr);
        const auto after = grabScreen (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        EXPECT_LT (differingShare (bare, after), 0.01);
    }

    // The plug-in lives on after its window has gone.
    host.setPlainValue ("velTop", 77.0f);
    host.process (64);
    EXPECT_EQ (host.pluginValue ("velTop"), 77.0f);
}
