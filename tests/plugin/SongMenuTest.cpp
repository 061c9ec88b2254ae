// The song menu as its model and its handler: the listed files in natural order, the
// enabled and ticked items, New song, Delete to the Trash (only the song's own file,
// only inside the songs folder, its failure reported), the choosers' callbacks and
// the songs folder setting.
#include "tests/plugin/SongMenuSupport.h"

#include "platform/Trash.h"
#include "platform/UserFolders.h"
#include "processor/ParameterIds.h"
#include "songs/SongNames.h"

using namespace zevo::test;
namespace pid = tolvane::pid;

namespace
{
struct Row
{
    int id;
    juce::String text;
    bool enabled, ticked, separator;
};

std::vector<Row> rows (const juce::PopupMenu& menu)
{
    std::vector<Row> out;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        out.push_back ({ item.itemID, item.text, item.isEnabled, item.isTicked, item.isSeparator });
    }
    return out;
}

juce::String shape (const std::vector<Row>& menu)
{
    juce::StringArray s;
    for (const auto& r : menu)
        s.add (r.separator ? juce::String ("--")
                           : juce::String (r.id) + ":" + r.text + (r.enabled ? "" : "(off)") + (r.ticked ? "(v)" : ""));
    return s.joinIntoString ("|");
}
} // namespace

TEST (SongMenu, ItemsOrderEnabledAndTicked)
{
    SongMenuRig rig;
    const juce::String tail = "1:New song|2:Save as...|3:Rename...|4:Delete...|--|6:Open a song file...|7:Save to a file...|--|"
                              "8:Songs folder: Songs  -  choose...|5:Show in the file manager";
    const juce::String untitledTail = tail.replace ("3:Rename...", "3:Rename...(off)").replace ("4:Delete...", "4:Delete...(off)");

    EXPECT_EQ (shape (rows (rig.w->songMenu (""))), "-1:No saved songs yet(off)|--|" + untitledTail);
    rig.folder.deleteRecursively(); // a missing folder lists the same
    EXPECT_EQ (shape (rows (rig.w->songMenu (""))), "-1:No saved songs yet(off)|--|" + untitledTail);
    rig.folder.createDirectory();

    for (const char* name : { "Song 10", "song 2", "Song 1" })
        rig.songFile (juce::String (name) + ".zevosong", name);
    rig.folder.getChildFile ("notes.txt").replaceWithText ("x");
    rig.folder.getChildFile ("Sub").createDirectory();
    rig.folder.getChildFile ("Sub/Deep.zevosong").replaceWithText ("x");

    struct Case { const char* songName; const char* expected; };
    const Case cases[] = {
        { "", "1000:Song 1|1001:song 2|1002:Song 10|--|" },
        { "song 2", "1000:Song 1|1001:song 2(v)|1002:Song 10|--|" },
        // Only an exact name ticks.
        { "Song 2", "1000:Song 1|1001:song 2|1002:Song 10|--|" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.songName);
        EXPECT_EQ (shape (rows (rig.w->songMenu (c.songName))),
                   juce::String (c.expected) + (juce::String (c.songName).isEmpty() ? untitledTail : tail));
    }
    ASSERT_EQ (rig.w->songFiles.size(), 3);
    EXPECT_EQ (rig.w->songFiles[2].getFileName(), "Song 10.zevosong");

    // Choosing an entry opens that file; a stale id opens nothing.
    rig.w->onSongMenuResult (1001, "");
    EXPECT_EQ (rig.p.getSongName(), "song 2");
    rig.w->onSongMenuResult (1003, "song 2");
    rig.w->onSongMenuResult (0, "song 2");
    EXPECT_EQ (rig.p.getSongName(), "song 2");
    EXPECT_EQ (rig.w->songDisplayKey, -2);
}

