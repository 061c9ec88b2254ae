/*
 * Drives a real processor through saving and opening songs in a temporary folder, then reads back
 * its parameters, form, name, made parts and snapshots. A successful save or open sets the clean
 * snapshot, and comparing it with a fresh songSnapshot() tells whether the song counts as
 * modified. Most tests prepare a state, write a file by hand or through saveSongTo, load it, and
 * check both what changed and what had to stay. Where a timer tick could still alter the result,
 * messages are pumped before the last comparison.
 */
#include "tests/plugin/ProcessorFixture.h"
#include "tests/support/FileOracles.h"
#include "tests/support/TestEnvironment.h"

#include "engine/library/SongLibrary.h"
#include "engine/library/StyleGroups.h"
#include "processor/ParameterIds.h"
#include "shell/Settings.h"
#include "songs/SongFile.h"

#include <filesystem>

// Song files on the processor: saving and opening, the clean snapshot, the made
// parts on the verse and chorus, the songs folder and what a damaged file does.
using namespace zevo::test;
namespace pid = tolvane::pid;

namespace
{
// Both texts are spelled exactly as toText() gives them back, because the tests compare a slot's
// text with them character by character.
const std::string verseText = "1;g=3;m=0;n=7;t=Verse;c=0,1,-1,X|5,0,-1,Y|7,11,-1,Z";
const std::string chorusText = "1;g=3;m=0;n=1007;t=Chorus;c=9,1,-1,X|2,0,-1,Y|4,11,-1,Z";

// EXPECT is used since an ASSERT returns without a value and so cannot stand in a function that
// returns one; a text that fails to parse marks the test failed but still yields a part.
tolvane::GenProg part (const std::string& text)
{
    tolvane::GenProg p;
    EXPECT_TRUE (tolvane::GenProg::fromText (text, p));
    return p;
}

struct SongRig
{
    TolvaneChordsProcessor p;
    // createTempFile only picks an unused name, so the constructor has to make the folder. The
    // destructor removes it with all its files while the processor is still alive.
    juce::File dir = juce::File::createTempFile ("songs");
    SongRig() { dir.createDirectory(); }
    ~SongRig() { dir.deleteRecursively(); }

    juce::File write (const juce::String& name, const juce::String& text) { return bytes (name, text.toStdString()); }
    // The bytes as they stand, malformed UTF-8 included.
    juce::File bytes (const juce::String& name, const std::string& raw)
    {
        auto f = dir.getChildFile (name);
        f.replaceWithData (raw.data(), raw.size());
        return f;
    }
    // A file of the given body under a "ZEVOSong" root.
    juce::File song (const juce::String& body, const juce::String& rootAttributes = " version=\"1\" name=\"Opened\"")
    {
        // The file name is fixed, so a second call on the same rig replaces the first song: load
        // one before writing the next. The body goes in unescaped and must already be valid XML
        // where the test expects it to open.
        return write ("s.zevosong", "<ZEVOSong" + rootAttributes + ">" + body + "</ZEVOSong>");
    }
    float value (const char* id) { return plainValue (p, id); }
    // Slots count from 0 and belong to the parameter values 763 to 766, so slot 1 is value 764.
    // The lock is held while the part is turned into text; an empty slot gives an empty string.
    juce::String made (int slot)
    {
        const juce::ScopedLock held (p.stateLock);
        return juce::String (p.madeParts[slot].toText());
    }
};

// Makes two snapshots comparable when a part has changed slots: "763.0" and "764.0" both become
// "76x", while any other difference stays visible.
juce::String withoutSlotNumbers (juce::String s)
{
    for (const char* n : { "763.0", "764.0", "765.0", "766.0" })
        s = s.replace (n, "76x");
    return s;
}
} // namespace

