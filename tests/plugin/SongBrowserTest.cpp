// The song browser: its groups from the picker's menu, the group it opens on, its
// layout with and without the "My + songs" strip, rows painted into an image, the
// delete cross's hit box and what a delete resets. Under Xvfb: the call-out box's
// place and its dismissal, the alert's Return and Escape, a chooser flow, and
// pictures of the song menu and the browser to look at.
#include "tests/plugin/SongMenuSupport.h"

#include "editor/SongBrowser.h"
#include "engine/library/SongLibrary.h"
#include "engine/library/StyleGroups.h"
#include "processor/ParameterIds.h"
#include "platform/UserFolders.h"
#include "tests/support/XDisplay.h"

#include <iostream>

using namespace zevo::test;
namespace pid = tolvane::pid;

namespace
{
const std::string verseText = "1;g=3;m=0;n=7;t=Verse;c=0,1,-1,I|5,0,-1,IV|7,11,-1,V";
const std::string chorusText = "1;g=3;m=0;n=1007;t=Chorus;c=9,1,-1,vi|2,0,-1,ii|4,11,-1,iii";

struct BrowserRig : SongMenuRig
{
    BrowserRig()
    {
        p.labSongs.clear();
        tolvane::LabSong s;
        EXPECT_TRUE (tolvane::GenProg::fromText (verseText, s.verse));
        EXPECT_TRUE (tolvane::GenProg::fromText (chorusText, s.chorus));
        EXPECT_TRUE (p.saveLab (s, "Tune"));
        setPlain (p, pid::style, 3);
        w->rebuildSongPickers();
    }
    ~BrowserRig()
    {
        p.labSongs.clear();
        p.writeLab();
    }
    int groupNamed (SongBrowser& b, const juce::String& name)
    {
        for (int i = 0; i < b.groups.size(); ++i)
            if (b.groups.getReference (i).name == name)
                return i;
        return -1;
    }
};

juce::MouseEvent clickAt (juce::Component& c, int x, int y)
{
    const juce::Point<float> at ((float) x, (float) y);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c,
                             &c, juce::Time::getCurrentTime(), at, juce::Time::getCurrentTime(), 1, false);
}

template <typename Model>
juce::Image paintRow (Model& model, int row, int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    model.paintListBoxItem (row, g, width, height, false);
    return image;
}
} // namespace

TEST (SongBrowser, GroupsAndTheGroupItOpensOn)
{
    BrowserRig rig;
    auto chorus = rig.w->makeSongBrowser (rig.w->chorusSongBox, true);
    EXPECT_EQ (chorus->groups.getReference (0).name, "Auto");
    EXPECT_EQ (chorus->groups.size(), 18);
    EXPECT_FALSE ((bool) chorus->onDelete);
    EXPECT_EQ (chorus->selectedGroup, 1); // nothing picked: the first group after "Auto"

    // A library song picked: its group, its row in view.
    const int song = tolvane::kDefaultProgression[7] + 20; // somewhere down the Rock list
    rig.w->verseSongBox.setSelectedId (song + 1, juce::dontSendNotification);
    auto verse = rig.w->makeSongBrowser (rig.w->verseSongBox, false);
    EXPECT_EQ (verse->groups.getReference (0).name, "Chords of the key");
    EXPECT_EQ (verse->groups.size(), 19); // and "My + songs"
    const auto& shown = verse->groups.getReference (verse->selectedGroup);
    EXPECT_TRUE (shown.ids.contains (song + 1));
    EXPECT_EQ (tolvane::kProgressions[shown.ids[0] - 2].group, tolvane::kProgressions[song - 1].group);
    const int row = shown.ids.indexOf (song + 1);
    EXPECT_TRUE (verse->songs.getViewport()->getViewArea().intersects (juce::Rectangle<int> (0, row * 24, 10, 24)));

    // A saved song picked: its style group, not "My + songs".
    rig.w->verseSongBox.setSelectedId (20000, juce::dontSendNotification);
    verse = rig.w->makeSongBrowser (rig.w->verseSongBox, false);
    EXPECT_EQ (verse->groups.getReference (verse->selectedGroup).name, "Neo-soul  (this sound)");
    EXPECT_FALSE (verse->labGroup());

    // The strip shows with "My + songs" only, and the list reaches the bottom otherwise.
    EXPECT_EQ (verse->songs.getBounds(), juce::Rectangle<int> (196, 8, 516, 444));
    EXPECT_FALSE (verse->note.isVisible());
    verse->chooseGroup (rig.groupNamed (*verse, "My + songs"));
    EXPECT_TRUE (verse->labGroup());
    EXPECT_TRUE (verse->note.isVisible() && verse->showInFinder.isVisible());
    EXPECT_EQ (verse->groupList.getBounds(), juce::Rectangle<int> (8, 8, 180, 444));
    EXPECT_EQ (verse->songs.getBounds(), juce::Rectangle<int> (196, 8, 516, 408));
    EXPECT_EQ (verse->note.getBounds(), juce::Rectangle<int> (196, 422, 366, 30));
    EXPECT_EQ (verse->showInFinder.getBounds(), juce::Rectangle<int> (572, 424, 140, 26));
    verse->chooseGroup (99);
    EXPECT_EQ (verse->selectedGroup, verse->groups.size() - 1);
}