TEST (SongMenu, NewSongResetsTheSongButKeepsAVariation)
{
    SongMenuRig rig;
    setPlain (rig.p, pid::style, 6);
    setPlain (rig.p, pid::key, 5);
    setPlain (rig.p, pid::progression, 40);
    setPlain (rig.p, pid::cadenceLen, 3);
    rig.p.setForm ("A B");
    ASSERT_TRUE (rig.w->saveSongAs ("Old"));
    setPlain (rig.p, pid::key, 7);
    rig.p.keyResetRequest.store (false);
    rig.p.formRestartRequest.store (false);

    rig.w->onSongMenuResult (1, "Old");
    for (const auto* id : TolvaneChordsProcessor::songParamIds())
    {
        auto* param = rig.p.apvts.getParameter (id);
        if (juce::String (id) != pid::variation)
        {
            EXPECT_FLOAT_EQ (param->getValue(), param->getDefaultValue()) << id;
        }
    }
    const float variation = plainValue (rig.p, pid::variation);
    EXPECT_GE (variation, 1.0f);
    EXPECT_LE (variation, 999.0f);
    EXPECT_EQ (rig.p.getForm(), "");
    EXPECT_EQ (rig.p.getSongName(), "");
    EXPECT_TRUE (rig.p.keyResetRequest.load());
    EXPECT_TRUE (rig.p.formRestartRequest.load());
    EXPECT_EQ (rig.p.cleanSnapshot, rig.p.songSnapshot());
    EXPECT_TRUE (rig.folder.getChildFile ("Old.zevosong").existsAsFile());
}

TEST (SongMenu, DeleteMovesOnlyTheSongsOwnFileToTheTrash)
{
    SongMenuRig rig;
    const auto trashed = [] (const char* name) { return tolvane::trashFolder().getChildFile ("files").getChildFile (name); };

    // The song's own file goes to the Trash; the song plays on, untitled.
    setPlain (rig.p, pid::key, 4);
    ASSERT_TRUE (rig.w->saveSongAs ("Gone"));
    rig.w->onSongMenuResult (4, "Gone");
    EXPECT_EQ (rig.alertTitle(), "Delete song");
    EXPECT_EQ (rig.alertMessage(), "Delete the song 'Gone'? The file goes to the Trash.");
    rig.answer (0);
    EXPECT_TRUE (rig.folder.getChildFile ("Gone.zevosong").existsAsFile());
    rig.w->onSongMenuResult (4, "Gone");
    rig.answer (1);
    EXPECT_FALSE (rig.folder.getChildFile ("Gone.zevosong").exists());
    EXPECT_TRUE (trashed ("Gone.zevosong").existsAsFile());
    EXPECT_EQ (rig.p.getSongName(), "");
    EXPECT_EQ (plainValue (rig.p, pid::key), 4.0f);

    // A file whose stored name differs: Delete takes the file opened, not the one its name names.
    const auto opened = rig.songFile ("Opened.zevosong", "Other");
    const auto other = rig.songFile ("Other.zevosong", "Other");
    ASSERT_TRUE (rig.p.loadSong (opened));
    rig.w->onDeleteSongConfirmed (1, "Other");
    EXPECT_FALSE (opened.exists());
    EXPECT_TRUE (other.existsAsFile());

    // A song opened from another folder: its file stays, the songs folder's namesake too.
    auto elsewhere = rig.root.getChildFile ("Elsewhere/Mine.zevosong");
    elsewhere.getParentDirectory().createDirectory();
    { TolvaneChordsProcessor q; ASSERT_TRUE (q.saveSongTo (elsewhere)); }
    const auto namesake = rig.songFile ("Mine.zevosong", "Mine");
    ASSERT_TRUE (rig.p.loadSong (elsewhere));
    rig.w->onDeleteSongConfirmed (1, "Mine");
    EXPECT_TRUE (elsewhere.existsAsFile());
    EXPECT_TRUE (namesake.existsAsFile());
    EXPECT_EQ (rig.alertMessage(), "The song 'Mine' has no file in the songs folder. Nothing was deleted.");
    EXPECT_EQ (rig.p.getSongName(), "Mine");
    rig.answer (1);

    // A song a project brought back, saved earlier under its name: its file is found by name.
    const auto kept = rig.songFile ("Kept.zevosong", "Kept");
    rig.p.apvts.state.setProperty ("songName", "Kept", nullptr);
    rig.w->onDeleteSongConfirmed (1, "Kept");
    EXPECT_FALSE (kept.exists());
    EXPECT_EQ (rig.p.getSongName(), "");
}

