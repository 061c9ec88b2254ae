/*
 * Checks how the song list of a folder is read from XML, merged with other writers' changes and
 * written back. Most tests build the file's text by joining strings, put it in a fresh folder, and
 * compare what readLabFile returns with the songs a LabInstance holds in memory. Two instances on
 * one folder, two forked processes and a held lock play the part of programs sharing one file. The
 * Trash tests redirect XDG_DATA_HOME, which belongs to the whole process, for the length of a
 * scope. The last test sets mergeLabSongs against a slower statement of the same rule.
 */
#include "platform/Trash.h"
#include "songlab/LabFile.h"
#include "songlab/LabLock.h"
#include "songlab/LabMerge.h"
#include "songlab/LabNames.h"
#include "songlab/LabWrite.h"
#include "tests/core/LabRig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tolvane;
using namespace zevo::test;

namespace
{
using Strings = std::vector<std::string>;

// The text passes through juce::String, so it has to be valid UTF-8. The test that needs a broken
// byte writes its file with std::ofstream instead.
juce::File writeText (const juce::File& folder, const std::string& text)
{
    auto f = labFileIn (folder);
    f.replaceWithText (juce::String::fromUTF8 (text.data(), (int) text.size()));
    return f;
}

// The attributes are pasted in as raw XML, so the caller escapes them, as the `&lt;3` of a mood
// attribute further down does.
std::string songElement (const std::string& attributes) { return "<SONG " + attributes + "/>"; }

// Supplies the name, verse and chorus a song needs to be listed. `extra` must not repeat one of
// the three, since XML forbids giving an attribute twice.
std::string fullSong (const std::string& name, const std::string& extra = "")
{
    return songElement ("name=\"" + name + "\" verse=\"" + verseText (1) + "\" chorus=\"" + chorusText (1) + "\" " + extra);
}

// The Trash of the test's own, in a data home of its own.
struct DataHome
{
    explicit DataHome (const char* name) : home (freshFolder (name))
    {
        // The old value is copied before setenv, which may change or move the text that getenv
        // points at.
        saved = std::getenv ("XDG_DATA_HOME");
        setenv ("XDG_DATA_HOME", home.getFullPathName().toRawUTF8(), 1);
    }
    // Runs at the end of the scope, also when a failed ASSERT returns early, so that later tests
    // don't inherit this data home.
    ~DataHome() { setenv ("XDG_DATA_HOME", saved.c_str(), 1); }
    juce::File home;
    std::string saved;
};
} // namespace

// Numbers out of range are clamped and don't make the song unusable: pre 7 reads as 3 and bridge
// -2 as 0. Text that starts with no number gives 0, while " 2x" gives its leading 2.
TEST (LabFileRead, AttributeTable)
{
    struct Case
    {
        std::string extra;
        int pre, bridge;
        // "yes", "True" and "  y" all read as true, so neither letter case nor leading blanks
        // decide it; "0" and a missing attribute read as false.
        bool parallel;
        // The number keeps its sign, and 99999999999, which is past 32 bits, stops at INT32_MAX
        // instead of wrapping round.
        int number;
    } cases[] = {
        { "pre=\"7\" bridge=\"-2\" parallel=\"yes\" number=\"12\"", 3, 0, true, 12 },
        { "pre=\"x\" bridge=\" 2x\" parallel=\"True\" number=\"-4\"", 0, 2, true, -4 },
        { "pre=\"3\" parallel=\"0\"", 3, 0, false, 0 },
        { "parallel=\"  y\" number=\"99999999999\"", 0, 0, true, INT32_MAX },
        { "", 0, 0, false, 0 },
    };
    const auto folder = freshFolder ("read-table");
    for (const auto& c : cases)
    {
        writeText (folder, "<ZEVOSongLab>" + fullSong ("A", c.extra) + "</ZEVOSongLab>");
        const auto read = readLabFile (labFileIn (folder));
        ASSERT_EQ (read.songs.size(), 1u) << c.extra;
        const auto& s = read.songs[0];
        EXPECT_EQ (s.pre, c.pre) << c.extra;
        EXPECT_EQ (s.bridge, c.bridge) << c.extra;
        EXPECT_EQ (s.parallel, c.parallel) << c.extra;
        EXPECT_EQ (s.number, c.number) << c.extra;
    }
}