TEST (SongBrowser, RowsPaintedAndTheCrossesHitBox)
{
    BrowserRig rig;
    rig.w->verseSongBox.setSelectedId (20000, juce::dontSendNotification);
    auto b = rig.w->makeSongBrowser (rig.w->verseSongBox, false);
    const int width = b->songs.getVisibleRowWidth();
    const auto& group = b->groups.getReference (b->selectedGroup);
    const int labRow = group.ids.indexOf (20000), libraryRow = 0;
    ASSERT_GE (labRow, 0);

    const auto lab = paintRow (*b, labRow, width, 24);
    const auto library = paintRow (*b, libraryRow, width, 24);
    EXPECT_EQ (lab.getPixelAt (3, 2).getARGB(), 0xff2e3a48u); // the picked song, highlighted
    EXPECT_EQ (library.getPixelAt (3, 2).getAlpha(), 0);
    auto inked = [] (const juce::Image& img, juce::Rectangle<int> r) {
        int n = 0;
        for (int y = r.getY(); y < r.getBottom(); ++y)
            for (int x = r.getX(); x < r.getRight(); ++x)
                n += img.getPixelAt (x, y).getBrightness() > 0.4f;
        return n;
    };
    EXPECT_GT (inked (lab, { width - 26, 7, 11, 11 }), 8);      // the cross
    EXPECT_EQ (inked (library, { width - 26, 7, 11, 11 }), 0); // none on a library song
    EXPECT_GT (inked (library, { 10, 0, 200, 24 }), 20);       // its name
    // The chorus browser draws no crosses; a row out of range paints nothing.
    auto chorus = rig.w->makeSongBrowser (rig.w->chorusSongBox, true);
    EXPECT_EQ (inked (paintRow (*chorus, 9999, width, 24), { 0, 0, width, 24 }), 0);

    // The group rows: the chosen one lighter, the titles cut.
    const auto chosen = paintRow (b->groupModel, b->selectedGroup, 180, 26);
    const auto other = paintRow (b->groupModel, 0, 180, 26);
    EXPECT_EQ (chosen.getPixelAt (90, 3).getARGB(), 0xff3a3a40u);
    EXPECT_EQ (other.getPixelAt (90, 3).getARGB(), 0xff1e1e22u);

    // Just left of the cross picks the song; on it, deletes without picking.
    int deleted = -1;
    juce::String text;
    b->onDelete = [&] (int index, const juce::String& t) { deleted = index, text = t; };
    rig.w->verseSongBox.setSelectedId (2, juce::dontSendNotification);
    b->listBoxItemClicked (labRow, clickAt (*b, width - 35, 12));
    EXPECT_EQ (deleted, -1);
    EXPECT_EQ (rig.w->verseSongBox.getSelectedId(), 20000);
    rig.w->verseSongBox.setSelectedId (2, juce::dontSendNotification);
    b->listBoxItemClicked (labRow, clickAt (*b, width - 34, 12));
    EXPECT_EQ (deleted, 0);
    EXPECT_EQ (text, "+ Tune");
    EXPECT_EQ (rig.w->verseSongBox.getSelectedId(), 2);
    EXPECT_EQ (SongBrowser::crossHitBox (500, 24), juce::Rectangle<int> (466, -1, 26, 26));
}

