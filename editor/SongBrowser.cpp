/*
 * Fills two lists from the items of a combo box's menu and writes the clicked song back into that
 * box. The constructor copies the submenus into groups and their texts into items; after that both
 * lists draw and answer clicks from these copies and from selectedGroup. A click on the left goes
 * through chooseGroup, which swaps the ids shown on the right; a click on the right selects an id
 * in the box or calls onDelete, and closes the call-out. The id decides where a row's text comes
 * from: 1 is the fixed first entry, lower ids are looked up through songForId, and ids from
 * kLabIdBase up use the copied menu text.
 */
#include "editor/SongBrowser.h"
#include "platform/Reveal.h"
#include "platform/UserFolders.h"
#include "shell/I18n.h"

namespace
{
const juce::Colour background (0xff121214), listBackground (0xff17171a), outline (0x40ffffff), picked (0xff2e3a48),
    nameColour (0xffe8e4da), dim (0xff8a8f99), groupRow (0xff1e1e22), groupChosen (0xff3a3a40);
// The picker's menu has to number saved songs from this same base: the id minus the base is the
// index given to onDelete, so 20003 is index 3.
constexpr int kLabIdBase = 20000;

float smallTextHeight()
{
    const int language = zevo::i18n::current();
    return language == 4 || language == 6 ? 15.6f : 12.0f;
}

juce::String chordLine (const tolvane::Progression& song)
{
    // Steps that point at no labelled chord are dropped, not shown as gaps: steps 0, 1, -1, 0 with
    // the labels C and G read "C  G  C". The limit keeps a wrong count from running the loop past
    // kMaxSteps.
    juce::StringArray out;
    const int steps = juce::jlimit (0, tolvane::kMaxSteps, song.stepCount);
    for (int s = 0; s < steps; ++s)
    {
        const int entry = song.steps[s];
        if (entry >= 0 && entry < tolvane::clampedChordCount (song) && song.chords[entry].label != nullptr)
            out.add (juce::String (juce::CharPointer_UTF8 (song.chords[entry].label)));
    }
    return out.joinIntoString ("  ");
}

// A group row's text: the title before "(" and before " - ", a star on the current sound's.
juce::String groupText (const juce::String& name)
{
    // A name with neither mark stays whole. "Soul - slow (this sound)" is cut to "Soul - slow ",
    // then to "Soul", and gets the star below.
    auto text = name.upToFirstOccurrenceOf ("(", false, false).upToFirstOccurrenceOf (" - ", false, false).trim();
    // Looked up in the full name, because the cut has already removed the mark from text.
    if (name.contains (tr ("(this sound)")))
        text += "  *";
    return text;
}
} // namespace

SongBrowser::SongBrowser (juce::ComboBox& picker, bool chorus, std::function<const tolvane::Progression& (int)> songLookup)
    : box (picker), songForId (std::move (songLookup))
{
    // The owner is set before the model is attached, since the list may ask for its row count at
    // once and GroupModel answers 0 without an owner.
    groupModel.owner = this;
    groupList.setModel (&groupModel);

    // This group comes from no submenu. It has to stay first: painting id 1 takes its name from
    // group 0.
    groups.add ({ chorus ? tr ("Auto") : tr ("Chords of the key"), { 1 } });
    const auto made = tr ("Made in SONG LAB (in use)");
    for (juce::PopupMenu::MenuItemIterator top (*box.getRootMenu()); top.next();)
    {
        const auto& item = top.getItem();
        // A song placed directly in the top level of the menu gets no group and so no row here.
        // The "in use" submenu is recognised by its translated title.
        if (item.subMenu == nullptr || item.text == made)
            continue;
        Group group { item.text, {} };
        for (juce::PopupMenu::MenuItemIterator sub (*item.subMenu); sub.next();)
        {
            const auto& song = sub.getItem();
            // Separators and section headers come through the iterator with id 0 and would become
            // blank rows.
            if (song.itemID <= 0)
                continue;
            group.ids.add (song.itemID);
            // A song listed in several groups has one entry here, the last one read. The menu's
            // shortcut text serves as the chord text of saved songs.
            items[song.itemID] = { song.text, song.shortcutKeyDescription };
        }
        groups.add (group);
    }

    const auto labFile = tolvane::dataFolder().getChildFile ("Song Lab.xml");
    showInFinder.setButtonText (tr ("Show in the file manager"));
    showInFinder.setTooltip (trf ("Your + songs are kept in one file: %1 - back it up with your projects, or copy it to another computer.",
                                  labFile.getFullPathName()));
    showInFinder.onClick = [] {
        // The file manager opens the folder that holds the file.
        const auto folder = tolvane::dataFolder();
        folder.createDirectory();
        tolvane::revealFolder (folder);
    };
    // Added hidden; showStrip decides when it appears.
    addChildComponent (showInFinder);

    note.setText (tr ("Your songs from SONG LAB. Click the x on a song to delete it."), juce::dontSendNotification);
    note.setFont (juce::Font (smallTextHeight()));
    note.setColour (juce::Label::textColourId, dim);
    addChildComponent (note);

    groupList.setRowHeight (26);
    groupList.setColour (juce::ListBox::backgroundColourId, background);
    addAndMakeVisible (groupList);
    songs.setRowHeight (24);
    songs.setColour (juce::ListBox::backgroundColourId, listBackground);
    songs.setColour (juce::ListBox::outlineColourId, outline);
    songs.setOutlineThickness (1);
    addAndMakeVisible (songs);

    // The picked song's group; the last that holds it wins (a saved song's style group).
    const int pickedId = box.getSelectedId();
    // When no group holds the picked id, the first submenu's group is shown rather than the single
    // entry of group 0. A picked id of 1 is found in group 0 and leads back there.
    int choice = groups.size() >= 2 ? 1 : 0;
    for (int i = 0; i < groups.size(); ++i)
        if (groups.getReference (i).ids.contains (pickedId))
            choice = i;
    // Must be settled before setSize, whose layout asks labGroup whether the strip needs room.
    selectedGroup = juce::jlimit (0, groups.size() - 1, choice);

    setSize (720, 460);
    showStrip();
    resized();
    groupList.updateContent();
    songs.updateContent();
    songs.scrollToEnsureRowIsOnscreen (0);
    if (const auto* shown = shownGroup())
        if (const int row = shown->ids.indexOf (pickedId); row >= 0)
            songs.scrollToEnsureRowIsOnscreen (row);
}

