// The main window with the real processor, in the test's process: its size rule, its
// tabs, its factories and its small updaters.
#include "editor/PluginEditor.h"
#include "processor/ParameterIds.h"
#include "shell/ZevoShell.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/plugin/TranslationFixture.h"

#include <set>

using namespace zevo::test;
namespace pid = tolvane::pid;

namespace
{
using Window = TolvaneChordsEditor;

// Looks at the window's direct children alone: a control nested deeper, such as one inside the
// ABOUT panel, is not seen here. isVisible reads the child's own flag, so the window need not be
// on a screen for the answer to hold.
std::set<const juce::Component*> visibleChildren (const Window& w)
{
    std::set<const juce::Component*> out;
    for (auto* c : w.getChildren())
        if (c->isVisible())
            out.insert (c);
    return out;
}

// The children a tab shows besides those that every tab shows.
std::set<const juce::Component*> tabControls (Window& w, int tab)
{
    // Takes bare addresses, so the same control listed twice counts once. The segments' choice
    // components must already exist when this is called, as their pointers are taken as they
    // stand.
    auto with = [] (std::set<const juce::Component*>& s, std::initializer_list<const juce::Component*> list)
    { s.insert (list.begin(), list.end()); };
    std::set<const juce::Component*> s;
    // The cases are the tabs' numbers, not their places in the row: SONG LAB is case 6 though it
    // stands fourth.
    switch (tab)
    {
        case 0:
            // A caption and its control are separate children of the window, here and in the cases
            // below, so both must be listed; a caption left behind on another tab then shows up as
            // an extra.
            with (s, { &w.fingerBalanceSegment.label, w.fingerBalanceSegment.choice.get(), &w.graceSegment.label,
                       w.graceSegment.choice.get(), &w.runsLabel, &w.runLamps, &w.runSpeed, &w.runSync,
                       &w.timingBox.label, &w.timingBox.combo, &w.journeyToggle, &w.scaleToggle });
            // JOURNEY is asked first, so with both flags set the guide is not expected. Whichever
            // of the three bodies shows, the controls above stay, the two toggles that choose the
            // body among them.
            if (w.journeyShown)
                with (s, { &w.journey });
            else if (w.scaleShown)
                with (s, { &w.melodyGuide });
            else
                with (s, { &w.styleBox.label, &w.styleBox.combo, &w.keyBox.label, &w.keyBox.combo,
                           &w.modeBox.label, &w.modeBox.combo, &w.verseLabel, &w.verseSongBox, &w.chorusLabel,
                           &w.chorusSongBox, &w.bridgeColourBox.label, &w.bridgeColourBox.combo,
                           &w.newBridgeButton, &w.wayLengthBox.label, &w.wayLengthBox.combo, &w.endingBox.label,
                           &w.endingBox.combo, &w.wayTargetBox.label, &w.wayTargetBox.combo });
            break;
        case 1:
            with (s, { &w.arpLabel, &w.arpOn, &w.arpSync, &w.arpRateSegment.label, w.arpRateSegment.choice.get(),
                       &w.patternLabel, &w.arpPattern, &w.patternPrev, &w.patternNext, &w.accentLabel, &w.accent,
                       &w.accentPrev, &w.accentNext, &w.strengthLabel, &w.accentAmt, &w.dynamicsLabel, &w.dynamics,
                       &w.swingLabel, &w.swingPct, &w.swingGrid8, &w.swingGrid16, &w.swingPresetsLabel,
                       &w.swingPresets, &w.arpVoicesSegment.label, w.arpVoicesSegment.choice.get(),
                       &w.arpOctavesSegment.label, w.arpOctavesSegment.choice.get(), &w.lengthLabel, &w.arpGate });
            break;
        case 2: with (s, { &w.formStrip }); break;
        case 3:
            with (s, { &w.recButton, &w.clearTakeButton, &w.takesButton, &w.graceOnToggle, &w.graceAmountBox,
                       &w.dragBox, &w.recordNote, &w.analyseLabel, &w.analysisLabel, &w.takeSwingLabel, &w.graceBeatToggle,
                       &w.takeSwingOff, &w.takeSwing8, &w.takeSwing16, &w.takeSwingAmount, &w.takeSwingPresets });
            break;
        case 4:
            with (s, { &w.registerBox.label, &w.registerBox.combo, &w.bassBox.label, &w.bassBox.combo,
                       &w.openToggle, &w.tipsToggle, &w.hoverHelpToggle, &w.sunSkyToggle });
            // These rows are plain holders, not components: the label and the slider inside are
            // what the window has as children.
            for (auto* row : { &w.spreadStepSlider, &w.louderEarlierSlider, &w.graceSpeedSlider, &w.graceOverlapSlider,
                               &w.velTopSlider, &w.velInnerSlider, &w.velBassSlider })
                with (s, { &row->label, &row->slider });
            with (s, { &w.graceLandsBox.label, &w.graceLandsBox.combo, &w.sectionBox.label, &w.sectionBox.combo,
                       &w.holdCommonToggle, &w.wheelVoicingToggle, &w.autoFingersToggle, &w.keyswitchToggle,
                       &w.playNote, &w.logButton });
            // Read from the window at the time of the call, so a test that shows or hides the log
            // must apply the tab again before it compares.
            if (w.logView.isVisible())
                with (s, { &w.clearLogButton });
            break;
        case 5: with (s, { &w.aboutPanel }); break;
        case 6: with (s, { &w.songLab }); break;
        default: break;
    }
    return s;
}

// The children expected whatever the tab is. The tips line and the log are taken as they are
// found, so a comparison with this set cannot tell whether they ought to show; the tests check
// that with lines of their own.
std::set<const juce::Component*> everyTab (Window& w)
{
    std::set<const juce::Component*> s { &w.thruButton, &w.songButton, &w.saveButton, &w.languageButton,
                                         &w.tourButton, &w.tabs, &w.playedRava, &w.sentRava, &w.chordName,
                                         &w.romanBox, &w.keyswitchDisplay, &w.wayHome, &w.ravaLegend,
                                         &w.modWheel, &w.pedal, &w.resetButton };
    if (w.tips.isVisible())
        s.insert (&w.tips);
    if (w.logView.isVisible())
        s.insert (&w.logView);
    return s;
}

// Compares both ways: the first loop finds controls that should show and do not, the second those
// left over from another tab. The checks are EXPECTs, so one run lists all the differences. The
// type is printed beside the name because a component's name may be empty. The tab row's own
// selection is compared last, as it is kept apart from what is visible.
void expectTabShown (Window& w, int tab)
{
    SCOPED_TRACE ("tab " + std::to_string (tab) + (w.journeyShown ? " journey" : "") + (w.scaleShown ? " scale" : ""));
    auto expected = everyTab (w);
    const auto own = tabControls (w, tab);
    expected.insert (own.begin(), own.end());
    const auto shown = visibleChildren (w);
    for (auto* c : expected)
        EXPECT_TRUE (shown.count (c) == 1) << "hidden: " << c->getName() << " " << typeid (*c).name();
    for (auto* c : shown)
        EXPECT_TRUE (expected.count (c) == 1) << "shown: " << c->getName() << " " << typeid (*c).name()
                                              << " at " << c->getBounds().toString();
    EXPECT_EQ (w.tabs.selected, tab);
}
} // namespace