// Root and song tags match in any letter case, and a higher version number doesn't stop the
// reading. "B" and "b" both stay in the list, so the reader doesn't fold songs whose names differ
// in case.
TEST (LabFileRead, SkipsWhatItCannotUseAndKeepsItForTheWriter)
{
    const auto folder = freshFolder ("read-skips");
    writeText (folder, "<zevosonglab version=\"9\">" + fullSong ("lower") + "<song name=\"tag\" verse=\"" + verseText (2)
                           + "\" chorus=\"" + chorusText (2) + "\"/>"
                           + songElement ("verse=\"" + verseText (3) + "\" chorus=\"" + chorusText (3) + "\"")
                           + songElement ("name=\"empty chorus\" verse=\"" + verseText (4) + "\" chorus=\"\"")
                           + songElement ("name=\"newer\" verse=\"2;g=1;x\" chorus=\"" + chorusText (5) + "\"")
                           + fullSong ("B") + fullSong ("b") + "<OTHER/></zevosonglab>");
    const auto read = readLabFile (labFileIn (folder));
    EXPECT_EQ (read.state, LabFileContents::State::read);
    EXPECT_EQ (namesOf (read.songs), (Strings { "lower", "tag", "B", "b" }));
    // Of the eight children, four are listed as songs and four are set aside in file order: the
    // nameless one, the one with an empty chorus, the one whose verse can't be read, and OTHER.
    ASSERT_EQ (read.kept.size(), 4u);
    EXPECT_EQ (read.kept[2].getStringAttribute ("verse"), "2;g=1;x");
    EXPECT_EQ (read.kept[3].getTagName(), "OTHER");
}

TEST (LabFileRead, WhatIsNoSongLabFile)
{
    const auto folder = freshFolder ("read-states");
    using State = LabFileContents::State;
    EXPECT_EQ (readLabFile (labFileIn (folder)).state, State::missing);
    // Last, a file cut inside a character (JUCE's parser would read past its end).
    for (const std::string& text : Strings { "not xml", "", "<Other>" + fullSong ("A") + "</Other>", "<a><?x?>t</a>",
                                             "<ZEVOSongLab>" + fullSong ("A") + "</ZEVOSongLab>\xc7" })
    {
        // Written as raw bytes because the last text isn't valid UTF-8: 0xC7 opens a two-byte
        // character and nothing follows it.
        std::ofstream (labFileIn (folder).getFullPathName().toStdString(), std::ios::binary | std::ios::trunc) << text;
        const auto read = readLabFile (labFileIn (folder));
        EXPECT_EQ (read.state, State::unreadable) << text;
        EXPECT_TRUE (read.songs.empty());
    }
    // Twenty thousand tags opened and none closed. A reader that recursed once for each level
    // could run out of stack here; the answer has to be an ordinary unreadable state.
    std::string deep = "<ZEVOSongLab>";
    for (int i = 0; i < 20000; ++i)
        deep += "<a>";
    writeText (folder, deep);
    EXPECT_EQ (readLabFile (labFileIn (folder)).state, State::unreadable);

    // A folder at the file's path does exist, so it gets a state apart from missing.
    labFileIn (folder).deleteFile();
    labFileIn (folder).createDirectory();
    EXPECT_EQ (readLabFile (labFileIn (folder)).state, State::notAFile);
}

