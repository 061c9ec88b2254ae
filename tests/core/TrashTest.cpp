/*
 * Moves real files with moveToTrash and checks the trashed file, its info file, the folder modes
 * and the names chosen on a clash. A TrashHome points XDG_DATA_HOME at a folder of its own before
 * the first move and puts the old value back at the end, because the environment is shared by the
 * whole process. The failure cases check that the source stays and that no info file is left
 * behind.
 */
#include "platform/Trash.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sys/stat.h>

namespace
{
// The Trash of a data folder of the test's own.
struct TrashHome
{
    explicit TrashHome (const char* name)
        : data (juce::File (zevo::test::useTempHome().root).getChildFile ("trash-homes").getChildFile (name))
    {
        // Files left by an earlier run would take names and shift the numbers that the tests
        // expect.
        data.deleteRecursively();
        data.createDirectory();
        // The value is copied at once, as the pointer from getenv may not survive the setenv
        // below.
        if (const char* old = std::getenv ("XDG_DATA_HOME"))
            saved = old;
        setenv ("XDG_DATA_HOME", data.getFullPathName().toRawUTF8(), 1);
    }
    ~TrashHome() { setenv ("XDG_DATA_HOME", saved.c_str(), 1); }

    // The file lies in docs beside the Trash, so a move between them normally stays on one file
    // system.
    juce::File file (const juce::String& name, const juce::String& text = "x")
    {
        auto f = data.getChildFile ("docs").getChildFile (name);
        f.getParentDirectory().createDirectory();
        f.replaceWithText (text);
        return f;
    }
    juce::File trash() const { return data.getChildFile ("Trash"); }

    juce::File data;
    std::string saved;
};

// Gives -1 when stat fails, so a missing folder fails the comparison instead of passing by chance.
// The mask drops the file type bits.
int modeOf (const juce::File& f)
{
    struct stat st {};
    return ::stat (f.getFullPathName().toRawUTF8(), &st) == 0 ? (int) (st.st_mode & 0777) : -1;
}
} // namespace

TEST (Trash, MovesTheFileAndWritesItsInfoInPrivateFoldersItMakes)
{
    TrashHome home ("first");
    // The bytes c3 bc are one UTF-8 character, which is why the literal needs CharPointer_UTF8.
    // The space, that character and the percent sign must each be escaped in the info file.
    const juce::String name = juce::CharPointer_UTF8 ("Song Lab \xc3\xbc%.xml");
    const auto f = home.file (name, "songs");
    ASSERT_TRUE (tolvane::moveToTrash (f));

    EXPECT_FALSE (f.exists());
    const auto moved = home.trash().getChildFile ("files/" + name);
    EXPECT_EQ (moved.loadFileAsString(), "songs");
    // The empty name stands for the Trash folder itself.
    for (const char* folder : { "", "files", "info" })
        EXPECT_EQ (modeOf (home.trash().getChildFile (folder)), 0700) << folder;

    const auto info = home.trash().getChildFile ("info/" + name + ".trashinfo").loadFileAsString().toStdString();
    const std::string path = tolvane::trashPathEncoded (f.getFullPathName()).toStdString();
    EXPECT_NE (path.find ("/docs/Song%20Lab%20%C3%BC%25.xml"), std::string::npos) << path;
    // The path goes into the pattern with its dots and percent signs escaped. The match covers the
    // whole file, so an extra line fails it; of the date only the form can be checked.
    EXPECT_TRUE (std::regex_match (info, std::regex ("\\[Trash Info\\]\nPath=" + std::regex_replace (path, std::regex ("[.%]"), "\\$&")
                                                     + "\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n")))
        << info;
}

TEST (Trash, ASecondFileOfTheSameNameAndAStrayFileGetTheNextNames)
{
    TrashHome home ("names");
    // This move comes first because it makes the files folder that the stray is written to.
    ASSERT_TRUE (tolvane::moveToTrash (home.file ("a.xml", "one")));
    // files/a.2.xml without its info file: a name that is taken all the same.
    home.trash().getChildFile ("files/a.2.xml").replaceWithText ("stray");
    ASSERT_TRUE (tolvane::moveToTrash (home.file ("a.xml", "two")));

    EXPECT_EQ (home.trash().getChildFile ("files/a.xml").loadFileAsString(), "one");
    EXPECT_EQ (home.trash().getChildFile ("files/a.2.xml").loadFileAsString(), "stray");
    EXPECT_EQ (home.trash().getChildFile ("files/a.3.xml").loadFileAsString(), "two");
    EXPECT_TRUE (home.trash().getChildFile ("info/a.3.xml.trashinfo").existsAsFile());
    // Passing over a.2.xml must not leave an info file under that name.
    EXPECT_FALSE (home.trash().getChildFile ("info/a.2.xml.trashinfo").exists());
}

