/*
 * Builds the song menu from the files in the songs folder and carries out the chosen entry.
 * showSongMenu fills songFiles while it builds the menu, and onSongMenuResult turns a file's id
 * back into a position in that same list, so the list must not change in between. Other entries
 * act at once or open a prompt, an alert or a file chooser, whose answer arrives later in one of
 * the handlers below. songFileNamed ties a song's name to its file on disk; deleting relies on it,
 * and so does the check before a file is replaced.
 */
#include "editor/PluginEditor.h"
#include "platform/Reveal.h"
#include "platform/Trash.h"
#include "platform/UserFolders.h"
#include "processor/PluginProcessor.h"
#include "shell/I18n.h"
#include "shell/Settings.h"
#include "songs/SongFile.h"
#include "songs/SongNames.h"

// The song menu: the songs folder's files, New song, Save as, Rename, Delete, the
// two file choosers, the folder and its reveal. Message thread; every answer that
// comes later (menu, chooser, alert) holds the window weakly.

namespace
{
// Files are numbered from here, clear of the fixed ids: the first file is 1000, the thirteenth
// 1012.
constexpr int kFirstFileId = 1000;
// No entry uses 0, which is the result of a menu closed without a choice. noSongsId belongs to a
// disabled entry, so onSongMenuResult has no case for it.
enum SongMenuId
{
    noSongsId = -1,
    newSongId = 1,
    saveAsId = 2,
    renameId = 3,
    deleteId = 4,
    revealId = 5,
    openFileId = 6,
    saveToFileId = 7,
    folderId = 8
};
} // namespace

void TolvaneChordsEditor::onSongButton() { showSongMenu(); }

juce::PopupMenu TolvaneChordsEditor::songMenu (const juce::String& songName)
{
    const auto folder = TolvaneChordsProcessor::songFolder();
    songFiles = tolvane::listSongFiles (folder);

    juce::PopupMenu menu;
    if (songFiles.isEmpty())
        menu.addItem (noSongsId, tr ("No saved songs yet"), false);
    for (int i = 0; i < songFiles.size(); ++i)
    {
        const auto name = tolvane::nameWithoutExtension (songFiles[i]);
        // The tick goes by name and not by file: a song opened from another folder ticks the entry
        // here that has the same name.
        menu.addItem (kFirstFileId + i, name, true, name == songName);
    }
    const bool named = songName.isNotEmpty();
    menu.addSeparator();
    menu.addItem (newSongId, tr ("New song"));
    menu.addItem (saveAsId, tr ("Save as..."));
    menu.addItem (renameId, tr ("Rename..."), named);
    menu.addItem (deleteId, tr ("Delete..."), named);
    menu.addSeparator();
    menu.addItem (openFileId, tr ("Open a song file..."));
    menu.addItem (saveToFileId, tr ("Save to a file..."));
    menu.addSeparator();
    menu.addItem (folderId, trf ("Songs folder: %1  -  choose...", folder.getFileName()));
    menu.addItem (revealId, tr ("Show in the file manager"));
    return menu;
}

void TolvaneChordsEditor::showSongMenu()
{
    // Read once at opening and sent along with the answer, so Rename and Delete act on the song
    // the menu was shown for.
    const auto name = chordsProcessor.getSongName();
    juce::Component::SafePointer<TolvaneChordsEditor> window (this);
    songMenu (name).showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&songButton), [window, name] (int id) {
        if (auto* w = window.getComponent())
            w->onSongMenuResult (id, name);
    });
}