TEST (LabFileWrite, GoldenLayout)
{
    auto a = labSong (3, 1, 2, true), b = labSong (12, 0, 3, false);
    a.name = "Morning";
    // The name carries an ampersand, quotes and angle brackets, so the golden text also pins down
    // how the writer escapes them.
    b.name = "Song & \"night\" <12>";
    b.verse.setTitle ("+ Song & night");
    const auto text = labDocumentText (*labDocument ({ a, b }, {}));
    const auto golden = std::filesystem::path (ZEVO_GOLDEN_DIR) / "song_lab.xml";
    const auto expected = juce::File (golden.string()).loadFileAsString();
    EXPECT_EQ (text, expected) << text;
    // The comparison above would still pass if writer and golden file had both lost their carriage
    // returns, so the line ends are checked by themselves.
    EXPECT_TRUE (text.contains ("\r\n"));
}

// A save merges with the file and also refreshes the saver's own list. `two` started from an empty
// folder, yet lists A after saving B, and `one` picks up B when it saves C.
TEST (LabFileWrite, TwoInstancesInOneProcessKeepEachOthersSongs)
{
    const auto folder = freshFolder ("two-instances");
    LabInstance one (folder), two (folder);
    ASSERT_TRUE (one.save ("A"));
    ASSERT_TRUE (two.save ("B"));
    EXPECT_EQ (namesOf (two.songs), (Strings { "A", "B" }));
    ASSERT_TRUE (one.save ("C"));
    EXPECT_EQ (namesOf (one.songs), (Strings { "A", "B", "C" }));

    // The other instance still lists A and B; removing A keeps the C it never saw.
    ASSERT_TRUE (two.remove ("A"));
    EXPECT_EQ (namesOf (two.songs), (Strings { "B", "C" }));
    EXPECT_EQ (namesOf (readLabFile (labFileIn (folder)).songs), (Strings { "B", "C" }));
    EXPECT_TRUE (xmllintAccepts (labFileIn (folder)));
}

TEST (LabFileWrite, ASaveReplacesEverySongOfItsNameAndOnlyThose)
{
    const auto folder = freshFolder ("same-name");
    writeText (folder, "<ZEVOSongLab>" + fullSong ("Twice", "number=\"1\"") + fullSong ("twice", "number=\"2\"")
                           + fullSong ("Other") + "</ZEVOSongLab>");
    LabInstance one (folder), two (folder);
    EXPECT_EQ (one.songs.size(), 3u);
    // "Twice" and "twice" count as the same name as "TWICE". Both come back under the new
    // spelling, so the file still holds three songs and the pair isn't folded into one.
    ASSERT_TRUE (one.save ("TWICE", 7));
    const auto read = readLabFile (labFileIn (folder)).songs;
    EXPECT_EQ (namesOf (read), (Strings { "Other", "TWICE", "TWICE" }));
    EXPECT_EQ (read[1].number, 7);

    // A write with no change of its own leaves the other instance's saves alone.
    ASSERT_TRUE (two.write());
    // `two` loaded the old pair and changed neither, so the merge takes the file's songs for that
    // name and its stale copies are dropped.
    EXPECT_EQ (namesOf (two.songs), (Strings { "Other", "TWICE", "TWICE" }));
}