TEST (SongFiles, SongParamIdsInTheirOrder)
{
    const auto& ids = TolvaneChordsProcessor::songParamIds();
    const std::vector<std::string> expected { "style", "key", "mode", "progression", "chorusSong", "bridgeWay",
                                              "bridgeVariant", "preVariant", "cadenceLen", "cadenceEnding",
                                              "cadenceTarget", "liveGrace", "variation", "register", "bassMode",
                                              "open", "soloColour" };
    // The sizes must match before the loop, or indexing ids by the expected length could read past
    // its end.
    ASSERT_EQ (ids.size(), expected.size());
    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ (ids[i], expected[i]);
}

TEST (SongFiles, LibrarySongsSaveAndOpenToTheSameSnapshot)
{
    SongRig rig;
    setPlain (rig.p, pid::variation, 331.0f);
    setPlain (rig.p, pid::key, 4.0f);
    rig.p.setForm ("i:4 a:8 p:4");
    const auto file = rig.dir.getChildFile ("My song.zevosong");
    ASSERT_TRUE (rig.p.saveSongTo (file));
    EXPECT_EQ (rig.p.getSongName(), "My song");
    const auto saved = rig.p.cleanSnapshot;
    EXPECT_EQ (saved, rig.p.songSnapshot());
    EXPECT_FALSE (saved.contains ("MADE"));
    // The name stays out of the snapshot, so two songs with equal contents compare equal whatever
    // their files are called.
    EXPECT_FALSE (saved.contains ("name="));
    EXPECT_EQ (xmllintErrors (file), "");

    // The layout, pinned: declaration, CR LF, two spaces, 331.0, the form's own text.
    const auto golden = juce::File (ZEVO_GOLDEN_DIR).getChildFile ("my_song.zevosong");
    // With this variable set the fresh output becomes the golden file, and the comparison below
    // then passes by itself. Only a run without it checks the layout.
    if (std::getenv ("ZEVO_RECORD_GOLDEN") != nullptr)
        file.copyFileTo (golden);
    EXPECT_EQ (file.loadFileAsString(), golden.loadFileAsString());

    // A second processor starts from its defaults, so whatever matches below must have come out of
    // the file.
    TolvaneChordsProcessor other;
    ASSERT_TRUE (other.loadSong (file));
    EXPECT_EQ (other.cleanSnapshot, saved);
    EXPECT_EQ (other.songSnapshot(), saved);
    EXPECT_EQ (other.getSongName(), "My song");
    EXPECT_EQ (plainValue (other, pid::variation), 331.0f);
    EXPECT_EQ (other.getForm(), rig.p.getForm());
    EXPECT_FALSE (other.getForm().isEmpty());
    EXPECT_TRUE (other.keyResetRequest.load());
    EXPECT_TRUE (other.formRestartRequest.load());
    // No modified mark once the ticks have run (an opened song is not followed).
    pumpMessages (150);
    EXPECT_EQ (other.songSnapshot(), other.cleanSnapshot);
}

TEST (SongFiles, TheSameBytesInACommaDecimalLocale)
{
    SongRig rig;
    setPlain (rig.p, pid::variation, 331.0f);
    rig.p.setForm ("i:4 a:8 p:4");
    // The name is taken from the file and written into it, so both files need the same name and
    // therefore separate folders. The folder "b" does not exist yet; saving has to create it.
    const auto a = rig.dir.getChildFile ("My song.zevosong"), b = rig.dir.getChildFile ("b/My song.zevosong");
    ASSERT_TRUE (rig.p.saveSongTo (a));
    // The locale changes only after the first save. A number written through it would come out as
    // "331,0" in the second file and break the comparison.
    CommaLocale comma;
    ASSERT_TRUE (comma.active()) << "no comma-decimal locale could be made (package locales)";
    ASSERT_TRUE (rig.p.saveSongTo (b));
    EXPECT_EQ (a.loadFileAsString(), b.loadFileAsString());
}

