// The main window's life around a playing processor: built and destroyed while the
// blocks go on, with a Song Lab chord sounding when it goes.
#include "editor/PluginEditor.h"
#include "shell/ZevoShell.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/support/MidiCheck.h"

using namespace zevo::test;

TEST (WindowLifecycle, DestroyedWhileTheSongLabAuditionsAChordLeavesNothingOn)
{
    TolvaneChordsProcessor p;
    BlockRunner run (p, 48000.0, 256);
    NotePairing output;
    run.run (256);

    for (const bool viaTab : { false, true })
    {
        SCOPED_TRACE (viaTab);
        auto window = std::make_unique<TolvaneChordsEditor> (p);
        window->onTabChange (6);
        ASSERT_TRUE (window->songLab.isVisible());
        window->songLab.startAudition (9, 1, -1); // a chord chip pressed
        int sounding = 0;
        for (int b = 0; b < 8; ++b)
        {
            output.take (run.run (256));
            EXPECT_EQ (run.lastCounts.total(), 0);
        }
        sounding = output.stillOn();
        EXPECT_GT (sounding, 0);

        // Leaving the tab ends it as well as the window going does.
        if (viaTab)
            window->onTabChange (0);
        window.reset();
        for (int b = 0; b < 8; ++b)
            output.take (run.run (256));
        EXPECT_EQ (output.stillOn(), 0);
        EXPECT_EQ (output.strayOffs, 0) << output.firstStray;
        EXPECT_EQ (output.doubleOns, 0);
    }
}

TEST (WindowLifecycle, BuiltAndDestroyedRepeatedlyWhileBlocksRun)
{
    TolvaneChordsProcessor p;
    BlockRunner run (p, 48000.0, 256);
    for (int round = 0; round < 3; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
        auto* shell = dynamic_cast<ZevoShell*> (editor.get());
        ASSERT_NE (shell, nullptr);
        auto* window = shell->mainWindow();
        // The frame callback and the tick run on a window that stands.
        window->onFrame();
        pumpMessages (80);
        run.run (256);
        EXPECT_EQ (run.lastCounts.total(), 0);
        // A rebuild posted and then the editor closed: nothing runs on the gone window.
        window->onRebuild();
        p.editorBeingDeleted (editor.get());
        editor.reset();
        pumpMessages (30);
        run.run (256);
    }
}