TEST (WindowSize, HeightFollowsTheTipsLineAndTheLog)
{
    // The two parts add up independently: 787 is the bare window, the tips line adds 26 and the
    // log 200, so both together give 787 + 26 + 200 = 1013.
    struct Case { bool tips, log; int height; };
    for (const auto c : { Case { false, false, 787 }, Case { true, false, 813 }, Case { false, true, 987 },
                          Case { true, true, 1013 } })
        EXPECT_EQ (Window::heightFor (c.tips, c.log), c.height) << c.tips << c.log;

    TolvaneChordsProcessor p;
    {
        Window w (p); // a new instance: no "showNext" yet
        // With no property stored the tips line shows, so a first window is 787 + 26 = 813 high.
        EXPECT_EQ (w.getBounds(), juce::Rectangle<int> (0, 0, 940, 813));
        EXPECT_TRUE (w.tips.isVisible());
        // The log's 200 px come and go with it; the width stays.
        w.logView.setVisible (true);
        // The size is worked out from what is visible at this call, so it has to come after
        // setVisible.
        w.applyWindowSize();
        EXPECT_EQ (w.getBounds(), juce::Rectangle<int> (0, 0, 940, 1013));
        w.logView.setVisible (false);
        w.applyWindowSize();
        EXPECT_EQ (w.getHeight(), 813);
    }
    // Set between the two windows: the first is gone at the brace above, and the second must find
    // the property while it is being built, as nothing here applies it afterwards.
    p.apvts.state.setProperty ("showNext", false, nullptr);
    Window w (p);
    EXPECT_EQ (w.getBounds(), juce::Rectangle<int> (0, 0, 940, 787));
    EXPECT_FALSE (w.tips.isVisible());
}

