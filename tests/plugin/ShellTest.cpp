/*
 * Makes the plugin's editor and checks the shell around the main window: the size it takes, how it
 * swaps the window on a rebuild, and what reaches a real screen. The first two tests never put the
 * editor on the desktop, while the last two need an X display and skip themselves without one. The
 * processor is declared before its editor in each test, so it is destroyed after it. Anything
 * posted or sent by the window system takes effect only while messages are pumped, so expectations
 * about it come after a pump.
 */
#include "editor/PluginEditor.h"
#include "shell/ZevoShell.h"
#include "tests/plugin/LookSupport.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/support/TestPointer.h"
#include "tests/support/XDisplay.h"

using namespace zevo::test;

TEST (Shell, BuildsTheMainWindowAt940By813)
{
    TolvaneChordsProcessor p;
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
    auto* shell = dynamic_cast<ZevoShell*> (editor.get());
    ASSERT_NE (shell, nullptr);
    ASSERT_NE (shell->mainWindow(), nullptr);
    EXPECT_EQ (shell->getWidth(), 940);
    EXPECT_EQ (shell->getHeight(), 813);
    EXPECT_EQ (shell->mainWindow()->getBounds(), juce::Rectangle<int> (0, 0, 940, 813));

    // The shell follows the main window's size.
    shell->mainWindow()->setSize (940, 787);
    EXPECT_EQ (shell->getHeight(), 787);
    p.editorBeingDeleted (editor.get());
}

TEST (Shell, RebuildReplacesTheMainWindowOnItsTab)
{
    TolvaneChordsProcessor p;
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
    auto* shell = dynamic_cast<ZevoShell*> (editor.get());
    // Asking for tab 9 gives tab 6: an index too high is brought down, not kept.
    shell->build (9);
    EXPECT_EQ (shell->mainWindow()->currentTab, 6);
    auto* first = shell->mainWindow();
    // The callback belongs to the window being replaced, so a rebuild run at once would delete it
    // during its own call. After the pump below, first may dangle and is not used again.
    first->onRebuild();
    EXPECT_EQ (shell->mainWindow(), first); // posted, not run at once
    pumpMessages (50);
    EXPECT_EQ (shell->mainWindow()->currentTab, 6);
    // One child means the old window is gone, not left underneath the new one.
    EXPECT_EQ (shell->getChildren().size(), 1);
    p.editorBeingDeleted (editor.get());
}

TEST (Shell, OpensOnScreenUnderXAndClosesCleanly)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";

    for (int round = 0; round < 3; ++round)
    {
        TolvaneChordsProcessor p;
        std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
        // At (0, 0) and without a title bar, screen and editor coordinates agree, so one point
        // serves both pictures below.
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        pumpMessages (200);
        EXPECT_TRUE (editor->isOnDesktop());
        EXPECT_TRUE (editor->isShowing());
        if (round == 0)
        {
            const auto shot = grabScreen (0, 0, 940, 813);
            ASSERT_TRUE (shot.isValid());
            // The screen shows what the window paints.
            const auto own = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
            for (const auto point : { juce::Point<int> (470, 400), juce::Point<int> (100, 300), juce::Point<int> (800, 120) })
                EXPECT_TRUE (close (shot.getPixelAt (point.x, point.y), own.getPixelAt (point.x, point.y), 6))
                    << point.toString();
            writePng (shot, "zevo-shell.png");
        }
        p.editorBeingDeleted (editor.get());
        editor->removeFromDesktop();
    }
}

// On screen, the window learns where the pointer is from its own mouse events: over the
// PLAY rows, over another part of the window, and gone from the window.
TEST (Shell, ThePointerIsFollowedFromTheWindowsOwnEvents)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    TestPointer hand (pumpMessages);
    if (! hand.usable())
        GTEST_SKIP() << "the X server has no test extension";
    TolvaneChordsProcessor p;
    TolvaneChordsEditor w (p);
    w.setTopLeftPosition (0, 0);
    w.addToDesktop (0);
    w.setVisible (true);
    pumpMessages (200);

    // The window stands at the screen's origin, so this centre can be passed to the pointer as a
    // screen position.
    const auto rows = w.playRowsArea.getCentre();
    hand.moveTo (rows.x, rows.y);
    ASSERT_TRUE (w.pointer.at.has_value());
    EXPECT_TRUE (w.playRowsArea.contains (*w.pointer.at)) << w.pointer.at->toString();
    hand.moveTo (rows.x, rows.y + 300);
    ASSERT_TRUE (w.pointer.at.has_value());
    // The rows widened by 6 px above and below must not hold the point either.
    EXPECT_FALSE (w.playRowsArea.expanded (0, 6).contains (*w.pointer.at));
    hand.moveTo (w.getWidth() + 200, w.getHeight() + 100);
    EXPECT_FALSE (w.pointer.at.has_value());
    w.removeFromDesktop();
}