TEST (LabFileWrite, SongsItCannotReadAreWrittenBackUnchanged)
{
    const auto folder = freshFolder ("kept");
    const std::string newer = "<SONG name=\"Future\" number=\"5\" pre=\"1\" bridge=\"0\" parallel=\"0\" verse=\"2;g=1;q=9\" chorus=\""
                              + chorusText (5) + "\" colour=\"red\"/>";
    const std::string nameless = songElement ("number=\"6\" verse=\"" + verseText (6) + "\" chorus=\"" + chorusText (6) + "\"");
    writeText (folder, "<ZEVOSongLab version=\"1\">" + newer + nameless + "</ZEVOSongLab>");
    // Taken through the same reader as `after`, so that elements are compared with elements, and
    // differences in the layout of the text don't count.
    const auto before = readLabFile (labFileIn (folder)).kept;

    LabInstance one (folder);
    EXPECT_TRUE (one.songs.empty());
    ASSERT_TRUE (one.save ("Mine"));
    const auto after = readLabFile (labFileIn (folder));
    EXPECT_EQ (namesOf (after.songs), (Strings { "Mine" }));
    ASSERT_EQ (after.kept.size(), 2u);
    // Passing false makes the order of attributes count too: an element written back with its
    // attributes rearranged would fail.
    for (size_t i = 0; i < 2; ++i)
        EXPECT_TRUE (after.kept[i].isEquivalentTo (&before[i], false)) << after.kept[i].toString();

    // Its own last song removed, the songs of another version keep the file.
    ASSERT_TRUE (one.remove ("Mine"));
    EXPECT_EQ (readLabFile (labFileIn (folder)).kept.size(), 2u);
    EXPECT_TRUE (xmllintAccepts (labFileIn (folder)));
}

TEST (LabFileWrite, ANewerVersionsAttributesAndNumberSurviveASave)
{
    // A song this version reads, with attributes it does not know, in a file of a
    // newer version: saving another song here writes all of it back.
    const struct
    {
        // A number above 1 is written back as it came. A missing, zero, negative or non-numeric
        // version becomes 1.
        const char* version;
        const char* written;
    } versions[] = { { "2", "2" }, { "17", "17" }, { "1", "1" }, { "", "1" }, { "0", "1" }, { "two", "1" }, { "-3", "1" } };
    for (const auto& v : versions)
    {
        SCOPED_TRACE (v.version);
        const auto folder = freshFolder ("newer");
        // An empty entry leaves the attribute out altogether instead of writing it with an empty
        // value.
        const std::string root = *v.version != 0 ? std::string ("version=\"") + v.version + "\" " : std::string();
        writeText (folder, "<ZEVOSongLab " + root + "tempoMap=\"x&amp;y\">"
                               + fullSong ("Old", "pre=\"1\" colour=\"red\" mood=\"\u00e9t\u00e9 &lt;3\"") + "</ZEVOSongLab>");
        LabInstance one (folder);
        ASSERT_EQ (namesOf (one.songs), (Strings { "Old" }));
        // The second save starts from the file the first one wrote, so unknown attributes have to
        // survive being carried over twice.
        ASSERT_TRUE (one.save ("New"));
        ASSERT_TRUE (one.save ("Newer"));

        // Parsed directly, as the checks below are on attributes and their order, not on songs.
        const auto xml = juce::parseXML (labFileIn (folder));
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getStringAttribute ("version"), v.written);
        EXPECT_EQ (xml->getStringAttribute ("tempoMap"), "x&y");
        const auto* old = xml->getChildByAttribute ("name", "Old");
        ASSERT_NE (old, nullptr);
        EXPECT_EQ (old->getStringAttribute ("colour"), "red");
        EXPECT_EQ (old->getStringAttribute ("mood"), juce::String::fromUTF8 ("\u00e9t\u00e9 <3"));
        // Ours first, in the file's order, then the others as they came.
        EXPECT_EQ (old->getAttributeName (7), "colour");
        EXPECT_EQ (old->getAttributeName (8), "mood");
        // Name, number, pre, bridge, parallel, verse and chorus fill places 0 to 6. With colour
        // and mood that makes nine, although the song started with fewer: the writer adds those
        // that were absent.
        EXPECT_EQ (old->getNumAttributes(), 9);
        EXPECT_FALSE (xml->getChildByAttribute ("name", "New")->hasAttribute ("colour"));
        EXPECT_TRUE (xmllintAccepts (labFileIn (folder)));
    }
}