TEST (WindowTabs, EachTabShowsExactlyItsControls)
{
    TolvaneChordsProcessor p;
    Window w (p);
    EXPECT_EQ (w.currentTab, 0);
    expectTabShown (w, 0); // construction ends on PLAY

    // The row's order from left to right, ending on PLAY again, so that PLAY is also checked after
    // another tab has had its controls up.
    for (int tab : { 1, 2, 6, 3, 4, 5, 0 })
    {
        w.onTabChange (tab);
        expectTabShown (w, tab);
    }

    // JOURNEY or SCALE take the SONG and WAYS rows; leaving PLAY hides them too.
    w.journeyShown = true;
    // The flag is set directly, without the toggle, so the tab has to be applied by hand for the
    // body to change.
    w.applyTab();
    expectTabShown (w, 0);
    w.onTabChange (1);
    expectTabShown (w, 1);
    EXPECT_FALSE (w.journey.isVisible());
    w.journeyShown = false;
    // Set while MOTION is up; the change to PLAY on the next line is what applies it.
    w.scaleShown = true;
    w.onTabChange (0);
    expectTabShown (w, 0);
    w.scaleShown = false;

    // "Clear log" only on SETTINGS, and only while the log shows; the log itself stays.
    w.logView.setVisible (true);
    // The log is made visible first because applying the tab is what decides on "Clear log".
    w.onTabChange (4);
    expectTabShown (w, 4);
    EXPECT_TRUE (w.clearLogButton.isVisible());
    w.onTabChange (5);
    EXPECT_FALSE (w.clearLogButton.isVisible());
    EXPECT_TRUE (w.logView.isVisible());
    w.onTabChange (4);
    EXPECT_TRUE (w.clearLogButton.isVisible());
}

TEST (WindowTabs, TextsOrderAndTheFourthTab)
{
    TolvaneChordsProcessor p;
    Window w (p);
    EXPECT_EQ (w.tabs.tabs.joinIntoString ("|"), "PLAY|MOTION|FORM|RECORD|SETTINGS|ABOUT|SONG LAB");
    // The texts are indexed by a tab's number, while this list gives the numbers from left to
    // right: the fourth entry is 6, and text 6 is SONG LAB.
    EXPECT_EQ (w.tabs.order, (std::vector<int> { 0, 1, 2, 6, 3, 4, 5 }));

    // A press on the fourth tab reports SONG LAB's number.
    w.tabs.setBounds (30, 156, 708, 24);
    // tabBounds takes the tab's number, not its place, so 6 asks for the fourth tab and 2 for the
    // third. The row is given its bounds first, since these rectangles depend on them.
    const auto fourth = w.tabs.tabBounds (6);
    const auto third = w.tabs.tabBounds (2);
    EXPECT_GT (fourth.getX(), third.getX());
    juce::ModifierKeys mods (juce::ModifierKeys::leftButtonModifier);
    const auto at = fourth.getCentre().toFloat();
    // The event is built by hand and handed straight to the row. Its position is in the row's own
    // coordinates, as tabBounds gives them, and no mouseUp follows: the press alone must change
    // the tab.
    w.tabs.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f,
                                        0.0f, 0.0f, &w.tabs, &w.tabs, juce::Time::getCurrentTime(), at,
                                        juce::Time::getCurrentTime(), 1, false));
    EXPECT_EQ (w.currentTab, 6);
    expectTabShown (w, 6);
}