void TolvaneChordsEditor::onSongMenuResult (int id, const juce::String& songName)
{
    const auto folder = TolvaneChordsProcessor::songFolder();
    // With three files, ids 1000 to 1002 load a song; any other id goes on to the switch, where an
    // unknown one does nothing.
    if (id >= kFirstFileId && id < kFirstFileId + songFiles.size())
    {
        chordsProcessor.loadSong (songFiles[id - kFirstFileId]);
        rebuildSongPickers();
        return;
    }
    const auto chooserFlags = [] (bool save) {
        return save ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                          | juce::FileBrowserComponent::warnAboutOverwriting
                    : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    };
    switch (id)
    {
        case newSongId: newSong(); break;
        case saveAsId: askSongName (tr ("Save song as"), songName, false); break;
        case renameId:
            if (songName.isNotEmpty())
                askSongName (tr ("Rename song"), songName, true);
            break;
        case deleteId:
            if (songName.isEmpty())
                break;
            showSongAlert (tr ("Delete song"), trf ("Delete the song '%1'? The file goes to the Trash.", songName),
                           tr ("Delete"), tr ("Cancel"),
                           [songName] (TolvaneChordsEditor& w, int result) { w.onDeleteSongConfirmed (result, songName); });
            break;
        case revealId:
            // Creating the folder first gives the file manager something to open before any song
            // has been saved.
            folder.createDirectory();
            tolvane::revealFolder (folder);
            break;
        case openFileId:
            launchFileChooser (std::make_unique<juce::FileChooser> (tr ("Open a ZEVO song"), folder, "*.zevosong",
                                                                    nativeFileChoosers),
                               chooserFlags (false),
                               [] (TolvaneChordsEditor& w, const juce::File& f) { w.onOpenSongChosen (f); });
            break;
        case saveToFileId:
        {
            const auto suggested = folder.getChildFile (
                tolvane::legalSongName (songName.isNotEmpty() ? songName : tr ("My song")) + tolvane::kSongExtension);
            launchFileChooser (std::make_unique<juce::FileChooser> (tr ("Save the ZEVO song"), suggested, "*.zevosong",
                                                                    nativeFileChoosers),
                               chooserFlags (true),
                               [] (TolvaneChordsEditor& w, const juce::File& f) { w.onSaveSongChosen (f); });
            break;
        }
        case folderId:
            launchFileChooser (std::make_unique<juce::FileChooser> (tr ("Choose the folder for your songs"), folder,
                                                                    juce::String(), nativeFileChoosers),
                               juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                               [] (TolvaneChordsEditor&, const juce::File& f) { onSongFolderChosen (f); });
            break;
        default: break;
    }
}

void TolvaneChordsEditor::launchFileChooser (std::unique_ptr<juce::FileChooser> chooser, int flags,
                                             std::function<void (TolvaneChordsEditor&, const juce::File&)> onChosen)
{
    // Storing the new chooser closes the one that was open.
    fileChooser = std::move (chooser);
    juce::Component::SafePointer<TolvaneChordsEditor> window (this);
    fileChooser->launchAsync (flags, [window, onChosen] (const juce::FileChooser& c) {
        // A cancelled chooser answers with an empty File and onChosen is still called, so the
        // handlers have to refuse it themselves.
        const auto file = c.getResult();
        if (auto* w = window.getComponent())
            onChosen (*w, file);
    });
}

void TolvaneChordsEditor::newSong()
{
    // Puts the song's parameters, form and name back to their starting state and then records that
    // state as the clean one.
    auto& p = chordsProcessor;
    for (const auto* id : TolvaneChordsProcessor::songParamIds())
    {
        auto* param = p.apvts.getParameter (id);
        if (param == nullptr)
            continue;
        // Every new song draws its own variation from 1 to 999 (nextInt gives 0 to 998).
        // setValueNotifyingHost expects a value from 0 to 1, hence the conversion; getDefaultValue
        // is already in that range.
        if (juce::String (id) == "variation")
            param->setValueNotifyingHost (param->convertTo0to1 ((float) (juce::Random::getSystemRandom().nextInt (999) + 1)));
        else
            param->setValueNotifyingHost (param->getDefaultValue());
    }
    p.setForm ({});
    setSongNameProperty ({});
    p.keyResetRequest.store (true);
    p.formRestartRequest.store (true);
    {
        const juce::ScopedLock held (p.stateLock);
        // Taken after parameters, form and name have been reset, so the snapshot describes the new
        // song and not the one before it.
        p.cleanSnapshot = p.songSnapshot();
    }
    rebuildSongPickers();
}

void TolvaneChordsEditor::rebuildSongPickers()
{
    buildSongMenu (verseSongBox, false);
    buildSongMenu (chorusSongBox, true);
    songDisplayKey = -2;
}

void TolvaneChordsEditor::setSongNameProperty (const juce::String& name)
{
    // The name sits in the shared state tree, so it is written under the state lock; the nullptr
    // means that no undo step is recorded. An empty string stands for a song without a name.
    const juce::ScopedLock held (chordsProcessor.stateLock);
    chordsProcessor.apvts.state.setProperty ("songName", name, nullptr);
}

