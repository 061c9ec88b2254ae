/*
 * Turns clicks and choices in the editor into a parameter set on the processor, a request flag or
 * call into it, a view property in its state tree, or a user flag. Handlers that change what shows
 * also update the component themselves. The log and tips handlers set visibility first and call
 * applyWindowSize last, because the layout reads that visibility. The journey and scale toggles
 * exclude each other, so their two handlers must stay mirror images.
 */
#include "editor/PluginEditor.h"
#include "engine/base/SwingPresets.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"

// The handlers of the controls that only this window has. Message thread. A handler
// sets its parameter as one notifying set without a gesture: the host records a value,
// not an edit the player is still making.
namespace pid = tolvane::pid;

// An unknown id, another parameter type or an empty choice list makes this a silent no-op. The
// index is clamped, then normalised: with 3 choices, index 5 becomes 2 and is sent as 1.0.
void TolvaneChordsEditor::setChoiceIndex (const char* id, int index)
{
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (chordsProcessor.apvts.getParameter (id)))
        if (! choice->choices.isEmpty())
            choice->setValueNotifyingHost (
                choice->convertTo0to1 ((float) juce::jlimit (0, choice->choices.size() - 1, index)));
}

void TolvaneChordsEditor::setViewFlag (const char* property, bool on)
{
    // The tree's own properties are shared with a host's save on its own thread.
    const juce::ScopedLock held (chordsProcessor.stateLock);
    // The null undo manager keeps a view change out of any undo history.
    chordsProcessor.apvts.state.setProperty (property, on, nullptr);
}

void TolvaneChordsEditor::onNewBridge()
{
    // Steps through the variants and wraps: 2 gives 3, 3 gives 0.
    if (chordsProcessor.apvts.getParameter (pid::bridgeVariant) != nullptr)
        chordsProcessor.setPlainParameter (pid::bridgeVariant, (float) (((int) rawParam (pid::bridgeVariant) + 1) % 4));
}

void TolvaneChordsEditor::onReset()
{
    // Only the request is raised here; the journey belongs to this window, so it is emptied at
    // once.
    chordsProcessor.restartRequest.store (true);
    journey.clear();
}

void TolvaneChordsEditor::repaintGlowAround (juce::Component& button)
{
    // The glow the paint draws around the button reaches 34 px out.
    const auto area = button.getBounds().expanded (34).getIntersection (getLocalBounds());
    if (! area.isEmpty())
        repaint (area);
}

void TolvaneChordsEditor::onChordsMode() { chordsProcessor.setPlainParameter (pid::melodyMode, 0.0f); }

void TolvaneChordsEditor::onFormChange (const juce::String& text) { chordsProcessor.setForm (text); }

void TolvaneChordsEditor::onFormRestart() { chordsProcessor.formRestartRequest.store (true); }

void TolvaneChordsEditor::onNewSection (juce::juce_wchar letter) { chordsProcessor.stepSection (letter); }

void TolvaneChordsEditor::onSoloColours (int value) { chordsProcessor.setPlainParameter (pid::soloColour, (float) value); }

void TolvaneChordsEditor::onFormVariation (int value) { chordsProcessor.setPlainParameter (pid::variation, (float) value); }

void TolvaneChordsEditor::onGoHome() { chordsProcessor.keyResetRequest.store (true); }

void TolvaneChordsEditor::onJourneyToggle()
{
    const bool on = journeyToggle.getToggleState();
    if (on)
    {
        // Without a notification the scale toggle's own handler stays silent, so its flag is
        // written by hand below. Switching the journey off leaves the scale alone, so both can be
        // off.
        scaleToggle.setToggleState (false, juce::dontSendNotification);
        setViewFlag ("scaleOn", false);
    }
    setViewFlag ("journeyOn", on);
}

void TolvaneChordsEditor::onScaleToggle()
{
    const bool on = scaleToggle.getToggleState();
    if (on)
    {
        journeyToggle.setToggleState (false, juce::dontSendNotification);
        setViewFlag ("journeyOn", false);
    }
    setViewFlag ("scaleOn", on);
}

void TolvaneChordsEditor::onClearLog()
{
    logLines.clear();
    logView.clear();
}

void TolvaneChordsEditor::onLogToggle()
{
    const bool on = logButton.getToggleState();
    logView.setVisible (on);
    if (on)
        showLog();
    // layoutSettings places this button only while it is visible, so this comes before
    // applyWindowSize.
    clearLogButton.setVisible (on && currentTab == 4);
    applyWindowSize();
}

void TolvaneChordsEditor::onHoverHelpToggle()
{
    TolvaneChordsProcessor::setUserFlag ("hoverHelp", hoverHelpToggle.getToggleState());
    applyHoverHelp();
}

void TolvaneChordsEditor::onSunSkyToggle()
{
    const bool on = sunSkyToggle.getToggleState();
    TolvaneChordsProcessor::setUserFlag ("sunSky", on);
    journey.setSunOn (on);
    repaint();
}

void TolvaneChordsEditor::onTipsToggle()
{
    const bool on = tipsToggle.getToggleState();
    setViewFlag ("showNext", on);
    // layoutLowerBand reserves 24 px for the tips only while they are visible, so the resize must
    // come after this.
    tips.setVisible (on);
    applyWindowSize();
}

void TolvaneChordsEditor::onSwingGrid (int grid) { setChoiceIndex (pid::swingGrid, grid); }

void TolvaneChordsEditor::onSwingPreset (int index)
{
    // The clamp guards the table read and relies on kSwingPresets holding at least six entries.
    chordsProcessor.setPlainParameter (pid::swingPct, tolvane::kSwingPresets[juce::jlimit (0, 5, index)]);
}

void TolvaneChordsEditor::onTakeSwingGrid (int grid) { setChoiceIndex (pid::takeSwingGrid, grid); }

void TolvaneChordsEditor::onTakeSwingPreset (int index)
{
    chordsProcessor.setPlainParameter (pid::takeSwingPct, tolvane::kSwingPresets[juce::jlimit (0, 5, index)]);
    // A preset means swing: a take left straight swings on the 16ths, a chosen grid stays.
    if ((int) rawParam (pid::takeSwingGrid) != 0)
        return;
    // With three or more choices this picks index 2, with two it picks 1. An empty list gives -1,
    // which setChoiceIndex ignores.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (chordsProcessor.apvts.getParameter (pid::takeSwingGrid)))
        setChoiceIndex (pid::takeSwingGrid, std::min (choice->choices.size(), 3) - 1);
}
