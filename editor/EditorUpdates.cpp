/*
 * Brings parts of the window into line with the current state: the timing box's automatic entry,
 * the play tab's rows, the run knob's parameter and the version line. The timing, knob and version
 * updates compare with what was last shown and skip the work when nothing changed; updatePlayRows
 * sets every visibility again and repaints.
 */
#include "editor/PluginEditor.h"
#include "engine/base/Sounds.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "shell/I18n.h"

void TolvaneChordsEditor::updateTimingText()
{
    static const char* const names[] = { NEEDS_TRANS ("Off"), NEEDS_TRANS ("Tight"), NEEDS_TRANS ("Pianist"), NEEDS_TRANS ("Spread"), NEEDS_TRANS ("Relaxed") };
    const int sound = juce::jlimit (0, 9, (int) rawParam (tolvane::pid::style));
    const int profile = juce::jlimit (0, 4, (int) tolvane::kStyleTiming[sound]);
    auto& box = timingBox.combo;
    const bool automatic = (int) rawParam (tolvane::pid::timing) == 0;
    // The box's own text changes only with the choice or the profile: compared, not formatted, per tick.
    const int shown = box.getNumItems() > 0 ? profile + (automatic ? 8 : 0) : -1;
    // The profile is 0 to 4 and automatic adds 8, so the codes cannot collide: 10 is automatic
    // with profile 2, plain 2 is a manual choice. While automatic, the visible text is compared as
    // well, because it can differ although the code is the same.
    if (shown == tickShown.timingProfile && (! automatic || box.getText() == box.getItemText (0)))
        return;
    tickShown.timingProfile = shown;
    const auto text = trf ("Auto (%1)", tr (names[profile]));

    // getItemText counts from index 0, while changeItemText takes an item ID.
    if (box.getNumItems() > 0 && box.getItemText (0) != text)
        box.changeItemText (1, text);
    // Silently: a notified change would write "timing" back, an automation the player never made.
    if (automatic && box.getText() != text)
        box.setText (text, juce::dontSendNotification);
}

void TolvaneChordsEditor::updatePlayRows()
{
    const bool play = currentTab == 0;
    const bool rows = play && ! journeyShown && ! scaleShown;
    for (auto* box : { &styleBox, &keyBox, &modeBox })
    {
        box->label.setVisible (rows);
        box->combo.setVisible (rows);
    }
    for (auto* c : { (juce::Component*) &verseLabel, (juce::Component*) &verseSongBox,
                     (juce::Component*) &chorusLabel, (juce::Component*) &chorusSongBox })
        c->setVisible (rows);
    bridgeColourBox.label.setVisible (rows);
    bridgeColourBox.combo.setVisible (rows);
    newBridgeButton.setVisible (rows);
    for (auto* box : { &wayLengthBox, &endingBox, &wayTargetBox })
    {
        box->label.setVisible (rows);
        box->combo.setVisible (rows);
    }
    journey.setVisible (play && journeyShown);
    melodyGuide.setVisible (play && scaleShown);

    // Widening an empty 0 by 0 area gives 160 by 0, which isEmpty() still catches.
    auto area = playRowsArea.expanded (80, 0);
    if (area.isEmpty())
        area = journey.sunArea;
    else if (! journey.sunArea.isEmpty())
        area = area.getUnion (journey.sunArea);
    area = area.getIntersection (getLocalBounds());
    if (! area.isEmpty())
        repaint (area);
}

void TolvaneChordsEditor::attachRunKnob (bool synced)
{
    const int wanted = synced ? 1 : 0;
    if (wanted == runKnobSynced)
        return;
    runKnobSynced = wanted;

    // The old attachment goes first: assigning over it would build the new one while the old still
    // listened to the knob, and the new parameter's value could be written into the old parameter.
    runSpeedAttachment.reset();
    runSpeed.setTextValueSuffix (synced ? "" : " ms");
    runSpeedAttachment = std::make_unique<Attachment::SliderAttachment> (
        chordsProcessor.apvts, synced ? tolvane::pid::runRate : tolvane::pid::runMs, runSpeed);
    runSpeed.setDoubleClickReturnValue (true, synced ? 2.0 : 40.0);
}

void TolvaneChordsEditor::updateAbout()
{
    const auto line = tr ("Version") + " " + versionText;
    if (aboutPanel.version != line)
    {
        aboutPanel.version = line;
        aboutPanel.repaint();
    }
}
