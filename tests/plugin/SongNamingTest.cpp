// The Save button, the name prompt and saving: the legal name (cut to fit a Linux file
// name), the replace confirmation whenever another file would be written over, rename
// (never removing the file just saved), and hostile names that must reach nothing
// but their own file inside the songs folder.
#include "tests/plugin/SongMenuSupport.h"

#include "processor/ParameterIds.h"
#include "songs/SongNames.h"

#include <unistd.h>

using namespace zevo::test;
namespace pid = tolvane::pid;

TEST (SongNaming, LegalNamesTable)
{
    const juce::String korean200 = juce::String::repeatedString (juce::String::fromUTF8 (u8"가"), 200);
    struct Case { juce::String typed, legal; };
    const Case cases[] = {
        { "  My song  ", "My song" },
        { "../x", "..x" },
        { "a/b", "ab" },
        { "say \"hi\"", "say hi" },
        { "$(touch x)", "$(touch x)" },
        { "line\nbreak\ttab", "linebreaktab" },
        { "///", "" },
        { "\n\n", "" },
        { korean200, juce::String::repeatedString (juce::String::fromUTF8 (u8"가"), 82) },
        { juce::String::repeatedString ("a", 300), juce::String::repeatedString ("a", 128) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed.toStdString());
        const auto legal = tolvane::legalSongName (c.typed);
        EXPECT_EQ (legal, c.legal);
        EXPECT_LE ((legal + tolvane::kSongExtension).getNumBytesAsUTF8(), 255u);
    }
}

TEST (SongNaming, HostileNamesReachOnlyTheirOwnFileInTheSongsFolder)
{
    SongMenuRig rig;
    const auto outside = rig.root.getChildFile ("outside.txt");
    outside.replaceWithText ("keep");
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const juce::String korean200 = juce::String::repeatedString (juce::String::fromUTF8 (u8"가"), 200);
    struct Case { juce::String typed, legal; };
    const Case cases[] = {
        { "../x", "..x" },
        { "a/b", "ab" },
        { "say \"hi\"", "say hi" },
        { "$(touch x)", "$(touch x)" },
        { "two\nlines", "twolines" },
        { korean200, tolvane::legalSongName (korean200) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed.toStdString());
        rig.w->onSongMenuResult (1, rig.p.getSongName()); // untitled
        rig.w->onSave();
        ASSERT_NE (rig.w->nameDialog, nullptr);
        EXPECT_EQ (rig.w->nameDialog->getName(), "Save song");
        rig.typeName (c.typed);
        EXPECT_EQ (rig.p.getSongName(), c.legal);
        EXPECT_TRUE (rig.folder.getChildFile (c.legal + ".zevosong").existsAsFile());
        EXPECT_EQ (rig.alert(), nullptr);

        // Rename and Delete of that song touch that file only.
        rig.w->onSongMenuResult (3, c.legal);
        rig.typeName ("b " + c.legal);
        EXPECT_FALSE (rig.folder.getChildFile (c.legal + ".zevosong").exists());
        rig.w->onDeleteSongConfirmed (1, rig.p.getSongName());
        EXPECT_EQ (rig.p.getSongName(), "");
    }
    // Nothing but the songs folder changed, and no command ran.
    EXPECT_EQ (rig.root.findChildFiles (juce::File::findFilesAndDirectories, false).size(), 2);
    EXPECT_EQ (outside.loadFileAsString(), "keep");
    EXPECT_FALSE (cwd.getChildFile ("x").exists());
    EXPECT_FALSE (rig.folder.getChildFile ("x").exists());
    EXPECT_TRUE (rig.folderNames().isEmpty()) << rig.folderNames().joinIntoString (", ");

    // A failed save says so: a songs folder that cannot be made.
    rig.root.getChildFile ("plain").replaceWithText ("a file");
    const auto unmakeable = rig.root.getChildFile ("plain/Songs");
    SongMenuRig::useFolder (unmakeable);
    rig.w->onSave();
    rig.typeName ("Fine");
    EXPECT_EQ (rig.alertTitle(), "Save song");
    EXPECT_EQ (rig.alertMessage(), "The song could not be saved in " + unmakeable.getFullPathName());
    EXPECT_EQ (rig.p.getSongName(), "");
    rig.answer (1);
}

