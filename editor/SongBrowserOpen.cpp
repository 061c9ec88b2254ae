/*
 * Connects the song pickers with their pop-up browser and with the list of saved songs. The ways
 * in all end in showSongBrowser, which closes the browser still open, builds a new one around
 * songForId and hands it to a call-out box. Deleting runs the other way: the browser's onDelete
 * leads to a question, and a yes leads to onDeleteLabSongConfirmed, which changes labSongs and the
 * file, moves the parameters off the removed song and rebuilds the pickers.
 */
#include "editor/PluginEditor.h"
#include "editor/SongBrowser.h"
#include "engine/library/SongLibrary.h"
#include "engine/library/SongNumbers.h"
#include "engine/library/StyleGroups.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "shell/I18n.h"

// Opening the song browser for a picker, the song lookup it paints with, and the
// removal of a saved Song Lab song from its delete cross. Message thread.

namespace
{
namespace id = tolvane::pid;
} // namespace

const tolvane::Progression& TolvaneChordsEditor::songForId (int n) const
{
    if (n >= tolvane::kFirstMadeSong && n <= tolvane::kLastSongNumber)
    {
        // madeParts stay put; a caller that reads a made record holds the state lock.
        const auto* made = chordsProcessor.madeView.slot[n - tolvane::kFirstMadeSong];
        if (tolvane::holdsSong (made))
            return *made;
    }
    // Also reached by a made number whose slot holds no song. Song n is entry n - 1; 0 and below
    // give song 1, and a number too large gives the last song.
    return tolvane::kProgressions[juce::jlimit (1, tolvane::kNumSongs, n) - 1];
}

std::unique_ptr<SongBrowser> TolvaneChordsEditor::makeSongBrowser (SongBox& box, bool chorus)
{
    auto browser = std::make_unique<SongBrowser> (box, chorus, [this] (int n) -> const tolvane::Progression& {
        return songForId (n);
    });
    if (! chorus)
    {
        // The call-out box is not owned by the editor, so the callback holds the window weakly and
        // does nothing once it is gone.
        juce::Component::SafePointer<TolvaneChordsEditor> window (this);
        browser->onDelete = [window] (int index, const juce::String& text) {
            if (auto* w = window.getComponent())
                w->onDeleteLabSong (index, text);
        };
    }
    return browser;
}

void TolvaneChordsEditor::showSongBrowser (SongBox& box, bool chorus)
{
    // One browser at a time: a second opening closes the first.
    songCallOut.close();
    auto browser = makeSongBrowser (box, chorus);
    // In the editor's coordinates, because the call-out becomes a child of this component.
    const auto area = getLocalArea (&box, box.getLocalBounds());
    songCallOut.box = &juce::CallOutBox::launchAsynchronously (std::move (browser), area, this);
}

void TolvaneChordsEditor::CallOutCloser::close()
{
    if (auto* callOut = box.getComponent())
    {
        // Ending the modal state deletes the call-out later, from the message loop. Hiding and
        // detaching it now keeps the old browser from staying on screen beside a new one.
        callOut->setVisible (false);
        if (auto* parent = callOut->getParentComponent())
            parent->removeChildComponent (callOut);
        callOut->exitModalState (0);
    }
    box = nullptr;
}

void TolvaneChordsEditor::onVerseBoxOpen() { showSongBrowser (verseSongBox, false); }
void TolvaneChordsEditor::onChorusBoxOpen() { showSongBrowser (chorusSongBox, true); }
void TolvaneChordsEditor::onLibraryLink() { showSongBrowser (verseSongBox, false); }

void TolvaneChordsEditor::onSongLabBrowse()
{
    // The tab changes first, since showSongBrowser measures the picker's place when it opens.
    currentTab = 0;
    applyTab();
    showSongBrowser (verseSongBox, false);
}

void TolvaneChordsEditor::onDeleteLabSong (int index, const juce::String& text)
{
    showSongAlert (tr ("Delete song"),
                   trf ("Delete '%1' from your songs? It is gone from the song list in every project.", text), tr ("Delete"),
                   tr ("Cancel"), [index] (TolvaneChordsEditor& w, int result) { w.onDeleteLabSongConfirmed (result, index); });
}

void TolvaneChordsEditor::onDeleteLabSongConfirmed (int result, int index)
{
    if (result == 0)
        return;
    auto& p = chordsProcessor;
    juce::String label;
    if (index >= 0 && index < (int) p.labSongs.size())
    {
        // A copy, because erase destroys the element and a failed write has to put it back.
        const auto removed = p.labSongs[(size_t) index];
        label = "+ " + juce::String (juce::CharPointer_UTF8 (removed.name.c_str()));
        p.labSongs.erase (p.labSongs.begin() + index);
        if (! p.writeLab())
        {
            // The file kept the song: so does the list, and the window says so.
            p.labSongs.insert (p.labSongs.begin() + juce::jmin (index, (int) p.labSongs.size()), removed);
            // An empty label turns off both parameter resets below, as the song still exists.
            label = {};
            showSongAlert (tr ("Delete song"), tr ("The song could not be removed from your songs: the Song Lab file could not be written."),
                           tr ("OK"), {}, nullptr);
        }
    }

    const int v = (int) rawParam (id::progression);
    const int c = (int) rawParam (id::chorusSong);
    const auto nameOf = [this, &p] (int n) {
        // songForId may return a made record, so the lock is held until its name has been copied
        // into the string.
        const juce::ScopedLock held (p.stateLock);
        const auto* name = songForId (n).name;
        return name != nullptr ? juce::String (juce::CharPointer_UTF8 (name)) : juce::String();
    };
    // The record is matched by name: a saved song "Rain" is "+ Rain" as a verse and "+ Rain
    // chorus" as a chorus. Number 0 is ruled out first, because songForId would answer song 1 for
    // it.
    if (label.isNotEmpty() && v > 0 && nameOf (v) == label)
    {
        const int style = (int) rawParam (id::style);
        // The verse falls back to the default of the current style: style 3 reads entry 3, style 9
        // reads entry 16, and a style above 16 reads 16 too.
        p.setPlainParameter (id::progression, (float) tolvane::kDefaultProgression[style == 9 ? 16 : juce::jlimit (0, 16, style)]);
    }
    if (label.isNotEmpty() && c > 0 && nameOf (c) == label + " chorus")
        p.setPlainParameter (id::chorusSong, 0.0f);
    rebuildSongPickers();
}