TEST (SongFiles, MadePartsMoveToTheOtherSlotOfTheirPair)
{
    SongRig rig;
    rig.p.setMadeSlot (0, part (verseText));
    rig.p.setMadeSlot (2, part (chorusText));
    // A made part is chosen by 763 plus its slot: slot 0 is 763 for the verse, slot 2 is 765 for
    // the chorus. Saving writes a MADE element for each of the two.
    setPlain (rig.p, pid::progression, 763.0f);
    setPlain (rig.p, pid::chorusSong, 765.0f);
    const auto file = rig.dir.getChildFile ("Made.zevosong");
    ASSERT_TRUE (rig.p.saveSongTo (file));
    const auto saved = rig.p.cleanSnapshot;
    EXPECT_TRUE (saved.contains ("for=\"progression\""));
    EXPECT_TRUE (saved.contains ("for=\"chorusSong\""));
    EXPECT_EQ (xmllintErrors (file), "");

    // The same processor opens it (the audio thread plays nothing): each part goes
    // to the other slot of its pair, the snapshots differ only there.
    const int versionBefore = rig.p.songsVersion.load();
    ASSERT_TRUE (rig.p.loadSong (file));
    EXPECT_EQ (rig.value (pid::progression), 764.0f);
    EXPECT_EQ (rig.value (pid::chorusSong), 766.0f);
    EXPECT_EQ (rig.made (1), juce::String (verseText));
    EXPECT_EQ (rig.made (3), juce::String (chorusText));
    EXPECT_NE (rig.p.cleanSnapshot, saved);
    // With the slot numbers masked the snapshots must be equal, which shows that the move from 763
    // to 764 and from 765 to 766 is the whole difference.
    EXPECT_EQ (withoutSlotNumbers (rig.p.cleanSnapshot), withoutSlotNumbers (saved));
    EXPECT_EQ (rig.p.cleanSnapshot, rig.p.songSnapshot());
    EXPECT_GT (rig.p.songsVersion.load(), versionBefore);
    // The saved state carries the slots.
    EXPECT_EQ (rig.p.apvts.state.getProperty ("made2").toString(), juce::String (verseText));
}

TEST (SongFiles, TheSlotRuleAndTheFamilyRemembered)
{
    const auto body = "<PARAM id=\"progression\" value=\"763.0\"/><MADE for=\"progression\" text=\"" + verseText + "\"/>";
    {
        SongRig rig;
        ASSERT_TRUE (rig.p.loadSong (rig.song (body)));
        // Nothing plays and both slots are empty, and still the part goes to 764 rather than to
        // the 763 named in the file.
        EXPECT_EQ (rig.value (pid::progression), 764.0f);
        EXPECT_EQ (rig.made (1), juce::String (verseText));
    }
    {
        // 764 playing, 763 the file's value: refused, the value stays, the family is remembered.
        SongRig rig;
        // Stands in for the audio thread playing slot 1. The part would have to go there, and a
        // slot being played must not be overwritten.
        rig.p.songPlaying.store (764);
        const auto rememberedBefore = rig.p.progGen.remembered.size();
        ASSERT_TRUE (rig.p.loadSong (rig.song (body)));
        EXPECT_EQ (rig.value (pid::progression), 763.0f);
        EXPECT_EQ (rig.made (0), "");
        EXPECT_EQ (rig.made (1), "");
        // The part found no slot, but its family is still added, so the list grows by exactly one.
        EXPECT_EQ (rig.p.progGen.remembered.size(), rememberedBefore + 1);
        EXPECT_FALSE (rig.p.cleanSnapshot.contains ("MADE"));
    }
    {
        // A MADE that does not parse is skipped: the PARAM's value stands.
        SongRig rig;
        ASSERT_TRUE (rig.p.loadSong (rig.song ("<PARAM id=\"progression\" value=\"763.0\"/><MADE for=\"progression\" text=\"junk\"/>")));
        EXPECT_EQ (rig.value (pid::progression), 763.0f);
        EXPECT_EQ (rig.made (0), "");
    }
}