TEST (SongNaming, PromptAnswersAndTheReplaceConfirmation)
{
    SongMenuRig rig;
    // A named song saves at once; an untitled one asks.
    ASSERT_TRUE (rig.w->saveSongAs ("First"));
    setPlain (rig.p, pid::key, 3);
    rig.w->onSave();
    EXPECT_EQ (rig.w->nameDialog, nullptr);
    EXPECT_EQ (rig.p.cleanSnapshot, rig.p.songSnapshot());

    // Cancel, an empty name and the unchanged name do nothing (also with changes unsaved).
    setPlain (rig.p, pid::key, 5);
    const auto before = rig.folder.getChildFile ("First.zevosong").loadFileAsString();
    rig.w->onSongMenuResult (2, "First");
    EXPECT_EQ (rig.w->nameDialog->getName(), "Save song as");
    EXPECT_EQ (rig.w->nameDialog->getTextEditorContents ("name"), "First");
    rig.typeName ("Second", 0);
    rig.w->onSongMenuResult (2, "First");
    rig.typeName ("  ");
    rig.w->onSongMenuResult (2, "First");
    rig.typeName (" First ");
    rig.w->onSongMenuResult (3, "First");
    rig.typeName ("First");
    EXPECT_EQ (rig.folderNames().joinIntoString (","), "First.zevosong");
    EXPECT_EQ (rig.folder.getChildFile ("First.zevosong").loadFileAsString(), before);
    EXPECT_EQ (rig.alert(), nullptr);

    // Save as onto another song's file asks first; Cancel keeps it, Replace writes it.
    const auto taken = rig.songFile ("Taken.zevosong", "Taken");
    const auto takenText = taken.loadFileAsString();
    rig.w->onSongMenuResult (2, "First");
    rig.typeName ("Taken");
    EXPECT_EQ (rig.alertTitle(), "Replace song");
    EXPECT_EQ (rig.alertMessage(), "There is already a song called 'Taken'. Replace it?");
    rig.answer (0);
    EXPECT_EQ (taken.loadFileAsString(), takenText);
    EXPECT_EQ (rig.p.getSongName(), "First");
    rig.w->onSongMenuResult (2, "First");
    rig.typeName ("Taken");
    rig.answer (1);
    EXPECT_NE (taken.loadFileAsString(), takenText);
    EXPECT_EQ (rig.p.getSongName(), "Taken");
    EXPECT_TRUE (rig.folder.getChildFile ("First.zevosong").existsAsFile());

    // Save on a song opened elsewhere asks before writing over the songs folder's namesake.
    auto elsewhere = rig.root.getChildFile ("Elsewhere/Taken.zevosong");
    elsewhere.getParentDirectory().createDirectory();
    ASSERT_TRUE (rig.p.saveSongTo (elsewhere));
    const auto ownText = taken.loadFileAsString();
    rig.w->onSave();
    EXPECT_EQ (rig.alertTitle(), "Replace song");
    rig.answer (0);
    EXPECT_EQ (taken.loadFileAsString(), ownText);
}

TEST (SongNaming, RenameSavesFirstAndNeverRemovesTheFileJustSaved)
{
    SongMenuRig rig;
    ASSERT_TRUE (rig.w->saveSongAs ("A"));
    rig.w->onSongMenuResult (3, "A");
    EXPECT_EQ (rig.w->nameDialog->getName(), "Rename song");
    rig.typeName ("B");
    EXPECT_EQ (rig.folderNames().joinIntoString (","), "B.zevosong");
    EXPECT_EQ (rig.p.getSongName(), "B");

    // A save that fails (a folder in the new file's place) keeps the old file and name.
    rig.folder.getChildFile ("C.zevosong").createDirectory();
    rig.w->onSongMenuResult (3, "B");
    rig.typeName ("C");
    EXPECT_EQ (rig.alertTitle(), "Save song");
    rig.answer (1);
    EXPECT_TRUE (rig.folder.getChildFile ("B.zevosong").existsAsFile());
    EXPECT_EQ (rig.p.getSongName(), "B");

    // One file under two names, as "Song" and "song" are where case does not count:
    // no confirmation, and the rename keeps the one file.
    const auto b = rig.folder.getChildFile ("B.zevosong");
    const auto d = rig.folder.getChildFile ("D.zevosong");
    ASSERT_EQ (::link (b.getFullPathName().toRawUTF8(), d.getFullPathName().toRawUTF8()), 0);
    rig.w->onSongMenuResult (3, "B");
    rig.typeName ("D");
    EXPECT_EQ (rig.alert(), nullptr);
    EXPECT_TRUE (b.existsAsFile());
    EXPECT_TRUE (d.existsAsFile());
    EXPECT_EQ (rig.p.getSongName(), "D");
}

TEST (SongNaming, AReplacedPromptsLateAnswerDoesNothing)
{
    SongMenuRig rig;
    rig.w->askSongName ("Save song", "", false);
    auto* first = rig.w->nameDialog.get();
    first->getTextEditor ("name")->setText ("Late", false);
    rig.w->askSongName ("Save song as", "", false); // the first prompt goes, answering 0 later
    SongMenuRig::pump();
    ASSERT_NE (rig.w->nameDialog, nullptr);
    EXPECT_EQ (rig.w->nameDialog->getName(), "Save song as");
    // A late 1 from a prompt the dialog no longer holds (the Song Lab prompt shares it).
    rig.w->nameDialog->getTextEditor ("name")->setText ("Mine", false);
    rig.w->onNameDialogResult (1, first, "", false);
    EXPECT_NE (rig.w->nameDialog, nullptr);
    EXPECT_TRUE (rig.folderNames().isEmpty());
    rig.typeName ("Mine");
    EXPECT_EQ (rig.folderNames().joinIntoString (","), "Mine.zevosong");
}

TEST (SongNaming, LateCallbacksAfterTheWindowIsGone)
{
    struct Case { const char* what; std::function<void (TolvaneChordsEditor&)> open; };
    const Case cases[] = {
        { "name prompt", [] (TolvaneChordsEditor& w) { w.askSongName ("Save song", "x", false); } },
        { "confirmation", [] (TolvaneChordsEditor& w) { w.onSongMenuResult (4, "x"); } },
        { "song menu", [] (TolvaneChordsEditor& w) { w.showSongMenu(); } },
        { "browser", [] (TolvaneChordsEditor& w) { w.showSongBrowser (w.verseSongBox, false); } },
        { "chooser", [] (TolvaneChordsEditor& w) { w.onSongMenuResult (6, ""); } },
        { "retry", [] (TolvaneChordsEditor& w) { w.useLabSong ({}, 0); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        if (const char* only = std::getenv ("ZEVO_ONLY"); only != nullptr && juce::String (only) != c.what)
            continue;
        SongMenuRig rig;
        rig.w->setVisible (true);
        rig.w->addToDesktop (0);
        c.open (*rig.w);
        SongMenuRig::pump();
        rig.w.reset();
        SongMenuRig::closeModals();
        pumpMessages (200);
        EXPECT_TRUE (rig.folderNames().isEmpty());
    }
}