TEST (WindowTabs, ARebuildKeepsTheTab)
{
    TolvaneChordsProcessor p;
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
    auto* shell = dynamic_cast<ZevoShell*> (editor.get());
    ASSERT_NE (shell, nullptr);
    shell->mainWindow()->onTabChange (6);
    shell->mainWindow()->onRebuild();
    // The message loop runs before the window is asked for again, so that work a rebuild has
    // posted is done by then. The pointer is fetched anew because one taken before the rebuild may
    // no longer be the shell's window.
    pumpMessages (50);
    auto* rebuilt = shell->mainWindow();
    EXPECT_EQ (rebuilt->currentTab, 6);
    expectTabShown (*rebuilt, 6);
    // The ABOUT line is written whenever ABOUT is applied.
    rebuilt->onTabChange (5);
    EXPECT_EQ (rebuilt->aboutPanel.version, "Version 1.0.30");
    // The processor is told while the editor still exists, the order JUCE expects; the unique_ptr
    // deletes the editor only at the end of the test, and before the processor, which was declared
    // earlier.
    p.editorBeingDeleted (editor.get());
}

TEST (WindowFactories, ListsCaptionsAndTheirLanguage)
{
    for (const int language : { 1, 2, 4, 6 })
    {
        SCOPED_TRACE (language);
        // In force before the window is built, as the captions get their font in its constructor.
        LanguageScope scope (language);
        TolvaneChordsProcessor p;
        setPlain (p, pid::bassMode, 2.0f);
        Window w (p);
        // Languages 4 and 6 have captions 1.3 times as high: 12 x 1.3 = 15.6.
        const float size = (language == 4 || language == 6) ? 15.6f : 12.0f;
        for (auto* box : { &w.styleBox, &w.bassBox, &w.sectionBox, &w.wayLengthBox })
        {
            EXPECT_FLOAT_EQ (box->label.getFont().getHeight(), size);
            EXPECT_EQ (box->label.findColour (juce::Label::textColourId), juce::Colour (0xff8a8f99));
        }
        EXPECT_FLOAT_EQ (w.spreadStepSlider.label.getFont().getHeight(), size);
        EXPECT_FLOAT_EQ (w.fingerBalanceSegment.label.getFont().getHeight(), size);
    }

    TolvaneChordsProcessor p;
    setPlain (p, pid::style, 4.0f);
    Window w (p);
    // Ids 1..n in the parameter's order, the current choice shown at once.
    for (const auto& [box, id] : { std::pair { &w.styleBox, pid::style }, std::pair { &w.endingBox, pid::cadenceEnding },
                                   std::pair { &w.bassBox, pid::bassMode } })
    {
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (p.apvts.getParameter (id));
        ASSERT_NE (choice, nullptr);
        // Stops the test here if the counts differ, so the loop below does not ask either list for
        // an item it lacks.
        ASSERT_EQ (box->combo.getNumItems(), choice->choices.size()) << id;
        for (int i = 0; i < choice->choices.size(); ++i)
        {
            // Ids start at 1 because a JUCE combo box uses 0 for "nothing selected"; the
            // parameter's index is therefore the id less one.
            EXPECT_EQ (box->combo.getItemId (i), i + 1);
            EXPECT_EQ (box->combo.getItemText (i), choice->choices[i]);
        }
        EXPECT_EQ (box->combo.getSelectedId(), choice->getIndex() + 1) << id;
    }
    // Style was set to index 4 before the window was built, so its id is 5. This number does not
    // lean on the parameter's own getIndex, as the loop's check does.
    EXPECT_EQ (w.styleBox.combo.getSelectedId(), 5);
}