TEST (SongFiles, WhatAFileHoldsTable)
{
    struct Case
    {
        const char* what;
        const char* body;
        const char* id;
        // The value after opening, starting from a variation of 500. Numbers beyond the range are
        // clamped to 1 or 999, and progression 900 to 766, while nan and infinities leave 500
        // alone. Element names match in any letter case, as the "param" of the repeat row shows,
        // but ids must match exactly.
        float expected;
    } cases[] = {
        { "variation without a value", "<PARAM id=\"variation\"/>", pid::variation, 1.0f },
        { "progression 900", "<PARAM id=\"progression\" value=\"900\"/>", pid::progression, 766.0f },
        { "nan keeps the value", "<PARAM id=\"variation\" value=\"nan\"/>", pid::variation, 500.0f },
        { "inf keeps the value", "<PARAM id=\"variation\" value=\"inf\"/>", pid::variation, 500.0f },
        { "-inf keeps the value", "<PARAM id=\"variation\" value=\"-inf\"/>", pid::variation, 500.0f },
        { "1e308 clamped", "<PARAM id=\"variation\" value=\"1e308\"/>", pid::variation, 999.0f },
        { "-1e308 clamped", "<PARAM id=\"variation\" value=\"-1e308\"/>", pid::variation, 1.0f },
        { "331.0junk", "<PARAM id=\"variation\" value=\"331.0junk\"/>", pid::variation, 331.0f },
        { "a repeat: the last wins", "<PARAM id=\"variation\" value=\"3\"/><param id=\"variation\" value=\"4\"/>", pid::variation, 4.0f },
        { "bypass ignored", "<PARAM id=\"bypass\" value=\"1\"/>", pid::bypass, 0.0f },
        { "an id in another case ignored", "<PARAM id=\"VARIATION\" value=\"7\"/>", pid::variation, 500.0f },
        { "no such parameter", "<PARAM id=\"nothing\" value=\"7\"/>", pid::variation, 500.0f },
    };
    for (const auto& c : cases)
    {
        SongRig rig;
        // 500 is neither end of the range, so a row that keeps the value cannot be confused with
        // one that was clamped.
        setPlain (rig.p, pid::variation, 500.0f);
        ASSERT_TRUE (rig.p.loadSong (rig.song (c.body))) << c.what;
        EXPECT_EQ (rig.value (c.id), c.expected) << c.what;
        EXPECT_TRUE (std::isfinite (rig.value (c.id))) << c.what;
    }
}