// Tries the remembered file first, then a file of that name in the songs folder, and returns an
// empty File when neither belongs to the song.
juce::File TolvaneChordsEditor::songFileNamed (const juce::String& songName) const
{
    if (songName.isEmpty())
        return {};
    const auto& p = chordsProcessor;
    // The remembered file counts only for the name it was stored with and only while it still
    // exists.
    if (p.songFileName == songName && p.songFile.existsAsFile())
        return p.songFile;
    // A song a project brought back: its file in the songs folder, if that file is it.
    const auto legal = tolvane::legalSongName (songName);
    if (legal.isEmpty())
        return {};
    const auto candidate = TolvaneChordsProcessor::songFolder().getChildFile (legal + tolvane::kSongExtension);
    // The file name alone is not enough. A "Rain.zevosong" that stores the name "Storm" is not the
    // file of the song "Rain"; one that stores no name goes by its file name. Without this test,
    // Delete could take another song's file.
    tolvane::SongRead read;
    if (candidate.existsAsFile() && tolvane::readSongFile (candidate, read)
        && (read.hasName ? read.name : tolvane::nameWithoutExtension (candidate)) == songName)
        return candidate;
    return {};
}

bool TolvaneChordsEditor::isCurrentSongFile (const juce::File& file) const
{
    const auto own = songFileNamed (chordsProcessor.getSongName());
    // The first test keeps a song without a file from matching an empty File. sameFileOnDisk
    // catches two differently written paths that lead to one file.
    return own != juce::File() && (own == file || tolvane::sameFileOnDisk (own, file));
}

void TolvaneChordsEditor::onDeleteSongConfirmed (int result, const juce::String& songName)
{
    if (result == 0)
        return;
    const auto folder = TolvaneChordsProcessor::songFolder();
    // Looked up when the answer arrives, since the file may have been moved or removed while the
    // question was open.
    const auto file = songFileNamed (songName);
    // Only a file directly in the songs folder may go. A song opened from elsewhere, or from a
    // subfolder, keeps its file and the user gets the message.
    if (! file.existsAsFile() || ! tolvane::isDirectlyInside (file, folder))
    {
        showSongAlert (tr ("Delete song"), trf ("The song '%1' has no file in the songs folder. Nothing was deleted.", songName),
                       tr ("OK"), {}, nullptr);
        return;
    }
    if (! tolvane::moveToTrash (file))
    {
        showSongAlert (tr ("Delete song"), trf ("The song could not be moved to the Trash: %1", file.getFullPathName()),
                       tr ("OK"), {}, nullptr);
        return;
    }
    // File and name are let go only after the move has worked, so a failure leaves both in place.
    // The parameters are not touched: the music stays loaded as a song without a name.
    if (chordsProcessor.songFile == file)
        chordsProcessor.songFile = juce::File();
    // Another song may have been loaded while the question was open; its name must stay.
    if (chordsProcessor.getSongName() == songName)
        setSongNameProperty ({});
}

void TolvaneChordsEditor::onOpenSongChosen (const juce::File& file)
{
    if (file.existsAsFile() && chordsProcessor.loadSong (file))
        rebuildSongPickers();
}

void TolvaneChordsEditor::onSaveSongChosen (const juce::File& chosen)
{
    if (chosen == juce::File())
        return;
    // "Rain" and "Rain.txt" both become "Rain.zevosong", which can be a file the chooser never
    // asked about.
    const auto file = chosen.hasFileExtension ("zevosong") ? chosen : chosen.withFileExtension ("zevosong");
    // Takes the window as an argument and holds the file by value, because it may run later, from
    // the answer to the replace question.
    const auto save = [file] (TolvaneChordsEditor& w) {
        if (! w.chordsProcessor.saveSongTo (file))
            w.showSongAlert (tr ("Save song"), trf ("The song could not be saved as %1", file.getFullPathName()), tr ("OK"),
                             {}, nullptr);
    };
    // The chooser asked about the file it gave; a changed extension may land on another.
    if (file != chosen && file.existsAsFile() && ! isCurrentSongFile (file))
        confirmReplace (tolvane::nameWithoutExtension (file), save);
    else
        save (*this);
}

void TolvaneChordsEditor::onSongFolderChosen (const juce::File& folder)
{
    // A cancelled chooser ends here and the setting stays as it was.
    if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
        return;
    // Only the setting changes. Songs in the previous folder are not moved, and the menu lists the
    // new folder the next time it is built.
    auto& settings = zevoSettings();
    settings.setValue ("songFolder", tolvane::songFolderSetting (folder, tolvane::defaultSongsFolder()));
    // Written out now instead of waiting for a later save of the settings.
    settings.saveIfNeeded();
}