TEST (WindowFactories, StepChoiceWrapsBothWays)
{
    TolvaneChordsProcessor p;
    Window w (p);
    auto* accent = dynamic_cast<juce::AudioParameterChoice*> (p.apvts.getParameter ("accent"));
    auto* pattern = dynamic_cast<juce::AudioParameterChoice*> (p.apvts.getParameter ("arpPattern"));
    setPlain (p, "accent", 0.0f);
    // One step back from index 0 must land on the last choice, and one step on from there on 0
    // again; a plain clamp would stay where it was.
    w.stepChoice ("accent", -1);
    EXPECT_EQ (accent->getIndex(), accent->choices.size() - 1);
    w.stepChoice ("accent", +1);
    EXPECT_EQ (accent->getIndex(), 0);
    setPlain (p, "arpPattern", (float) (pattern->choices.size() - 1));
    w.patternNext.onClick();
    EXPECT_EQ (pattern->getIndex(), 0);
    w.patternPrev.onClick();
    EXPECT_EQ (pattern->getIndex(), pattern->choices.size() - 1);
    // Not a choice: nothing.
    const float before = plainValue (p, "velTop");
    // velTop is found but has no list of choices; for the second id getParameter returns null.
    // Both calls must return without touching a value.
    w.stepChoice ("velTop", 1);
    w.stepChoice ("noSuchParameter", 1);
    EXPECT_EQ (plainValue (p, "velTop"), before);
}

