#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "shell/I18n.h"
#include "songs/SongNames.h"

// The Save button, the name prompt with its replace confirmation, and saving (a
// rename saves the new file, then removes the old one). A song's file is the songs
// folder / its legal name + ".zevosong"; the folder is read when it is used.

void TolvaneChordsEditor::onSave()
{
    const auto name = chordsProcessor.getSongName();
    if (name.isEmpty())
    {
        askSongName (tr ("Save song"), {}, false);
        return;
    }
    // A named song is written at once, unless that would replace a file that is not its own.
    const auto legal = tolvane::legalSongName (name);
    const auto file = TolvaneChordsProcessor::songFolder().getChildFile (legal + tolvane::kSongExtension);
    if (legal.isNotEmpty() && file.existsAsFile() && ! isCurrentSongFile (file))
        confirmReplace (legal, [name] (TolvaneChordsEditor& w) { w.saveSongAs (name); });
    else
        saveSongAs (name);
}

void TolvaneChordsEditor::askSongName (const juce::String& title, const juce::String& currentName, bool rename)
{
    // Storing the new prompt closes the one that was open; its late answer finds itself replaced.
    nameDialog = std::make_unique<juce::AlertWindow> (title, tr ("Name of the song:"), juce::MessageBoxIconType::NoIcon, this);
    auto* prompt = nameDialog.get();
    prompt->setLookAndFeel (&look);
    prompt->addTextEditor ("name", currentName, {});
    prompt->addButton (rename ? tr ("Rename") : tr ("Save"), 1, juce::KeyPress (juce::KeyPress::returnKey));
    prompt->addButton (tr ("Cancel"), 0, juce::KeyPress (juce::KeyPress::escapeKey));

    juce::Component::SafePointer<TolvaneChordsEditor> window (this);
    prompt->enterModalState (true, juce::ModalCallbackFunction::create ([window, prompt, currentName, rename] (int result) {
        if (auto* w = window.getComponent())
            w->onNameDialogResult (result, prompt, currentName, rename);
    }), false);
    focusNamePrompt();
}

// The prompt is a window of its own: the X server maps it a moment after it is shown, and
// until then it cannot take the keyboard (without a window manager nothing gives it the
// focus at all, so typed keys went nowhere until a click). So the field asks again on
// the next messages, for about half a second, until it has the focus.
namespace
{
void takeFocusSoon (juce::Component::SafePointer<juce::TextEditor> field, int triesLeft)
{
    auto* f = field.getComponent();
    if (f == nullptr)
        return;
    if (! f->hasKeyboardFocus (false) && f->isShowing())
        f->grabKeyboardFocus();
    if (f->hasKeyboardFocus (false) || triesLeft <= 0)
        return;
    juce::Timer::callAfterDelay (25, [field, triesLeft] { takeFocusSoon (field, triesLeft - 1); });
}
} // namespace

void TolvaneChordsEditor::focusNamePrompt()
{
    if (auto* prompt = nameDialog.get())
        if (auto* field = prompt->getTextEditor ("name"))
            takeFocusSoon (field, 20);
}

void TolvaneChordsEditor::onNameDialogResult (int result, const juce::AlertWindow* prompt, const juce::String& currentName,
                                              bool rename)
{
    // Only the prompt the window still holds may act (the Song Lab's prompt shares the field).
    if (nameDialog == nullptr || nameDialog.get() != prompt)
        return;
    const auto typed = tolvane::legalSongName (nameDialog->getTextEditorContents ("name"));
    nameDialog.reset();
    if (result != 1 || typed.isEmpty() || typed == currentName)
        return;

    const auto file = TolvaneChordsProcessor::songFolder().getChildFile (typed + tolvane::kSongExtension);
    if (file.existsAsFile() && ! isCurrentSongFile (file))
        confirmReplace (typed, [typed, currentName, rename] (TolvaneChordsEditor& w) {
            w.onReplaceConfirmed (1, typed, currentName, rename);
        });
    else
        finishNaming (typed, currentName, rename);
}

void TolvaneChordsEditor::confirmReplace (const juce::String& typed, std::function<void (TolvaneChordsEditor&)> onReplace)
{
    showSongAlert (tr ("Replace song"), trf ("There is already a song called '%1'. Replace it?", typed), tr ("Replace"),
                   tr ("Cancel"), [onReplace] (TolvaneChordsEditor& w, int result) {
                       if (result != 0)
                           onReplace (w);
                   });
}

void TolvaneChordsEditor::onReplaceConfirmed (int result, const juce::String& typed, const juce::String& currentName,
                                              bool rename)
{
    if (result != 0)
        finishNaming (typed, currentName, rename);
}

void TolvaneChordsEditor::finishNaming (const juce::String& typed, const juce::String& currentName, bool rename)
{
    const auto folder = TolvaneChordsProcessor::songFolder();
    const auto newFile = folder.getChildFile (tolvane::legalSongName (typed) + tolvane::kSongExtension);
    // The old file is the one the song was saved or opened as, and only inside the songs folder.
    juce::File oldFile;
    if (rename && currentName.isNotEmpty())
    {
        const auto own = songFileNamed (currentName);
        if (own.existsAsFile() && tolvane::isDirectlyInside (own, folder))
            oldFile = own;
    }
    // On a file system that ignores case, "Song" and "song" are one file: never remove it.
    const bool sameBefore = oldFile == newFile || tolvane::sameFileOnDisk (oldFile, newFile);

    if (! saveSongAs (typed))
        return;
    if (oldFile != juce::File() && ! sameBefore && ! tolvane::sameFileOnDisk (oldFile, newFile))
        oldFile.deleteFile();
}

bool TolvaneChordsEditor::saveSongAs (const juce::String& name)
{
    const auto legal = tolvane::legalSongName (name);
    const auto folder = TolvaneChordsProcessor::songFolder();
    bool ok = false;
    if (legal.isNotEmpty() && folder.createDirectory().wasOk())
    {
        const auto file = folder.getChildFile (legal + tolvane::kSongExtension);
        ok = tolvane::isDirectlyInside (file, folder) && chordsProcessor.saveSongTo (file);
    }
    if (! ok)
        showSongAlert (tr ("Save song"), trf ("The song could not be saved in %1", folder.getFullPathName()), tr ("OK"), {},
                       nullptr);
    return ok;
}