TEST (SongBrowser, DeletingTheSavedSongOnTheKeysResetsTheVerseAndChorus)
{
    BrowserRig rig;
    ASSERT_TRUE (rig.p.useLab (rig.p.labSongs[0]));
    const int v = (int) plainValue (rig.p, pid::progression);
    ASSERT_GE (v, 763);

    rig.w->onDeleteLabSong (0, "+ Tune");
    EXPECT_EQ (rig.alertTitle(), "Delete song");
    EXPECT_EQ (rig.alertMessage(), "Delete '+ Tune' from your songs? It is gone from the song list in every project.");
    rig.answer (0);
    EXPECT_EQ (rig.p.labSongs.size(), 1u);

    rig.w->onDeleteLabSong (0, "+ Tune");
    rig.answer (1);
    EXPECT_TRUE (rig.p.labSongs.empty());
    EXPECT_EQ (plainValue (rig.p, pid::progression), (float) tolvane::kDefaultProgression[3]);
    EXPECT_EQ (plainValue (rig.p, pid::chorusSong), 0.0f);
    auto b = rig.w->makeSongBrowser (rig.w->verseSongBox, false);
    EXPECT_EQ (rig.groupNamed (*b, "My + songs"), -1);
    EXPECT_FALSE (tolvane::dataFolder().getChildFile ("Song Lab.xml").loadFileAsString().contains ("Tune"));

    // An index no longer there removes nothing and changes no song, but rebuilds.
    setPlain (rig.p, pid::progression, 12);
    rig.w->songDisplayKey = 3;
    rig.w->onDeleteLabSongConfirmed (1, 5);
    EXPECT_EQ (plainValue (rig.p, pid::progression), 12.0f);
    EXPECT_EQ (rig.w->songDisplayKey, -2);
}