TEST (LabFileWrite, AFileThatIsNotOursIsKeptAsideBeforeANewOne)
{
    const auto folder = freshFolder ("unreadable");
    writeText (folder, "not xml, but someone's");
    LabInstance one (folder);
    ASSERT_TRUE (one.save ("A"));
    // The old content is kept byte for byte under a new name, and the save itself still succeeds.
    EXPECT_EQ (folder.getChildFile ("Song Lab (unreadable).xml").loadFileAsString(), "not xml, but someone's");
    EXPECT_EQ (namesOf (readLabFile (labFileIn (folder)).songs), (Strings { "A" }));

    // This is well-formed XML, but its root is a different one, so it is put aside like the plain
    // text was. The next copy gets a number, which leaves the first one intact.
    writeText (folder, "<Other/>");
    ASSERT_TRUE (one.save ("B"));
    EXPECT_EQ (folder.getChildFile ("Song Lab (unreadable 2).xml").loadFileAsString(), "<Other/>");
    // Whatever replaced the file took A with it; this instance's own change is written.
    EXPECT_EQ (namesOf (readLabFile (labFileIn (folder)).songs), (Strings { "B" }));
}

TEST (LabFileWrite, TheLastSongRemovedGoesToTheTrashElseBesideIt)
{
    {
        SCOPED_TRACE ("the Trash made and used");
        DataHome data ("trash-home");
        // The lab folder lies under the same data home as the Trash, so both are on one file
        // system and a rename can move the file.
        const auto folder = data.home.getChildFile ("Tolvane/ZEVO");
        folder.createDirectory();
        LabInstance one (folder);
        ASSERT_TRUE (one.save ("Only"));
        ASSERT_TRUE (one.remove ("Only"));
        EXPECT_FALSE (labFileIn (folder).exists());
        // The desktop Trash keeps the file under files and a note of where it came from under
        // info, with .trashinfo added to the same name.
        const auto trashed = trashFolder().getChildFile ("files/Song Lab.xml");
        EXPECT_EQ (namesOf (readLabFile (trashed).songs), (Strings { "Only" }));
        const auto info = trashFolder().getChildFile ("info/Song Lab.xml.trashinfo").loadFileAsString();
        // The path is stored encoded, so the expected one is encoded too. The newline makes the
        // match cover the whole end of the line, so a longer path wouldn't pass.
        EXPECT_TRUE (info.contains ("Path=" + trashPathEncoded (labFileIn (folder).getFullPathName()) + "\n")) << info;
    }
    {
        SCOPED_TRACE ("the Trash unusable");
        DataHome data ("trash-unusable");
        // A plain file stands where the Trash folder would have to be, so the writer has to fall
        // back to a name beside the lab file.
        data.home.getChildFile ("Trash").replaceWithText ("a file");
        const auto folder = data.home.getChildFile ("Tolvane/ZEVO");
        folder.createDirectory();
        // Unlike the unreadable copies, which get numbered names, an earlier emptied copy is
        // replaced: the check below finds "Only" in it.
        folder.getChildFile ("Song Lab (emptied).xml").replaceWithText ("earlier");
        LabInstance one (folder);
        ASSERT_TRUE (one.save ("Only"));
        ASSERT_TRUE (one.remove ("Only"));
        EXPECT_FALSE (labFileIn (folder).exists());
        EXPECT_EQ (namesOf (readLabFile (folder.getChildFile ("Song Lab (emptied).xml")).songs), (Strings { "Only" }));
    }
    {
        SCOPED_TRACE ("no file at all");
        const auto folder = freshFolder ("no-file");
        // Starts with a song in it to show that the call replaces the output list and doesn't add
        // to it.
        std::vector<LabSong> merged { labSong (1) };
        EXPECT_TRUE (writeLabFile (folder, {}, {}, merged));
        EXPECT_TRUE (merged.empty());
        // With nothing to save, no lab file appears, but the lock file was made and stays behind.
        EXPECT_EQ (listFiles (folder.getFullPathName().toStdString()), "Song Lab.lock\n");
        struct stat st {};
        ASSERT_EQ (::stat (LabLock::lockFileIn (folder).getFullPathName().toRawUTF8(), &st), 0);
        // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
        EXPECT_EQ (st.st_mode & 0777, 0600u);
        // With nothing to save, a folder that doesn't exist counts as success and isn't made, not
        // even for a lock file.
        EXPECT_TRUE (writeLabFile (folder.getChildFile ("not yet made"), {}, {}, merged));
        EXPECT_FALSE (folder.getChildFile ("not yet made").exists());
    }
}