SongBrowser::~SongBrowser()
{
    // Both lists let go of their models first, so neither can ask for rows while the members are
    // being destroyed.
    songs.setModel (nullptr);
    groupList.setModel (nullptr);
}

const SongBrowser::Group* SongBrowser::shownGroup() const
{
    // The pointer leads into groups and holds only until that array changes. Callers treat null as
    // an empty list.
    return selectedGroup >= 0 && selectedGroup < groups.size() ? &groups.getReference (selectedGroup) : nullptr;
}

bool SongBrowser::labGroup() const
{
    const auto* shown = shownGroup();
    // The test is on the translated title, so the key has to stay the one the menu uses for this
    // submenu; otherwise neither the strip nor its room appears.
    return shown != nullptr && shown->name == tr ("My + songs");
}

void SongBrowser::showStrip()
{
    // Sets visibility only. The room for the strip is made in resized, so a change of
    // selectedGroup needs both calls.
    showInFinder.setVisible (labGroup());
    note.setVisible (labGroup());
}

void SongBrowser::paint (juce::Graphics& g) { g.fillAll (background); }

void SongBrowser::resized()
{
    // At 720 x 460 this leaves 704 x 444. The groups take 180 and the gap 8, so the songs get 516
    // x 444, or 516 x 408 when the strip (30) and its gap (6) are shown.
    auto area = getLocalBounds().reduced (8);
    groupList.setBounds (area.removeFromLeft (juce::jmin (180, area.getWidth())));
    area.removeFromLeft (8);
    if (labGroup())
    {
        auto strip = area.removeFromBottom (30);
        showInFinder.setBounds (strip.removeFromRight (140).reduced (0, 2));
        note.setBounds (strip.withTrimmedRight (10));
        area.removeFromBottom (6);
    }
    songs.setBounds (area);
}

void SongBrowser::chooseGroup (int row)
{
    // The inner jmax keeps the range valid when there are no groups: 0 to 0 instead of 0 to -1.
    // With five groups, row 9 becomes 4.
    selectedGroup = juce::jlimit (0, juce::jmax (0, groups.size() - 1), row);
    showStrip();
    resized();
    groupList.updateContent();
    groupList.repaint();
    songs.updateContent();
    songs.repaint();
    songs.scrollToEnsureRowIsOnscreen (0);
}

juce::Rectangle<int> SongBrowser::crossHitBox (int rowWidth, int rowHeight)
{
    // Has to match the cross drawn in paintListBoxItem. For a row of 500 x 24 the box starts at
    // (466, -1) and is centred on (479, 12), like the cross, whose lines run between (474, 7) and
    // (484, 17).
    const int top = (rowHeight - 18) / 2;
    return { rowWidth - 34, top - 4, 26, 26 };
}

