#include "editor/PluginEditor.h"
#include "platform/CheckedWrite.h"
#include "platform/UserFolders.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "shell/I18n.h"

namespace pid = tolvane::pid;

void TolvaneChordsEditor::onMelodyMode()
{
    chordsProcessor.setPlainParameter (pid::melodyMode, 1.0f);
    showMelodyTip();
}

juce::File TolvaneChordsEditor::melodyTipMarker() { return tolvane::dataFolder().getChildFile ("Melody tip.seen"); }

void TolvaneChordsEditor::showMelodyTip()
{
    // Only a file counts: a folder of the marker's name does not stop the tip.
    if (melodyTipMarker().existsAsFile() || noteOverlay.isVisible())
        return;

    noteOverlay.title = tr ("MELODY: the notes for your melody");
    noteOverlay.body = tr (
        "MELODY shows the notes a melody can use over the chord that sounds - ZEVO plays nothing itself.\n\n1. Drag "
        "the take's MIDI onto a plain instrument track (no ZEVO needed there) and drop it at bar 1: it lands exactly "
        "where you played it.\n2. Play the song. ZEVO follows it and shows the chord, the notes to use, TRY NEXT and "
        "the part.\n3. Play your melody on this track.\n\nKeep the take in ZEVO - don't Clear it (Takes brings it "
        "back): it holds the song's chords.");
    auto setText = [] (juce::Button& b, const juce::String& text)
    {
        if (b.getButtonText() != text)
            b.setButtonText (text);
    };
    setText (noteOverlay.firstButton, tr ("Got it"));
    setText (noteOverlay.secondButton, tr ("Don't show again"));
    // The overlay belongs to the window and goes with it: no late call can outlive it.
    noteOverlay.onClose = [this] (bool dontShowAgain) { onMelodyTipClosed (dontShowAgain); };

    noteOverlay.setBounds (0, 0, getWidth(), getHeight());
    noteOverlay.setVisible (true);
    noteOverlay.toFront (false);
    noteOverlay.repaint();
}

void TolvaneChordsEditor::onMelodyTipClosed (bool dontShowAgain)
{
    if (dontShowAgain)
    {
        // Checked and renamed whole like every file of ours. A failure is not
        // reported: the tip just shows again next time.
        const auto marker = melodyTipMarker();
        if (marker.getParentDirectory().createDirectory())
            tolvane::writeFileChecked (marker, juce::String ("1"));
    }
    noteOverlay.setVisible (false);
}

void TolvaneChordsEditor::askLabSongName (const juce::String& suggested,
                                          std::function<void (juce::String)> answer)
{
    // The one prompt slot: a new prompt deletes the one held there.
    nameDialog = std::make_unique<juce::AlertWindow> (tr ("Save as + song"), tr ("Name of the song:"),
                                                      juce::MessageBoxIconType::NoIcon, this);
    auto* prompt = nameDialog.get();
    prompt->setLookAndFeel (&look);
    prompt->addTextEditor ("name", suggested, {});
    prompt->addButton (tr ("Save"), 1, juce::KeyPress (juce::KeyPress::returnKey));
    prompt->addButton (tr ("Cancel"), 0, juce::KeyPress (juce::KeyPress::escapeKey));

    juce::Component::SafePointer<TolvaneChordsEditor> self (this);
    prompt->enterModalState (true, juce::ModalCallbackFunction::create ([self, prompt, answer] (int result)
    {
        auto* w = self.getComponent();
        // A prompt replaced by a newer one completes late: the slot is no longer its own.
        if (w == nullptr || w->nameDialog.get() != prompt)
            return;
        const auto name = prompt->getTextEditorContents ("name").trim();
        w->nameDialog.reset();
        if (result == 1 && name.isNotEmpty() && answer)
            answer (name);
    }), false);
    focusNamePrompt();
}
