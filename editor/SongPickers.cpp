/*
 * Fills the verse and chorus song boxes and turns a choice into a parameter value or a Song Lab
 * load. Building clears the box, then adds the default entry, the made slots, the saved songs
 * (verse only) and a submenu per style group, the current Sound's group first. The handlers undo
 * the same numbering: an id below the lab base becomes the song number id - 1, and an id from the
 * base up is an index into the processor's saved songs. A saved song that can't be taken at once
 * is tried again on a timer, with its own copy of the song.
 */
#include "editor/PluginEditor.h"
#include "engine/library/SongLibrary.h"
#include "engine/library/SongNumbers.h"
#include "engine/library/StyleGroups.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "shell/I18n.h"

// The two song pickers' items and what a choice does. Item ids: 1 song 0, 2..763 the
// library, 764..767 the made slots, 20000 + k the saved Song Lab song k (verse only).
// Message thread; the made slots are read through the message side's view, under the
// state lock.

namespace
{
namespace id = tolvane::pid;
// Must stay above the highest made-slot id: onVerseSongChosen tells the two kinds apart by this
// one comparison.
constexpr int kLabIdBase = 20000;

// A group's name, and the note shown in brackets after it: the name of a Sound group is
// translated whole, the other names stand as they are and only their note is translated.
struct GroupTitle
{
    const char* name;
    const char* note;
};
// Indexed by group number, so the row order must match the group field of the library and saved
// songs. A missing row would still compile and leave a null name.
const GroupTitle groupTitles[tolvane::kNumGroups] = {
    { NEEDS_TRANS ("Lounge / Chill"), nullptr },
    { NEEDS_TRANS ("Jazz"), nullptr },
    { NEEDS_TRANS ("Soul"), nullptr },
    { NEEDS_TRANS ("Neo-soul"), nullptr },
    { NEEDS_TRANS ("Funk"), nullptr },
    { NEEDS_TRANS ("Disco"), nullptr },
    { NEEDS_TRANS ("Pop"), nullptr },
    { NEEDS_TRANS ("Rock"), nullptr },
    { NEEDS_TRANS ("Yacht Rock"), nullptr },
    { "Transitions", NEEDS_TRANS ("between sections") },
    { "Riff", NEEDS_TRANS ("any Sound") },
    { "Studio Pop 85", NEEDS_TRANS ("any Sound, best with Pop") },
    { "Sixties sophisticated", NEEDS_TRANS ("any Sound, best with Lounge / Jazz / Soul") },
    { "Brazil - bossa, samba, MPB, baiao", NEEDS_TRANS ("any Sound, best with Lounge / Jazz") },
    { "Modern Pop", NEEDS_TRANS ("any Sound, best with Pop") },
    { "K-pop", NEEDS_TRANS ("any Sound, best with Pop or Yacht Rock") },
    { NEEDS_TRANS ("Jazz-Funk"), nullptr },
};

const juce::String labelGap ("  ");

// The texts are UTF-8, while JUCE's plain const char* constructor expects ASCII, hence the
// explicit pointer type. Null gives an empty string.
juce::String label (const char* text) { return text != nullptr ? juce::String (juce::CharPointer_UTF8 (text)) : juce::String(); }

// The roman labels of the play order.
juce::String playOrderLabels (const tolvane::Progression& song)
{
    juce::StringArray out;
    const int steps = juce::jlimit (0, tolvane::kMaxSteps, song.stepCount);
    for (int s = 0; s < steps; ++s)
    {
        // A step holds an index into the song's chords. One outside the chord count is skipped,
        // not read: with 4 chords, steps 0, 3, 5, 1 show the labels of chords 0, 3 and 1.
        const int entry = song.steps[s];
        if (entry >= 0 && entry < tolvane::clampedChordCount (song))
            out.add (label (song.chords[entry].label));
    }
    return out.joinIntoString (labelGap);
}

// A saved song's verse chords in their own order.
juce::String verseLabels (const tolvane::LabSong& song)
{
    juce::StringArray out;
    const int length = juce::jlimit (0, tolvane::GenProg::kMaxChords, (int) song.verse.length);
    for (int i = 0; i < length; ++i)
        out.add (label (song.verse.chords[i].label));
    return out.joinIntoString (labelGap);
}

void addLabItem (juce::PopupMenu& menu, const tolvane::LabSong& song, int k)
{
    juce::PopupMenu::Item item ("+ " + juce::String (juce::CharPointer_UTF8 (song.name.c_str())));
    item.itemID = kLabIdBase + k;
    // JUCE draws this field at the right edge of the row, so it serves to show the chords beside
    // the name.
    item.shortcutKeyDescription = verseLabels (song);
    menu.addItem (item);
}

juce::String groupTitle (const GroupTitle& title)
{
    if (title.note == nullptr)
        return tr (title.name);
    return juce::String (title.name) + " (" + tr (title.note) + ")";
}
} // namespace

void TolvaneChordsEditor::rebuildSongMenus() { rebuildSongPickers(); }

