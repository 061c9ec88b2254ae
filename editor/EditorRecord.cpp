/*
 * Runs the take's controls in the window: starting and stopping the recording, clearing the take,
 * and the line that sums it up. The processor's recorder is drained before the take is counted,
 * saved or analysed, so that late events are included. The tick keeps the drag box's note count
 * current and refreshes the summary only while its tab is open and something has changed.
 */
#include "editor/PluginEditor.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "shell/I18n.h"
#include "songs/TakeAnalysis.h"

void TolvaneChordsEditor::setRecText()
{
    const auto text = tr (recButton.getToggleState() ? "Stop" : "Rec");
    if (recButton.getButtonText() != text)
    {
        recButton.setButtonText (text);
        recButton.repaint();
    }
}

void TolvaneChordsEditor::onRecStop()
{
    auto& p = chordsProcessor;
    const bool on = recButton.getToggleState();
    // The flag changes before the drain below, so on a stop that drain runs with recording already
    // disarmed.
    p.recArmed.exchange (on);
    if (on)
    {
        // Recording plays chords: Thru off.
        p.setPlainParameter (tolvane::pid::bypass, 0.0f);
    }
    else
    {
        p.drainRec();
        // A take with notes is there to be played back unchanged: Thru on.
        if (tolvane::countTakeNoteOns (p) > 0)
            p.setPlainParameter (tolvane::pid::bypass, 1.0f);
        // Drained once more so that events which came in during the count still reach the saved
        // file.
        p.drainRec();
        p.saveTakeToFolder (p.getSongName());
    }
    setRecText();
    updateAnalysis();
}

void TolvaneChordsEditor::onClearTake()
{
    chordsProcessor.clearTake();
    dragBox.noteCount = 0;
    dragBox.repaint();
}

void TolvaneChordsEditor::tickTake()
{
    auto& p = chordsProcessor;
    p.drainRec();
    const int count = tolvane::countTakeNoteOns (p);
    if (count != dragBox.noteCount)
    {
        dragBox.noteCount = count;
        dragBox.repaint();
    }
    // updateAnalysis stores both values compared here. The recording state counts too, because
    // stopping changes the summary even when the note count stays the same.
    if (currentTab == 3 && (count != analysedNoteCount || p.recArmed.load() != analysedWhileRecording))
        updateAnalysis();
}

void TolvaneChordsEditor::updateAnalysis()
{
    namespace id = tolvane::pid;
    auto& p = chordsProcessor;
    p.drainRec();
    const bool recording = p.recArmed.load();
    // Graces after the key are counted only where they are played that way.
    auto raw = [&p] (const char* name)
    {
        const auto* value = p.apvts.getRawParameterValue (name);
        return value != nullptr ? value->load() : 0.0f;
    };
    // A missing parameter reads as 0, so without liveGrace no graces are counted, while a missing
    // graceLands does not prevent it.
    const bool graces = raw (id::liveGrace) > 0.5f && raw (id::graceLands) < 0.5f;
    const auto s = tolvane::summariseTake (p.takeSequence, recording, graces);
    analysedNoteCount = s.noteCount;
    analysedWhileRecording = recording;

    juce::String line;
    if (s.noteCount == 0)
        line = tr ("Record a take: when you stop, it is looked at here.");
    else if (! s.analysed)
        line = trf ("Recording ... %1 notes", s.noteCount);
    else
        line = trf ("%1 chords in %2 bars", juce::String (s.chords), s.bars) + "  -  " + trf ("%1 graces after the key", s.graces);
    analysisLabel.setText (line, juce::dontSendNotification);
}