TEST (WindowFactories, KnobsSegmentsAndHoverHelp)
{
    TolvaneChordsProcessor p;
    Window w (p);
    // `back` is the value a double-click returns the knob to. The 15 for the dynamics also stands
    // in the tooltip's text checked below, so the two change together.
    struct Knob { juce::Slider* knob; double back; };
    for (const auto k : { Knob { &w.arpGate, 70 }, Knob { &w.accentAmt, 100 }, Knob { &w.dynamics, 15 },
                          Knob { &w.swingPct, 50 } })
    {
        EXPECT_EQ (k.knob->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_TRUE (k.knob->isDoubleClickReturnEnabled());
        EXPECT_EQ (k.knob->getDoubleClickReturnValue(), k.back);
        EXPECT_TRUE (k.knob->getTextFromValue (k.back).endsWith (" %")) << k.knob->getTextFromValue (k.back);
        EXPECT_EQ (k.knob->getTextBoxWidth(), 0);
    }
    EXPECT_EQ (w.dynamics.getTooltip(), w.dynamicsLabel.getTooltip());
    EXPECT_TRUE (w.dynamics.getTooltip().contains ("Double-click = 15 %"));

    // The run knob follows the sync switch, binding the matching parameter each time.
    EXPECT_EQ (w.runKnobSynced, plainValue (p, "runSync") > 0.5f ? 1 : 0);
    // Bound to runMs before that parameter is set, so the 55 can reach the knob only through the
    // new binding.
    w.attachRunKnob (false);
    setPlain (p, "runMs", 55.0f);
    EXPECT_EQ (w.runSpeed.getValue(), 55.0);
    EXPECT_TRUE (w.runSpeed.getTextFromValue (55.0).endsWith (" ms"));
    EXPECT_EQ (w.runSpeed.getDoubleClickReturnValue(), 40.0);
    // The other way round, the value, the text and the double-click value must all change over: a
    // text function left from the free mode would still write " ms".
    w.attachRunKnob (true);
    EXPECT_EQ (w.runSpeed.getValue(), (double) plainValue (p, "runRate"));
    EXPECT_FALSE (w.runSpeed.getTextFromValue (2.0).endsWith (" ms"));
    EXPECT_EQ (w.runSpeed.getDoubleClickReturnValue(), 2.0);

    // A segment row carries its twin's tooltip as it was when the row was made.
    w.graceBox.combo.setTooltip ("twin");
    w.setupSegment (w.graceSegment, w.graceBox, "liveGrace", { "Off", "Few", "Some", "Many" }, "Grace notes");
    EXPECT_EQ (w.graceSegment.choice->getTooltip(), "twin");
    w.graceBox.combo.setTooltip ("later");
    EXPECT_EQ (w.graceSegment.choice->getTooltip(), "twin");

    // Counts the tooltip windows among the children, which the pointer alone would not show: a
    // second one could be left there while the pointer names the newer.
    auto tooltipWindows = [&w]
    {
        int n = 0;
        for (auto* c : w.getChildren())
            n += dynamic_cast<juce::TooltipWindow*> (c) != nullptr ? 1 : 0;
        return n;
    };
    w.hoverHelpToggle.setToggleState (true, juce::dontSendNotification);
    // Applied twice on purpose: the second call finds a window already there and must not add
    // another.
    w.applyHoverHelp();
    w.applyHoverHelp();
    ASSERT_NE (w.tooltipWindow, nullptr);
    EXPECT_EQ (tooltipWindows(), 1);
    w.hoverHelpToggle.setToggleState (false, juce::dontSendNotification);
    w.applyHoverHelp();
    EXPECT_EQ (w.tooltipWindow, nullptr);
    EXPECT_EQ (tooltipWindows(), 0);
    EXPECT_FALSE (w.dynamics.getTooltip().isEmpty()); // the tips stay set
}

TEST (WindowFeelBindings, AudioThreadChangesReachTheControlsOnTheTick)
{
    TolvaneChordsProcessor p;
    Window w (p);
    auto* register_ = p.apvts.getParameter (pid::registerChoice);
    // As the feel keys do, from the block: nothing reaches the control yet.
    register_->setValueNotifyingHost (register_->convertTo0to1 (2.0f));
    EXPECT_NE (w.registerBox.combo.getSelectedId(), 3);
    w.syncFeelBindings();
    EXPECT_EQ (w.registerBox.combo.getSelectedId(), 3);

    // The player's choice reaches the parameter at once.
    w.registerBox.combo.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (plainValue (p, pid::registerChoice), 0.0f);
    w.openToggle.setToggleState (! w.openToggle.getToggleState(), juce::sendNotificationSync);
    EXPECT_EQ (plainValue (p, pid::open) > 0.5f, w.openToggle.getToggleState());
}

TEST (WindowUpdates, TimingTextNamesTheAutoProfileSilently)
{
    TolvaneChordsProcessor p;
    setPlain (p, pid::timing, 0.0f); // Auto
    Window w (p);
    // Counts the writes to the timing parameter. It is added once the window stands, so whatever
    // construction does is not counted.
    struct Listener : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override { ++changes; }
        void parameterGestureChanged (int, bool) override {}
        int changes = 0;
    } listener;
    auto* timing = p.apvts.getParameter (pid::timing);
    ASSERT_EQ (plainValue (p, pid::timing), 0.0f);
    timing->addListener (&listener);

    struct Case { float sound; const char* text; };
    for (const auto c : { Case { 6, "Auto (Off)" }, Case { 4, "Auto (Tight)" }, Case { 1, "Auto (Pianist)" } })
    {
        setPlain (p, pid::style, c.sound);
        w.updateTimingText();
        EXPECT_EQ (w.timingBox.combo.getItemText (0), c.text);
        // A combo box keeps the text it shows apart from its list of items, so rewriting item 0
        // does not by itself change what the closed box says; both are checked.
        EXPECT_EQ (w.timingBox.combo.getText(), c.text);
    }
    // A combo box can send its change later, through the message loop, so the count means
    // something only after the loop has run.
    pumpMessages (50);
    EXPECT_EQ (listener.changes, 0); // never written back as automation
    EXPECT_EQ (plainValue (p, pid::timing), 0.0f);
    // The listener is a local that goes before the processor does, so it must be taken off first.
    timing->removeListener (&listener);

    // The C#6 key sets the timing right after a tick rewrote the text: the box must not
    // write its stale choice back over it.
    setPlain (p, pid::style, 4.0f);
    w.updateTimingText();
    timing->setValueNotifyingHost (timing->convertTo0to1 (3.0f));
    // The box still stands on Auto, index 0, when the parameter becomes 3. A change left waiting
    // by the rewritten text would arrive here and put 0 back.
    pumpMessages (50);
    EXPECT_EQ (plainValue (p, pid::timing), 3.0f);
}