TEST (LabFileWrite, JapaneseAndHostileNamesReadBackTheSame)
{
    const auto folder = freshFolder ("names");
    LabInstance one (folder);
    // Two characters fifteen times give 30, the most a cleaned name keeps, in 90 bytes.
    const auto japanese = juce::String::repeatedString (juce::CharPointer_UTF8 ("\xe6\x9c\x9d\xe3\x81\xae"), 15);
    // XML 1.0 can't carry the bell character or U+FFFE even when escaped. The others hold markup,
    // a C1 control, a character of four bytes, and text that looks like the end of CDATA, a
    // comment or a character reference.
    const juce::String hostile[] = { japanese, "<b>&amp; \"x\" 'y' </SONG>", juce::String ("bell") + juce::String::charToString (7) + "\xc2\x85x",
                                     juce::CharPointer_UTF8 ("\xef\xbf\xbe""end\xf0\x9f\x8e\xb9"), "]]> <!-- --> &#1;" };
    for (const auto& name : hostile)
        ASSERT_TRUE (one.save (name)) << name;
    EXPECT_TRUE (xmllintAccepts (labFileIn (folder)));

    const auto read = readLabFile (labFileIn (folder)).songs;
    ASSERT_EQ (read.size(), one.songs.size());
    // Compared with the songs in memory, not with the strings above, because a save may clean a
    // name before storing it.
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_TRUE (sameLabSong (read[i], one.songs[i])) << read[i].name;
    const auto it = std::find_if (read.begin(), read.end(), [&] (auto& s) { return s.name == japanese.toStdString(); });
    ASSERT_NE (it, read.end());
    // The name is whole but the title is cut: 2 bytes for "+ " and 12 times 3 make 38, which
    // leaves no room for the " chorus" ending.
    EXPECT_EQ (std::string (it->chorus.title), "+ " + japanese.substring (0, 12).toStdString());
}