TEST (SongFiles, RootsFormsAndNames)
{
    SongRig rig;
    // Roots: any letter case opens; another root changes nothing.
    ASSERT_TRUE (rig.p.loadSong (rig.write ("a.zevosong", "<zevosong name=\"A\"><FORM text=\"A:8\"/></zevosong>")));
    EXPECT_EQ (rig.p.getForm(), "A:8");
    ASSERT_TRUE (rig.p.loadSong (rig.write ("b.zevosong", "<ZeVoSong name=\"B\"><form text=\"B:4\"/></ZeVoSong>")));
    EXPECT_EQ (rig.p.getForm(), "B:4");
    EXPECT_EQ (rig.p.getSongName(), "B");
    // Moves the live value away from the opened song, so a failed load that reset the parameters
    // or refreshed the clean snapshot would show.
    setPlain (rig.p, pid::variation, 12.0f);
    const auto clean = rig.p.cleanSnapshot;
    // The successful loads above may have left the request raised; it is lowered so that a refused
    // file raising it would be noticed.
    rig.p.keyResetRequest.store (false);
    for (const auto* text : { "<ZEVOSongs name=\"X\"><PARAM id=\"variation\" value=\"3\"/></ZEVOSongs>", "not xml", "",
                              "<ZEVOSong name=\"X\"><PARAM id=\"variation\" value=\"3\"/>", "\xff\xfe<ZEVOSong/>",
                              "<ZEVOSong name=\"\xe3\x81\"/>" })
    {
        // Written as raw bytes, because the malformed UTF-8 cases must reach the file unaltered.
        // Each refusal has to leave value, form, name, snapshot and request as they were.
        EXPECT_FALSE (rig.p.loadSong (rig.bytes ("bad.zevosong", text))) << text;
        EXPECT_EQ (rig.value (pid::variation), 12.0f);
        EXPECT_EQ (rig.p.getForm(), "B:4");
        EXPECT_EQ (rig.p.getSongName(), "B");
        EXPECT_EQ (rig.p.cleanSnapshot, clean);
        EXPECT_FALSE (rig.p.keyResetRequest.load());
    }
    EXPECT_FALSE (rig.p.loadSong (rig.dir.getChildFile ("missing.zevosong")));
    EXPECT_FALSE (rig.p.loadSong (rig.dir));

    // Forms: none, or one without text, is no form.
    ASSERT_TRUE (rig.p.loadSong (rig.song ("")));
    EXPECT_EQ (rig.p.getForm(), "");
    // The load before emptied the form, so one is set again to give the next load something to
    // clear.
    rig.p.setForm ("A:8");
    ASSERT_TRUE (rig.p.loadSong (rig.song ("<FORM/>")));
    EXPECT_EQ (rig.p.getForm(), "");

    // Names: the file's name when there is none, empty when empty, no control characters.
    struct Name { const char* file; const char* attributes; const char* expected; } names[] = {
        { "From file.zevosong", "", "From file" },
        { "Empty.zevosong", " name=\"\"", "" },
        { ".zevosong", "", ".zevosong" },
        { "n.zevosong", " name=\"a&#9;b&#10;c\"", "abc" },
        { "../../etc/x.zevosong", " name=\"../../etc/passwd\"", "../../etc/passwd" },
    };
    for (const auto& n : names)
    {
        // Deep enough that a name climbing two folders still lands in the rig's own.
        const auto f = rig.dir.getChildFile ("names/a/b").getChildFile (juce::File::createLegalFileName (n.file).isEmpty() ? "x" : n.file);
        // The name with two "../" steps leaves names/a/b for names/etc, a folder that must be made
        // before the file can be written.
        f.getParentDirectory().createDirectory();
        f.replaceWithText (juce::String ("<ZEVOSong") + n.attributes + "/>");
        ASSERT_TRUE (rig.p.loadSong (f)) << n.file;
        // The name attribute is plain text and never used as a path here, so "../../etc/passwd"
        // comes back unchanged, while the tab and line feed of the fourth row drop out and leave
        // "abc".
        EXPECT_EQ (rig.p.getSongName(), n.expected) << n.file;
    }
}