void TolvaneChordsEditor::buildSongMenu (juce::ComboBox& box, bool chorus)
{
    // Silent: a notified clear would set the song to 0 through the box's handler.
    box.clear (juce::dontSendNotification);
    const auto first = chorus ? tr ("Auto") : tr ("Chords of the key");
    box.setTextWhenNothingSelected (first);
    // Rows go into the box's root menu directly because submenus are needed; the box still finds a
    // selected id inside them.
    auto* root = box.getRootMenu();
    {
        juce::PopupMenu::Item item (first);
        item.itemID = 1;
        item.shortcutKeyDescription = chorus ? tr ("the chorus that goes with the verse") : juce::String ("I ii iii IV V vi vii");
        root->addItem (item);
    }

    auto& p = chordsProcessor;
    {
        juce::PopupMenu made;
        // Held while names and chord labels are copied into strings, so nothing in the menu refers
        // to a slot after the lock is released.
        const juce::ScopedLock held (p.stateLock);
        for (int i = 0; i < tolvane::kNumMadeSlots; ++i)
        {
            const auto* song = p.madeView.slot[i];
            if (! tolvane::holdsSong (song))
                continue;
            juce::PopupMenu::Item item (label (song->name));
            // Counted from the slot, not from the rows added, so an empty slot before it doesn't
            // shift the id.
            item.itemID = tolvane::kFirstMadeSong + i + 1;
            item.shortcutKeyDescription = playOrderLabels (*song);
            made.addItem (item);
        }
        if (made.getNumItems() > 0)
            root->addSubMenu (tr ("Made in SONG LAB (in use)"), made);
    }

    const auto& saved = p.labSongs;
    // The chorus box gets no saved songs because its handler has no branch for them: id 20003
    // would be written as song number 20002.
    if (! chorus && ! saved.empty())
    {
        juce::PopupMenu mine;
        for (int k = 0; k < (int) saved.size(); ++k)
            addLabItem (mine, saved[(size_t) k], k);
        root->addSubMenu (tr ("My + songs"), mine);
    }

    const int current = tolvane::groupForSound ((int) rawParam (id::style));
    const auto addGroup = [&] (int g) {
        juce::PopupMenu group;
        const bool hasDefault = g <= 8 || g == 16;
        // The default table counts songs from 1, the library array from 0: song number 12 is row
        // 11, gets id 13, and the handler turns that back into 12.
        const int d = hasDefault ? tolvane::kDefaultProgression[g] - 1 : -1;
        const auto addRow = [&] (int j) {
            juce::PopupMenu::Item item (label (tolvane::kProgressions[j].name));
            item.itemID = j + 2;
            item.shortcutKeyDescription = playOrderLabels (tolvane::kProgressions[j]);
            group.addItem (item);
        };
        // The group's default song comes first, and the loop below leaves it out so that it isn't
        // listed twice.
        if (d >= 0 && d < tolvane::kNumSongs && tolvane::kProgressions[d].group == g)
            addRow (d);
        for (int j = 0; j < tolvane::kNumSongs; ++j)
            if (j != d && tolvane::kProgressions[j].group == g)
                addRow (j);
        // A saved song is listed here as well as in its own submenu, with the same id, so either
        // row makes the same choice.
        if (! chorus)
            for (int k = 0; k < (int) saved.size(); ++k)
                if (saved[(size_t) k].verse.prog.group == g)
                    addLabItem (group, saved[(size_t) k], k);
        auto title = groupTitle (groupTitles[g]);
        if (g == current)
            title += "  " + tr ("(this sound)");
        root->addSubMenu (title, group);
    };
    addGroup (current);
    for (int g = 0; g < tolvane::kNumGroups; ++g)
        if (g != current)
            addGroup (g);
}

void TolvaneChordsEditor::onVerseSongChosen()
{
    const int chosen = verseSongBox.getSelectedId();
    if (chosen < kLabIdBase)
    {
        // With nothing selected the id is 0; raising it to 1 first gives song 0 instead of -1.
        chordsProcessor.setPlainParameter (id::progression, (float) (juce::jmax (chosen, 1) - 1));
        return;
    }
    songDisplayKey = -2;
    const size_t k = (size_t) (chosen - kLabIdBase);
    // The id was made when the menu was built, so the index is checked against the list as it is
    // now.
    if (k < chordsProcessor.labSongs.size())
        useLabSong (chordsProcessor.labSongs[k], 0);
}

void TolvaneChordsEditor::onChorusSongChosen()
{
    chordsProcessor.setPlainParameter (id::chorusSong, (float) (juce::jmax (chorusSongBox.getSelectedId(), 1) - 1));
}

// Takes the song by value because a retry outlives the caller's reference. Counting from tries 0,
// the attempt with tries 20 is the last: 21 attempts, 30 ms apart, about 600 ms in all.
void TolvaneChordsEditor::useLabSong (tolvane::LabSong song, int tries)
{
    ++labSongAttempts;
    // A pair whose other slot the audio thread still plays frees up within a block or two.
    if (chordsProcessor.useLab (song) || tries > 19)
        return;
    // The editor may be closed during the wait; the pointer then reads null and the retry ends
    // there.
    juce::Component::SafePointer<TolvaneChordsEditor> window (this);
    juce::Timer::callAfterDelay (30, [window, song, tries] { retryUseLabSong (window, song, tries); });
}

void TolvaneChordsEditor::retryUseLabSong (juce::Component::SafePointer<TolvaneChordsEditor> window, tolvane::LabSong song,
                                           int tries)
{
    if (auto* w = window.getComponent())
        w->useLabSong (std::move (song), tries + 1);
}