TEST (LabFileWrite, BadPlacesFailAndLoseNothing)
{
    {
        SCOPED_TRACE ("a folder in the file's place");
        const auto folder = freshFolder ("folder-in-place");
        labFileIn (folder).createDirectory();
        LabInstance one (folder);
        EXPECT_TRUE (one.songs.empty());
        EXPECT_FALSE (one.save ("A"));
        EXPECT_EQ (one.songs.size(), 1u); // in memory all the same
        EXPECT_TRUE (labFileIn (folder).isDirectory());
    }
    {
        SCOPED_TRACE ("a data folder that cannot be made");
        // The wanted data folder would lie below a regular file, so creating it has to fail.
        const auto blocker = freshFolder ("blocked").getChildFile ("a file");
        blocker.replaceWithText ("x");
        LabInstance one (blocker.getChildFile ("ZEVO"));
        EXPECT_FALSE (one.save ("A"));
    }
    {
        SCOPED_TRACE ("a lock file that cannot be opened");
        const auto folder = freshFolder ("lock-blocked");
        LabInstance one (folder);
        ASSERT_TRUE (one.save ("A"));
        const auto before = labFileIn (folder).loadFileAsString();
        // A folder in the lock file's place can't be opened for writing. The file left by the
        // first save has to go before the folder can be made.
        LabLock::lockFileIn (folder).deleteFile();
        LabLock::lockFileIn (folder).createDirectory();
        EXPECT_FALSE (one.save ("B"));
        // Without the lock the file isn't touched, so it still has the text of the first save.
        EXPECT_EQ (labFileIn (folder).loadFileAsString(), before);
        LabLock::lockFileIn (folder).deleteRecursively();
        // The change is still pending: the next write carries it.
        ASSERT_TRUE (one.write());
        EXPECT_EQ (namesOf (readLabFile (labFileIn (folder)).songs), (Strings { "A", "B" }));
    }
    {
        SCOPED_TRACE ("a symbolic link");
        const auto folder = freshFolder ("link");
        const auto elsewhere = freshFolder ("link-target").getChildFile ("real.xml");
        LabInstance writer (elsewhere.getParentDirectory());
        ASSERT_TRUE (writer.save ("Linked"));
        ASSERT_TRUE (labFileIn (elsewhere.getParentDirectory()).moveFileTo (elsewhere));
        // JUCE calls this on the target and passes the path of the link, so the link appears in
        // `folder` and points at real.xml.
        ASSERT_TRUE (elsewhere.createSymbolicLink (labFileIn (folder), true));
        LabInstance one (folder);
        EXPECT_EQ (namesOf (one.songs), (Strings { "Linked" }));
        ASSERT_TRUE (one.save ("Mine"));
        // The link stays and the file it points at holds the save.
        EXPECT_TRUE (labFileIn (folder).isSymbolicLink());
        // The write has to go to the link's target: renaming a new file over the link's own path
        // would replace the link and leave real.xml out of date.
        EXPECT_EQ (namesOf (readLabFile (elsewhere).songs), (Strings { "Linked", "Mine" }));
        // The count also shows that no temporary file stays behind in this folder.
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 2); // the link and the lock file
    }
    {
        SCOPED_TRACE ("a lock held elsewhere");
        const auto folder = freshFolder ("lock-held");
        // The lock also shuts out a second taker in the same process, so the write below returns
        // false and creates nothing.
        const LabLock holder (folder);
        ASSERT_TRUE (holder.held());
        std::vector<LabSong> merged;
        auto song = labSong (1);
        song.name = "A";
        EXPECT_FALSE (writeLabFile (folder, {}, { song }, merged, 50));
        EXPECT_FALSE (labFileIn (folder).exists());
    }
}

TEST (LabFileWrite, TenThousandSongsReadAndWriteBack)
{
    const auto folder = freshFolder ("many");
    std::string text = "<ZEVOSongLab>";
    for (int i = 0; i < 10000; ++i)
        text += fullSong ("Song " + std::to_string (i % 5000)); // every name twice
    writeText (folder, text + "</ZEVOSongLab>");
    LabInstance one (folder);
    ASSERT_EQ (one.songs.size(), 10000u);
    ASSERT_TRUE (one.save ("New"));
    const auto read = readLabFile (labFileIn (folder)).songs;
    // The 5000 names that occur twice keep both their songs: 10000 plus the new one.
    ASSERT_EQ (read.size(), 10001u);
    EXPECT_EQ (read[0].name, "New");
    EXPECT_EQ (read[1].name, "Song 0");
    // Natural order compares the digits as a number. Sorted as plain text, "Song 999" would come
    // last.
    EXPECT_EQ (read.back().name, "Song 4999");
}

TEST (LabFileWrite, TwoProcessesSavingInterleavedLoseNoSong)
{
    const auto folder = freshFolder ("two-processes");
    pid_t children[2] = {};
    for (int c = 0; c < 2; ++c)
    {
        // Each child builds its instance after the fork, so the two share nothing but the folder.
        children[c] = ::fork();
        ASSERT_GE (children[c], 0);
        if (children[c] == 0)
        {
            LabInstance me (folder);
            // An expectation that failed in a child wouldn't reach the parent, so the result
            // travels as the exit status. Leaving through _exit keeps the child from going on with
            // the remaining tests and from flushing output buffers copied from the parent.
            bool ok = true;
            for (int i = 0; i < 100 && ok; ++i)
                ok = me.save ((c == 0 ? "left " : "right ") + juce::String (i), i + 1);
            ::_exit (ok ? 0 : 1);
        }
    }
    for (const pid_t child : children)
    {
        int status = 0;
        // Both children are waited for before the file is read, as it is complete only then.
        ASSERT_EQ (::waitpid (child, &status, 0), child);
        // The exit status has a meaning only after a normal exit, so a child killed by a signal
        // fails here as well.
        EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0);
    }
    const auto read = readLabFile (labFileIn (folder)).songs;
    EXPECT_EQ (read.size(), 200u);
    EXPECT_EQ (read.front().name, "left 0");
    EXPECT_EQ (read.back().name, "right 99");
    EXPECT_TRUE (xmllintAccepts (labFileIn (folder)));
}