TEST (SongFiles, SavingFailsWithoutChangingAnything)
{
    SongRig rig;
    const auto good = rig.dir.getChildFile ("Kept.zevosong");
    ASSERT_TRUE (rig.p.saveSongTo (good));
    const auto keptText = good.loadFileAsString();
    const auto clean = rig.p.cleanSnapshot;
    // An unsaved change after the good save: a failing save that still took a new clean snapshot
    // would now differ from the one kept.
    setPlain (rig.p, pid::variation, 17.0f);

    const auto aFile = rig.write ("plain file", "x");
    rig.dir.getChildFile ("Folder.zevosong").createDirectory();
    // Four targets that cannot be written: an empty path, two paths that use a plain file as a
    // folder, and a path already taken by a folder.
    for (const auto& target : { juce::File(), aFile.getChildFile ("Song.zevosong"), aFile.getChildFile ("a/b/Song.zevosong"),
                                rig.dir.getChildFile ("Folder.zevosong") })
    {
        EXPECT_FALSE (rig.p.saveSongTo (target)) << target.getFullPathName();
        EXPECT_EQ (rig.p.getSongName(), "Kept");
        EXPECT_EQ (rig.p.cleanSnapshot, clean);
    }
    EXPECT_EQ (aFile.loadFileAsString(), "x");
    EXPECT_TRUE (rig.dir.getChildFile ("Folder.zevosong").isDirectory());
    EXPECT_EQ (good.loadFileAsString(), keptText);

    // A name that only starts with a dot has no extension; control characters stay out.
    ASSERT_TRUE (rig.p.saveSongTo (rig.dir.getChildFile (".zevosong")));
    EXPECT_EQ (rig.p.getSongName(), ".zevosong");
    // The name holds a tab and a 0x01 byte, which are dropped from the song name, and &, <, > and
    // quotes, which are kept and so must be escaped in the XML. The space after \x01 also ends the
    // hex escape.
    const auto odd = rig.dir.getChildFile (juce::String ("Tab\there\x01 & <b> \"q\"") + ".zevosong");
    ASSERT_TRUE (rig.p.saveSongTo (odd));
    EXPECT_EQ (rig.p.getSongName(), "Tabhere & <b> \"q\"");
    EXPECT_EQ (xmllintErrors (odd), "");
    TolvaneChordsProcessor other;
    ASSERT_TRUE (other.loadSong (odd));
    EXPECT_EQ (other.getSongName(), "Tabhere & <b> \"q\"");
}

TEST (SongFiles, TheSongsFolderFromTheSetting)
{
    auto& settings = zevoSettings();
    // The settings object outlives this test, so the old value is put back at the end. The loop
    // uses EXPECT, which lets a failing case still reach that line.
    const auto before = settings.getValue ("songFolder");
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto defaultFolder = juce::File (juce::String (useTempHome().music)).getChildFile ("Tolvane/ZEVO/Songs");
    // An empty or relative value falls back to the default folder, a leading "~" is replaced by
    // the home folder, and an absolute path is taken as it stands, spaces included.
    struct Case { const char* value; juce::File expected; } cases[] = {
        { "", defaultFolder },
        { "Songs", defaultFolder },
        { "~/My songs", home.getChildFile ("My songs") },
        { "/opt/songs here", juce::File ("/opt/songs here") },
    };
    for (const auto& c : cases)
    {
        settings.setValue ("songFolder", c.value);
        EXPECT_EQ (TolvaneChordsProcessor::songFolder(), c.expected) << c.value;
    }
    settings.setValue ("songFolder", before);
    // Asking for the folder only works out a path; after all these calls nothing has been created
    // on disk.
    EXPECT_FALSE (TolvaneChordsProcessor::songFolder().exists());
}

TEST (SongFiles, AnOpenedSongIsNotFollowed)
{
    // The verse is a library song of the group of the sound that played before:
    // a following tick would move it; an opened song plays as it was saved.
    SongRig rig;
    const int oldSound = 0, newSound = 9;
    // The test needs two sounds of different groups; within one group a following tick would have
    // no reason to move the verse and the checks would prove nothing.
    ASSERT_NE (tolvane::groupForSound (oldSound), tolvane::groupForSound (newSound));
    const int verse = tolvane::kDefaultProgression[tolvane::groupForSound (oldSound)];
    setPlain (rig.p, pid::style, (float) oldSound);
    // Lets the ticks take in the old sound first, so that opening the file is seen as a change of
    // sound.
    pumpMessages (120);
    const auto file = rig.song ("<PARAM id=\"style\" value=\"" + juce::String (newSound) + "\"/><PARAM id=\"progression\" value=\""
                                + juce::String (verse) + "\"/>");
    ASSERT_TRUE (rig.p.loadSong (file));
    // Gives a following tick its chance to move the verse before the values are checked.
    pumpMessages (150);
    EXPECT_EQ (rig.value (pid::progression), (float) verse);
    EXPECT_EQ (rig.value (pid::style), (float) newSound);
    EXPECT_EQ (rig.p.songSnapshot(), rig.p.cleanSnapshot);
}
