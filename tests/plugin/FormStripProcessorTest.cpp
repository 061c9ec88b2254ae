// The form strip with the processor in this process: its edits set the processor's form,
// the processor's steps move the strip (through a stand-in for the window's tick), and a
// menu answered after the form changed under it leaves the form alone.
#include "tests/plugin/FormStripSupport.h"
#include "tests/plugin/LookSupport.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/support/XDisplay.h"

using namespace zevo::test;

namespace
{
// The strip wired to the processor as the main window wires it.
struct Wired
{
    explicit Wired (TolvaneChordsProcessor& processor) : p (processor)
    {
        strip.setSize (900, 134);
        strip.onChange = [this] (const juce::String& text) { p.setForm (text); };
        strip.onRestart = [this] { p.formRestartRequest.store (true); };
    }
    TolvaneChordsProcessor& p;
    FormStrip strip;
};

// The menu that is open now, answered from the keyboard as a player would: the key, then Return.
void answerMenu (int key)
{
    auto* menu = juce::Component::getCurrentlyModalComponent();
    ASSERT_NE (menu, nullptr) << "no menu open";
    menu->keyPressed (juce::KeyPress (key));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages (60);
}
} // namespace

TEST (FormStripProcessor, EditsSetTheProcessorsForm)
{
    TolvaneChordsProcessor p;
    BlockRunner runner (p);
    Wired w (p);
    auto& s = w.strip;

    s.applyAddMenuResult (5); // an intro
    s.applyAddMenuResult (1); // a verse
    s.applyPartMenuResult (0, 104);
    s.applyPartMenuResult (1, 308);
    EXPECT_EQ (p.getForm(), "I:4@BA8");
    s.mouseDown (mouseAt (s, s.badgeHitArea (1).getCentre())); // 8 steps to 0
    EXPECT_EQ (p.getForm(), "I:4@BA");
    s.readyForms.setSelectedId (16, juce::sendNotificationSync);
    EXPECT_EQ (p.getForm(), s.toText());
    EXPECT_EQ (p.formCount.load(), 10);
    runner.run (64);
    EXPECT_EQ (p.engine.stepCount, 10);
    EXPECT_EQ (p.engine.steps[5].kind, 6); // the solo
    EXPECT_EQ (runner.lastCounts.total(), 0);

    s.restartButton.onClick();
    EXPECT_TRUE (p.formRestartRequest.load());
    runner.run (64);
    EXPECT_FALSE (p.formRestartRequest.load());

    s.clearButton.onClick();
    EXPECT_EQ (p.getForm(), "");
    EXPECT_EQ (p.formCount.load(), 0);
}

TEST (FormStripProcessor, TheTicksStandInMovesProgressAndReadsTheFormAgain)
{
    LanguageScope english (1);
    TolvaneChordsProcessor p;
    BlockRunner runner (p, 48000.0, 480);
    Wired w (p);
    auto& s = w.strip;
    s.parse ("A:4 A:2"); // by bars the form moves on within a part
    s.changed();

    // Stopped, the form goes by chords.
    runner.run (480);
    followProcessor (s, p);
    EXPECT_EQ (s.nowIndex, 0);
    EXPECT_EQ (s.partBars[0], 4);
    EXPECT_EQ (s.partBars[1], 2);
    EXPECT_EQ (s.leftText, "4 chords");

    // Playing at 120 bpm, a bar is 2 s: two bars into the four-bar verse.
    runner.playHead.playing = true;
    auto playBars = [&] (double bars)
    {
        for (int b = 0; b < (int) (bars * 2.0 * 48000.0 / 480.0); ++b)
            runner.run (480);
        followProcessor (s, p);
    };
    playBars (1.5);
    EXPECT_EQ (s.nowIndex, 0);
    EXPECT_NEAR (s.progress, 0.375f, 0.02f);
    EXPECT_EQ (s.leftText, "3 bars"); // 2.5 left, rounded up
    EXPECT_EQ (s.highlightUntil, 0u);

    playBars (3.0); // half a bar into the second verse
    EXPECT_EQ (s.nowIndex, 1);
    EXPECT_NEAR (s.progress, 0.25f, 0.02f);
    EXPECT_EQ (s.leftText, "2 bars");
    EXPECT_GT (s.highlightUntil, juce::Time::getMillisecondCounter());
    EXPECT_TRUE (s.descriptionText (s.describedPart()).startsWith ("NOW  A verse  -  2 bars  -")) << s.descriptionText (1);

    // The form changed elsewhere (a song loaded, a state restored): the strip reads it again.
    p.setForm ("c:8 a");
    runner.run (480);
    followProcessor (s, p);
    EXPECT_EQ (s.toText(), "C:8A");
    EXPECT_EQ (s.partBars[1], p.formStepBars[1].load());
}

TEST (FormStripProcessor, AMenuAnsweredAfterTheFormChangedLeavesItAlone)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";

    for (bool changedMeanwhile : { false, true })
    {
        SCOPED_TRACE (changedMeanwhile ? "changed meanwhile" : "unchanged");
        TolvaneChordsProcessor p;
        Wired w (p);
        auto& s = w.strip;
        s.setTopLeftPosition (0, 0);
        s.addToDesktop (0);
        s.setVisible (true);
        // Menus close when the process has no focus (no window manager here to give it).
        s.setWantsKeyboardFocus (true);
        s.grabKeyboardFocus();
        s.parse ("A:8 B:8");
        s.changed();
        pumpMessages (50);

        // The part menu of the chorus: Up picks its last item, Remove.
        s.showPartMenu (1);
        pumpMessages (50);
        if (changedMeanwhile)
        {
            p.setForm ("C:8 B:8 O");
            followProcessor (s, p);
        }
        answerMenu (juce::KeyPress::upKey);
        EXPECT_EQ (p.getForm(), changedMeanwhile ? "C:8B:8O@B" : "A:8");
        EXPECT_EQ (s.toText(), p.getForm());

        // The add menu, from a click on the add cell: Down picks its first item, a verse.
        const auto before = p.getForm();
        s.mouseDown (mouseAt (s, s.cellBounds (s.items.size()).getCentre()));
        pumpMessages (50);
        if (changedMeanwhile)
        {
            p.setForm ("B");
            followProcessor (s, p);
        }
        answerMenu (juce::KeyPress::downKey);
        EXPECT_EQ (p.getForm(), changedMeanwhile ? "B" : before + "A");
        EXPECT_EQ (s.toText(), p.getForm());

        // A dismissed menu changes nothing.
        s.showPartMenu (0);
        pumpMessages (50);
        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
        pumpMessages (50);
        EXPECT_EQ (s.toText(), p.getForm());

        // The strip goes while its menu is open: the menu closes with it, nothing runs.
        s.showPartMenu (0);
        pumpMessages (50);
        s.removeFromDesktop();
    }
    pumpMessages (300);
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
}