TEST (LabMerge, MatchesTheMergeByTheBook)
{
    // Random lists of a few names in any letter case, some several times: the merge
    // gives what its rule says, taken by hand: every name whose songs this instance
    // changed comes from `mine`, every other from the file, all sorted by name.
    const char* names[] = { "Song 1", "song 1", "Song 10", "Song 9", "a", "A", "b", "\xc3\xa9t\xc3\xa9", "Song 2" };
    for (unsigned seed = 1; seed <= 300; ++seed)
    {
        SCOPED_TRACE (seed);
        // Seeded from the loop counter, so a failure can be repeated from the seed in the trace.
        juce::Random rng ((juce::int64) seed);
        const auto randomList = [&] (int count) {
            std::vector<LabSong> list;
            for (int i = 0; i < count; ++i)
            {
                auto s = labSong (1 + rng.nextInt (3), rng.nextInt (4));
                s.name = names[rng.nextInt ((int) std::size (names))];
                list.push_back (s);
            }
            sortLabSongs (list);
            return list;
        };
        auto onFile = randomList (rng.nextInt (12));
        const auto base = randomList (rng.nextInt (8));
        // The merge therefore can't count on the file's list being sorted.
        if (seed % 5 == 0 && onFile.size() > 1) // a file not written by us
            std::swap (onFile.front(), onFile.back());
        // Half of the time `mine` starts as a copy of `base`, so that names with no change of
        // their own come up often.
        auto mine = rng.nextBool() ? base : randomList (rng.nextInt (8));
        // Flipping the lowest bit swaps 0 with 1 and 2 with 3, so a value from 0 to 3 stays in
        // that range while the song now differs from its copy in `base`.
        if (! mine.empty() && rng.nextBool())
            mine[(size_t) rng.nextInt ((int) mine.size())].pre ^= 1;

        // Gathers the songs of one name as sorted texts. Two groups are equal when they hold the
        // same songs the same number of times, whatever their order. The exact spelling is part of
        // the text, so a change of case alone counts as a change.
        const auto group = [] (const std::vector<LabSong>& list, const std::string& key) {
            std::vector<std::string> texts;
            for (const auto& s : list)
                if (labNameKey (s.name) == key)
                    texts.push_back (s.name + std::to_string (s.pre) + s.verse.toText() + s.chorus.toText());
            std::sort (texts.begin(), texts.end());
            return texts;
        };
        // A name removed from `mine` has a group in `base` and an empty one in `mine`. The first
        // loop then skips the file's songs of that name and the second adds none, so the removal
        // wins.
        std::vector<LabSong> expected;
        for (const auto& s : onFile)
            if (group (base, labNameKey (s.name)) == group (mine, labNameKey (s.name)))
                expected.push_back (s);
        for (const auto& s : mine)
            if (group (base, labNameKey (s.name)) != group (mine, labNameKey (s.name)))
                expected.push_back (s);
        sortLabSongs (expected);

        const auto merged = mergeLabSongs (onFile, base, mine);
        ASSERT_EQ (merged.size(), expected.size());
        for (size_t i = 0; i < merged.size(); ++i)
            EXPECT_TRUE (sameLabSong (merged[i], expected[i])) << i << " " << merged[i].name << " / " << expected[i].name;
    }
}