void SongBrowser::dismiss()
{
    // Outside a call-out box there is nothing to close and the call does nothing.
    if (auto* callOut = findParentComponentOfClass<juce::CallOutBox>())
        callOut->dismiss();
}

int SongBrowser::getNumRows()
{
    const auto* shown = shownGroup();
    return shown != nullptr ? shown->ids.size() : 0;
}

void SongBrowser::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool)
{
    const auto* shown = shownGroup();
    // A ListBox may ask to paint a row past the last one.
    if (shown == nullptr || row < 0 || row >= shown->ids.size())
        return;
    const int id = shown->ids[row];
    const bool isPicked = id == box.getSelectedId();
    if (isPicked)
        g.fillAll (picked);

    juce::String name, chords;
    if (id == 1)
    {
        name = groups.getReference (0).name;
        // The chorus flag of the constructor is not kept, so the name of group 0 tells the two
        // pickers apart.
        chords = name == tr ("Auto") ? tr ("the chorus that goes with the verse") : juce::String ("I ii iii IV V vi vii");
    }
    else if (id < kLabIdBase)
    {
        // Item ids are song numbers plus one: id 2 is song 1.
        const auto& song = songForId (id - 1);
        name = song.name != nullptr ? juce::String (juce::CharPointer_UTF8 (song.name)) : juce::String();
        chords = chordLine (song);
    }
    else if (const auto it = items.find (id); it != items.end())
    {
        // find adds nothing to the map, unlike operator[]; an id it does not know leaves the row
        // without text.
        name = it->second.first;
        chords = it->second.second;
    }

    g.setColour (nameColour);
    g.setFont (juce::Font (12.5f, isPicked ? juce::Font::bold : juce::Font::plain));
    g.drawText (name, juce::Rectangle<int> (10, 0, 210, height), juce::Justification::centredLeft, true);
    g.setColour (dim);
    g.setFont (juce::Font (smallTextHeight()));
    // In a row 500 wide the chords end at 490, or at 460 for a saved song, which keeps them clear
    // of the cross's hit box at 466.
    const int chordWidth = width - (id >= kLabIdBase ? 265 : 235);
    g.drawText (chords, juce::Rectangle<int> (225, 0, chordWidth, height), juce::Justification::centredLeft, true);

    // Without onDelete, as in the chorus browser, there is no cross and a click at that spot
    // selects the song.
    if (id >= kLabIdBase && onDelete)
    {
        const float top = (float) ((height - 18) / 2), left = (float) (width - 30);
        g.drawLine (left + 4, top + 4, left + 14, top + 14, 1.4f);
        g.drawLine (left + 14, top + 4, left + 4, top + 14, 1.4f);
    }
}

void SongBrowser::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    const auto* shown = shownGroup();
    if (shown == nullptr || row < 0 || row >= shown->ids.size())
        return;
    const int id = shown->ids[row];
    if (id >= kLabIdBase && onDelete
        && crossHitBox (songs.getVisibleRowWidth(), songs.getRowHeight()).contains (e.getPosition()))
    {
        // Text and callback are copied before dismiss, because the browser goes away with its
        // call-out and the callback must not depend on it.
        const auto text = items[id].first;
        auto callback = onDelete;
        dismiss();
        callback (id - kLabIdBase, text);
        return;
    }
    // Sent synchronously, so the picker's handler has run before the call-out is told to close.
    box.setSelectedId (id, juce::sendNotificationSync);
    dismiss();
}

int SongBrowser::GroupModel::getNumRows() { return owner != nullptr ? owner->groups.size() : 0; }

void SongBrowser::GroupModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool)
{
    if (owner == nullptr || row < 0 || row >= owner->groups.size())
        return;
    const auto r = juce::Rectangle<int> (1, 1, width - 2, height - 2).toFloat();
    // Compared with selectedGroup and not with the list's own selection, so the highlight also
    // follows a chooseGroup call that no click caused.
    const bool chosen = row == owner->selectedGroup;
    g.setColour (chosen ? groupChosen : groupRow);
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (outline);
    g.drawRoundedRectangle (r, 4.0f, 1.0f);
    g.setColour (nameColour);
    g.setFont (juce::Font (12.5f, chosen ? juce::Font::bold : juce::Font::plain));
    g.drawText (groupText (owner->groups.getReference (row).name), juce::Rectangle<int> (10, 0, width - 16, height),
                juce::Justification::centredLeft, true);
}

void SongBrowser::GroupModel::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    if (owner != nullptr)
        owner->chooseGroup (row);
}