TEST (Trash, FailsAndLeavesTheFileWhereTheTrashCannotTakeIt)
{
    {
        SCOPED_TRACE ("the Trash is a file");
        TrashHome home ("is-a-file");
        home.trash().replaceWithText ("not a folder");
        const auto f = home.file ("a.xml");
        EXPECT_FALSE (tolvane::moveToTrash (f));
        EXPECT_TRUE (f.existsAsFile());
    }
    {
        SCOPED_TRACE ("no such file");
        TrashHome home ("missing");
        EXPECT_FALSE (tolvane::moveToTrash (home.data.getChildFile ("nothing.xml")));
        // An empty listing shows that no info file was written for a source that does not exist.
        EXPECT_EQ (zevo::test::listFiles (home.trash().getFullPathName().toStdString()), "");
    }
    {
        // A Trash on another file system: the move fails and its info file goes.
        SCOPED_TRACE ("the Trash on another file system");
        TrashHome home ("elsewhere");
        const juce::File shm ("/dev/shm");
        struct stat a {}, b {};
        // A skip returns from the whole test, so this case stands last, after the others have run.
        // Equal device numbers would mean one file system, where the move would succeed.
        if (! shm.isDirectory() || ::stat ("/dev/shm", &a) != 0 || ::stat (home.data.getFullPathName().toRawUTF8(), &b) != 0
            || a.st_dev == b.st_dev)
            GTEST_SKIP() << "no second file system";
        const auto away = juce::File ("/dev/shm").getNonexistentChildFile ("zevo-trash", "");
        ASSERT_TRUE (away.createDirectory());
        // The link is created at home.trash() and points to away; the true lets it replace an
        // existing link.
        ASSERT_TRUE (away.createSymbolicLink (home.trash(), true));
        const auto f = home.file ("a.xml", "kept");
        EXPECT_FALSE (tolvane::moveToTrash (f));
        EXPECT_EQ (f.loadFileAsString(), "kept");
        EXPECT_EQ (zevo::test::listFiles (away.getFullPathName().toStdString()), "");
        // This folder lies outside the temporary home, so it is removed here.
        away.deleteRecursively();
    }
}

TEST (Trash, ANameThatFillsAFileNameIsCutForItsInfoFile)
{
    TrashHome home ("long");
    // 82 three-byte characters and ".zevosong": 255 bytes, the most a name holds.
    const auto name = juce::String::repeatedString (juce::String::fromUTF8 (u8"가"), 82) + ".zevosong";
    ASSERT_EQ (name.getNumBytesAsUTF8(), 255u);
    for (const char* text : { "one", "two" })
    {
        // Written in place: JUCE's replaceWithText goes through a longer temporary name.
        const auto f = home.file ("short").getSiblingFile (name);
        // The move took the first file away, so the second round starts a new one that holds just
        // "two".
        ASSERT_TRUE (f.appendText (text));
        ASSERT_TRUE (tolvane::moveToTrash (f)) << text;
    }
    // The info file adds the 10 bytes of .trashinfo. 78 characters give 234 + 9 + 10 = 253 bytes,
    // and 255 with the ".2" of the second file, while 79 would give 256 even without a number.
    const auto cut = juce::String::repeatedString (juce::String::fromUTF8 (u8"가"), 78);
    EXPECT_EQ (home.trash().getChildFile ("files/" + cut + ".zevosong").loadFileAsString(), "one");
    EXPECT_EQ (home.trash().getChildFile ("files/" + cut + ".2.zevosong").loadFileAsString(), "two");
    for (const auto& info : home.trash().getChildFile ("info").findChildFiles (juce::File::findFiles, false))
        EXPECT_LE (info.getFileName().getNumBytesAsUTF8(), 255u);
}
