#pragma once

#include "engine/base/Progression.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <map>

// The song browser: the groups of a song picker's menu on the left, the chosen
// group's songs with their chords on the right; a click on a song selects it in the
// picker (whose handler sets the song). In the verse picker every saved Song Lab
// song carries a delete cross. Built from the picker's items at each opening and
// shown in a call-out box, which deletes it. Message thread only.
class SongBrowser : public juce::Component, private juce::ListBoxModel
{
public:
    struct Group
    {
        juce::String name;
        juce::Array<int> ids;
    };

    struct GroupModel : juce::ListBoxModel
    {
        int getNumRows() override;
        void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
        void listBoxItemClicked (int row, const juce::MouseEvent&) override;
        SongBrowser* owner = nullptr;
    };

    SongBrowser (juce::ComboBox& picker, bool chorus, std::function<const tolvane::Progression& (int)> songLookup);
    ~SongBrowser() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // The shown group is "My + songs".
    bool labGroup() const;
    // Another group in the right pane (a click on the left pane).
    void chooseGroup (int row);
    // The delete cross's hit box of a song row, in row coordinates, for a row of the width given.
    static juce::Rectangle<int> crossHitBox (int rowWidth, int rowHeight);

    std::function<void (int, const juce::String&)> onDelete;
    juce::ComboBox& box;
    std::function<const tolvane::Progression& (int)> songForId;
    juce::Array<Group> groups;
    std::map<int, std::pair<juce::String, juce::String>> items;
    int selectedGroup = 0;
    juce::ListBox songs { "songs", this };
    juce::TextButton showInFinder;
    juce::Label note;
    GroupModel groupModel;
    juce::ListBox groupList { "groups", nullptr };

    // ListBoxModel of the song list (public for the tests that paint and click rows).
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

private:
    const Group* shownGroup() const;
    void showStrip();
    void dismiss();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SongBrowser)
};