TEST (SongMenu, AFailedMoveToTheTrashSaysSoAndKeepsTheSong)
{
    SongMenuRig rig;
    const auto trash = tolvane::trashFolder();
    const auto moved = trash.getSiblingFile ("Trash.kept");
    trash.moveFileTo (moved);
    trash.replaceWithText ("not a folder"); // no Trash can be made here
    ASSERT_TRUE (rig.w->saveSongAs ("Stays"));
    rig.w->onDeleteSongConfirmed (1, "Stays");
    EXPECT_TRUE (rig.folder.getChildFile ("Stays.zevosong").existsAsFile());
    EXPECT_EQ (rig.p.getSongName(), "Stays");
    EXPECT_EQ (rig.alertTitle(), "Delete song");
    EXPECT_TRUE (rig.alertMessage().startsWith ("The song could not be moved to the Trash: ")) << rig.alertMessage();
    rig.answer (1);
    trash.deleteFile();
    moved.moveFileTo (trash);
}

TEST (SongMenu, ChooserCallbacksAndTheSongsFolderSetting)
{
    SongMenuRig rig;
    // "tune.txt" is written as "tune.zevosong"; a song of another name there is not replaced unasked.
    rig.w->onSaveSongChosen (rig.folder.getChildFile ("tune.txt"));
    EXPECT_TRUE (rig.folder.getChildFile ("tune.zevosong").existsAsFile());
    EXPECT_FALSE (rig.folder.getChildFile ("tune.txt").exists());
    EXPECT_EQ (rig.p.getSongName(), "tune");
    rig.w->onSongMenuResult (1, "tune");
    const auto before = rig.folder.getChildFile ("tune.zevosong").loadFileAsString();
    setPlain (rig.p, pid::key, 9);
    rig.w->onSaveSongChosen (rig.folder.getChildFile ("tune.txt"));
    EXPECT_EQ (rig.alertTitle(), "Replace song");
    rig.answer (0);
    EXPECT_EQ (rig.folder.getChildFile ("tune.zevosong").loadFileAsString(), before);
    rig.w->onSaveSongChosen ({}); // cancelled
    EXPECT_EQ (rig.alert(), nullptr);

    // A failed save names the file.
    rig.folder.getChildFile ("Dir.zevosong").createDirectory();
    rig.w->onSaveSongChosen (rig.folder.getChildFile ("Dir.zevosong"));
    EXPECT_EQ (rig.alertMessage(), "The song could not be saved as " + rig.folder.getChildFile ("Dir.zevosong").getFullPathName());
    rig.answer (1);

    // Open: a song file opens and rebuilds the pickers; anything else changes nothing, silently.
    rig.w->songDisplayKey = 5;
    rig.w->onOpenSongChosen (rig.folder.getChildFile ("Dir.zevosong"));
    rig.w->onOpenSongChosen (rig.folder.getChildFile ("missing.zevosong"));
    EXPECT_EQ (rig.w->songDisplayKey, 5);
    rig.w->onOpenSongChosen (rig.folder.getChildFile ("tune.zevosong"));
    EXPECT_EQ (rig.p.getSongName(), "tune");
    EXPECT_EQ (rig.w->songDisplayKey, -2);

    // The folder: the default stored as "", any other as its path, compared as Linux does (case counts).
    const auto defaultFolder = tolvane::defaultSongsFolder();
    defaultFolder.createDirectory();
    const auto upper = defaultFolder.getSiblingFile (defaultFolder.getFileName().toUpperCase());
    upper.createDirectory();
    struct Case { juce::File chosen; juce::String stored; };
    const Case cases[] = {
        { rig.folder, rig.folder.getFullPathName() },
        { defaultFolder, "" },
        { upper, upper.getFullPathName() },
        { rig.root.getChildFile ("nowhere"), upper.getFullPathName() }, // not a folder: unchanged
        { juce::File(), upper.getFullPathName() },
    };
    for (const auto& c : cases)
    {
        TolvaneChordsEditor::onSongFolderChosen (c.chosen);
        EXPECT_EQ (zevoSettings().getValue ("songFolder"), c.stored) << c.chosen.getFullPathName();
    }
    upper.deleteRecursively();
}
