#include "editor/PluginEditor.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "shell/I18n.h"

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
        p.drainRec();
        // Storing the take under the song's name comes with the take files.
    }
    setRecText();
    // The analysis line is rewritten here once the take analysis exists.
}

void TolvaneChordsEditor::onClearTake()
{
    chordsProcessor.clearTake();
    // The drag box's note count goes to 0 here once the box exists.
}
