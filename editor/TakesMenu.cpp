/*
 * Shows the stored takes in a popup menu and loads the chosen one into the processor. The button
 * handler waits for pending writes, lists the folder into takeMenuFiles and opens the menu without
 * blocking. The result comes back to onTakeChosen, which reads that same list, so it must not
 * change while the menu is open. After a load the drag box and the analysis are refreshed.
 */
#include "editor/PluginEditor.h"
#include "platform/Reveal.h"
#include "processor/PluginProcessor.h"
#include "shell/I18n.h"
#include "songs/TakeFile.h"
#include "songs/TakeMenu.h"

namespace
{
juce::String translate (const char* text) { return tr (text); }
} // namespace

bool TolvaneChordsEditor::takeFileOrder (const juce::File& a, const juce::File& b)
{
    return tolvane::takeFileOrder (a, b);
}

void TolvaneChordsEditor::onTakesButton()
{
    // A take stored at the last Stop is listed: its write is done first (it has had
    // all the time since the click).
    chordsProcessor.waitForTakeStores();
    takeMenuFiles = tolvane::listTakeFiles (TolvaneChordsProcessor::takeFolder());
    juce::PopupMenu menu;
    for (const auto& item : tolvane::takeMenuItems (takeMenuFiles, translate))
    {
        if (item.kind == tolvane::TakeMenuItem::header)
            menu.addSectionHeader (item.text);
        else if (item.kind == tolvane::TakeMenuItem::separator)
            menu.addSeparator();
        else
            menu.addItem (item.id, item.text, item.enabled);
    }
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&takesButton), takeMenuHandler (this));
}

// The menu can outlive the editor, so the callback holds a safe pointer, not this.
std::function<void (int)> TolvaneChordsEditor::takeMenuHandler (juce::Component::SafePointer<TolvaneChordsEditor> window)
{
    return [window] (int result) {
        if (window != nullptr)
            window->onTakeChosen (result);
    };
}

void TolvaneChordsEditor::onTakeChosen (int result)
{
    auto& p = chordsProcessor;
    if (result == tolvane::kShowTakesFolderId)
    {
        const auto folder = TolvaneChordsProcessor::takeFolder();
        if (folder.createDirectory().wasOk())
            tolvane::revealFolder (folder);
        return;
    }
    // A dismissed menu returns 0. With 3 files, ids 1 to 3 reach entries 0 to 2.
    if (result < 1 || result > takeMenuFiles.size())
        return;
    if (! p.loadTake (takeMenuFiles[result - 1]))
        return;
    p.drainRec();
    dragBox.noteCount = tolvane::countTakeNoteOns (p);
    dragBox.repaint();
    updateAnalysis();
}
