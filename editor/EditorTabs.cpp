/*
 * Switches the window between its tabs by setting the visibility of one shared set of components.
 * onTabChange stores the tab number, and applyTab derives the visibility of each group it handles
 * from that number, so running it again for the same tab gives the same choice of components.
 * Texts and conditions go by tab number, while tabOrder gives the place on screen.
 */
#include "editor/PluginEditor.h"

// Indexed by tab number, not by place on screen. NEEDS_TRANS only marks a text for translation.
// The running form caption is written by tickWayAndForm into tabs.tabs, so this table keeps the
// plain names.
const char* const TolvaneChordsEditor::tabTexts[tabCount] = { NEEDS_TRANS ("PLAY"),     NEEDS_TRANS ("MOTION"), NEEDS_TRANS ("FORM"),    NEEDS_TRANS ("RECORD"),
                                                              NEEDS_TRANS ("SETTINGS"), NEEDS_TRANS ("ABOUT"),  NEEDS_TRANS ("SONG LAB") };

// SONG LAB keeps number 6 but stands fourth.
const int TolvaneChordsEditor::tabOrder[tabCount] = { 0, 1, 2, 6, 3, 4, 5 };

void TolvaneChordsEditor::onTabChange (int tab)
{
    currentTab = tab;
    applyTab();
}

void TolvaneChordsEditor::applyTab()
{
    const int t = currentTab;
    auto show = [] (bool on, std::initializer_list<juce::Component*> components)
    {
        for (auto* c : components)
            c->setVisible (on);
    };
    auto segment = [] (bool on, LabeledSegment& s)
    {
        s.label.setVisible (on);
        // choice can be null, in which case only the label is switched.
        if (s.choice != nullptr)
            s.choice->setVisible (on);
    };
    auto combo = [] (bool on, LabeledCombo& c) { c.label.setVisible (on); c.combo.setVisible (on); };
    auto slider = [] (bool on, LabeledSlider& s) { s.label.setVisible (on); s.slider.setVisible (on); };

    // 1-3
    libraryLink.setVisible (false);
    if (tabs.selected != t)
    {
        tabs.selected = t;
        tabs.repaint();
    }
    repaint();

    // 4: the lists the segments stand in for, and the mode segment the list stands in for.
    segment (false, modeSegment);
    combo (false, fingerBalanceBox);
    combo (false, graceBox);

    // 5-6
    segment (t == 0, fingerBalanceSegment);
    segment (t == 0, graceSegment);
    show (t == 0, { &runsLabel, &runLamps, &runSpeed, &runSync });
    combo (t == 0, timingBox);
    show (t == 0, { &journeyToggle, &scaleToggle });
    // Shown on every tab, so it takes no condition.
    resetButton.setVisible (true);

    // 7
    updatePlayRows();

    // 8
    show (t == 1, { &arpLabel, &arpOn, &arpSync });
    segment (t == 1, arpRateSegment);
    show (t == 1, { &patternLabel, &arpPattern, &patternPrev, &patternNext, &accentLabel, &accent, &accentPrev,
                    &accentNext, &strengthLabel, &accentAmt, &dynamicsLabel, &dynamics, &swingLabel, &swingPct,
                    &swingGrid8, &swingGrid16, &swingPresetsLabel, &swingPresets });
    segment (t == 1, arpVoicesSegment);
    segment (t == 1, arpOctavesSegment);
    show (t == 1, { &lengthLabel, &arpGate });

    // 9-10
    formStrip.setVisible (t == 2);
    songLab.setVisible (t == 6);
    aboutPanel.setVisible (t == 5);
    // Filled here at once, so the panel does not open with old content; tickTabRefreshes calls the
    // same update on each tick while the tab stays open.
    if (t == 5)
        updateAbout();

    // 11-12
    show (t == 3, { &recButton, &clearTakeButton, &takesButton, &graceOnToggle, &graceAmountBox, &dragBox, &recordNote,
                    &analyseLabel, &analysisLabel, &takeSwingLabel, &graceBeatToggle, &takeSwingOff, &takeSwing8,
                    &takeSwing16, &takeSwingAmount, &takeSwingPresets });
    // The analysis is brought up to date as the tab opens instead of waiting for the next tick.
    if (t == 3)
        updateAnalysis();

    // 13
    combo (t == 4, registerBox);
    combo (t == 4, bassBox);
    show (t == 4, { &openToggle, &tipsToggle, &hoverHelpToggle, &sunSkyToggle });
    for (auto* s : { &spreadStepSlider, &louderEarlierSlider, &graceSpeedSlider, &graceOverlapSlider })
        slider (t == 4, *s);
    combo (t == 4, graceLandsBox);
    for (auto* s : { &velTopSlider, &velInnerSlider, &velBassSlider })
        slider (t == 4, *s);
    combo (t == 4, sectionBox);
    show (t == 4, { &holdCommonToggle, &wheelVoicingToggle, &autoFingersToggle, &keyswitchToggle, &playNote,
                    &logButton });

    // 14
    clearLogButton.setVisible (t == 4 && logView.isVisible());
}