TEST (SongBrowser, UnderXvfbTheCallOutTheAlertKeysAChooserAndPictures)
{
    BrowserRig rig;
    auto& w = *rig.w;
    w.setTopLeftPosition (20, 20);
    w.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    w.setVisible (true);
    pumpMessages (200);

    // The call-out points at the verse picker and goes on a click outside.
    w.onVerseBoxOpen();
    pumpMessages (200);
    auto* callOut = w.songCallOut.box.getComponent();
    ASSERT_NE (callOut, nullptr);
    EXPECT_EQ (callOut->getParentComponent(), &w);
    const auto picker = w.getLocalArea (&w.verseSongBox, w.verseSongBox.getLocalBounds());
    // Below the picker, its arrow (the box's top edge) reaching up to it, over the picker's middle.
    EXPECT_GT (callOut->getY(), picker.getCentreY());
    EXPECT_LE (callOut->getY(), picker.getBottom());
    EXPECT_TRUE (callOut->getX() < picker.getCentreX() && callOut->getRight() > picker.getCentreX());
    auto* browser = dynamic_cast<SongBrowser*> (callOut->getChildComponent (0));
    ASSERT_NE (browser, nullptr);
    const auto shot = browser->createComponentSnapshot (browser->getLocalBounds());
    std::cout << "[ picture  ] " << writePng (shot, "song-browser.png").getFullPathName() << std::endl;
    browser->chooseGroup (1); // "My + songs", with its note and button
    std::cout << "[ picture  ] " << writePng (browser->createComponentSnapshot (browser->getLocalBounds()), "song-browser-mine.png").getFullPathName() << std::endl;
    const auto whole = w.createComponentSnapshot (w.getLocalBounds());
    std::cout << "[ picture  ] " << writePng (whole, "song-browser-callout.png").getFullPathName() << std::endl;
    callOut->inputAttemptWhenModal(); // what a click outside does
    pumpMessages (200);
    EXPECT_EQ (w.songCallOut.box.getComponent(), nullptr);

    // A pick through the call-out selects and closes.
    w.onChorusBoxOpen();
    pumpMessages (100);
    auto* chorusBrowser = dynamic_cast<SongBrowser*> (w.songCallOut.box->getChildComponent (0));
    ASSERT_NE (chorusBrowser, nullptr);
    const int pickedId = chorusBrowser->groups.getReference (chorusBrowser->selectedGroup).ids[0];
    chorusBrowser->listBoxItemClicked (0, clickAt (*chorusBrowser, 20, 12));
    pumpMessages (200);
    EXPECT_EQ (w.songCallOut.box.getComponent(), nullptr);
    EXPECT_EQ (plainValue (rig.p, pid::chorusSong), (float) (pickedId - 1));

    // The song menu, shown and pictured.
    rig.w->saveSongAs ("Pictured");
    w.showSongMenu();
    pumpMessages (300);
    juce::Component* menuWindow = nullptr;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        if (auto* c = juce::Desktop::getInstance().getComponent (i); c != &w && c->isShowing() && c->getWidth() > 100)
            menuWindow = c;
    ASSERT_NE (menuWindow, nullptr);
    std::cout << "[ picture  ] " << writePng (menuWindow->createComponentSnapshot (menuWindow->getLocalBounds()), "song-menu.png").getFullPathName() << std::endl;
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages (100);

    // The prompt's Return saves, Escape cancels: the keys reach the focused field.
    rig.w->onSongMenuResult (2, "Pictured");
    pumpMessages (100);
    ASSERT_NE (w.nameDialog, nullptr);
    std::cout << "[ picture  ] " << writePng (w.nameDialog->createComponentSnapshot (w.nameDialog->getLocalBounds()), "song-name-prompt.png").getFullPathName() << std::endl;
    w.nameDialog->getTextEditor ("name")->setText ("By return", false);
    ASSERT_NE (w.nameDialog->getPeer(), nullptr);
    w.nameDialog->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages (100);
    EXPECT_EQ (w.nameDialog, nullptr);
    EXPECT_TRUE (rig.folder.getChildFile ("By return.zevosong").existsAsFile());
    rig.w->onSongMenuResult (2, "By return");
    pumpMessages (100);
    w.nameDialog->getTextEditor ("name")->setText ("By escape", false);
    w.nameDialog->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    pumpMessages (100);
    EXPECT_EQ (w.nameDialog, nullptr);
    EXPECT_FALSE (rig.folder.getChildFile ("By escape.zevosong").exists());

    // A confirmation answered by its keys: Escape keeps the file, Return deletes it.
    rig.w->onSongMenuResult (4, "By return");
    pumpMessages (100);
    ASSERT_NE (rig.alert(), nullptr);
    std::cout << "[ picture  ] " << writePng (rig.alert()->createComponentSnapshot (rig.alert()->getLocalBounds()), "song-delete-alert.png").getFullPathName() << std::endl;
    rig.alert()->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    pumpMessages (100);
    EXPECT_TRUE (rig.folder.getChildFile ("By return.zevosong").existsAsFile());
    rig.w->onSongMenuResult (4, "By return");
    pumpMessages (100);
    rig.alert()->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    pumpMessages (100);
    EXPECT_FALSE (rig.folder.getChildFile ("By return.zevosong").exists());

    // Open a song file through JUCE's own chooser: its dialog comes up, and its answer opens the song.
    rig.w->onSongMenuResult (6, "");
    pumpMessages (300);
    auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
    ASSERT_NE (dialog, nullptr);
    std::cout << "[ picture  ] " << writePng (dialog->createComponentSnapshot (dialog->getLocalBounds()), "song-open-chooser.png").getFullPathName() << std::endl;
    dialog->exitModalState (0); // cancelled: nothing happens
    pumpMessages (200);
    EXPECT_EQ (rig.p.getSongName(), "");
}
