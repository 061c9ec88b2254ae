// How every file of ours reaches the disk and comes back: a full disk, links, pipes,
// devices and huge files in the user's folders, and what a killed save leaves.
#include "platform/CheckedRead.h"
#include "platform/CheckedWrite.h"
#include "platform/SettingsFile.h"
#include "platform/XmlFile.h"
#include "songs/SongFile.h"
#include "songs/SongNames.h"
#include "songs/TakeFile.h"
#include "tests/core/LabRig.h"
#include "tests/support/FileOracles.h"

#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tolvane;
using namespace zevo::test;

namespace
{
// Every entry of a folder by name (links and pipes too, not followed), sorted.
std::string entriesOf (const juce::File& folder)
{
    std::vector<std::string> names;
    // Entries are only named, not opened, so a pipe in the folder cannot block the listing. A
    // folder that cannot be opened gives the same empty text as an empty one.
    if (DIR* dir = ::opendir (folder.getFullPathName().toRawUTF8()))
    {
        while (const auto* e = ::readdir (dir))
            if (std::string (e->d_name) != "." && std::string (e->d_name) != "..")
                names.push_back (e->d_name);
        ::closedir (dir);
    }
    // readdir promises no order, so without the sort two listings of an unchanged folder could
    // differ. The order is by byte: "Song Lab.xml" comes before "second" because capitals sort
    // first.
    std::sort (names.begin(), names.end());
    std::string out;
    for (const auto& n : names)
        out += n + "\n";
    return out;
}

std::string bytesOf (const juce::File& f)
{
    // The result of the load is not checked, so a missing file reads as empty text. The bytes pass
    // through a UTF-8 string, which suits the text files compared here.
    juce::MemoryBlock m;
    f.loadFileAsData (m);
    return m.toString().toStdString();
}

int modeOf (const juce::File& f)
{
    struct stat st {};
    // lstat looks at the entry itself, so for a link this is the link's mode and not its target's.
    // The mask drops the file type bits, and -1 cannot be mistaken for a mode.
    return ::lstat (f.getFullPathName().toRawUTF8(), &st) == 0 ? (int) (st.st_mode & 07777) : -1;
}

void link (const juce::String& to, const juce::File& at)
{
    // The text is stored in the link as given: a relative one is resolved from the folder that
    // holds the link, and it may name nothing at all. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    ASSERT_EQ (::symlink (to.toRawUTF8(), at.getFullPathName().toRawUTF8()), 0) << at.getFullPathName();
}

void fifo (const juce::File& at) { ASSERT_EQ (::mkfifo (at.getFullPathName().toRawUTF8(), 0600), 0); }

// A file of that size with nothing written (no disk used).
void sparse (const juce::File& at, int64_t size)
{
    const int fd = ::open (at.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE (fd, 0);
    // Extending by ftruncate leaves a hole, so the file reports its full size while next to no
    // disk is used. That makes files just over a size cap cheap to create.
    ASSERT_EQ (::ftruncate (fd, size), 0);
    ::close (fd);
}

// The write run in a child whose files may not grow past `limit` bytes (the write
// fails there with EFBIG instead of the signal): true when it reported failure.
bool reportsFailureOnAFullDisk (const std::function<bool()>& write, rlim_t limit = 8192)
{
    // The limit is set in a child because it holds for the whole process, and an unprivileged
    // process cannot raise a lowered hard limit again. The child works on the same folder, so the
    // parent can afterwards inspect what the write left there.
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        ::signal (SIGXFSZ, SIG_IGN);
        // The child leaves through _exit, which skips the exit handlers and buffered output it
        // inherited from the test process. Its code is inverted: 0 means the write reported
        // failure, 1 means it claimed success.
        const rlimit r { limit, limit };
        ::setrlimit (RLIMIT_FSIZE, &r);
        ::_exit (write() ? 1 : 0);
    }
    int status = 0;
    // A writer that crashes does not count as one that reported failure: WIFEXITED is false for a
    // child ended by a signal, so the result is false.
    return ::waitpid (child, &status, 0) == child && WIFEXITED (status) && WEXITSTATUS (status) == 0;
}

// A process id no process has: a child that has ended and been reaped.
pid_t goneProcess()
{
    // The wait matters: an ended child that has not been reaped still occupies its process id and
    // would look alive to a check by id.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit (0);
    ::waitpid (child, nullptr, 0);
    return child;
}

void makeOld (const juce::File& f, int secondsAgo)
{
    // The two entries are the access and the modification time. lutimes changes a link itself
    // rather than the file it leads to.
    const timeval times[2] = { { ::time (nullptr) - secondsAgo, 0 }, { ::time (nullptr) - secondsAgo, 0 } };
    ::lutimes (f.getFullPathName().toRawUTF8(), times);
}

// At 20000 characters this is well past the default limit of 8192 bytes, so a write that contains
// it breaks off partway instead of failing at the first byte.
const juce::String big = juce::String::repeatedString ("x", 20000);
} // namespace

TEST (CheckedWrite, AFullDiskFailsAndLeavesEveryOldFileAsItWas)
{
    struct Case
    {
        const char* what;
        // Makes the old file (if any) and returns the writer to run on the full disk.
        std::function<std::function<bool()> (const juce::File& folder)> setUp;
        // Null when the case starts without an old file; then only the folder's listing is
        // compared.
        const char* target; // the file that must not change
    };
    const std::vector<Case> cases = {
        { "forty Song Lab songs and one more",
          [] (const juce::File& folder) -> std::function<bool()> {
              // This instance ends with the setup, so the returned writer opens its own on the
              // stored file. The case relies on the file with all the songs being larger than the
              // child's limit, since no single song here is big.
              LabInstance lab (folder);
              for (int i = 0; i < 40; ++i)
                  lab.save ("Song " + juce::String (i), i + 1);
              return [folder] { return LabInstance (folder).save ("One more", 99); };
          },
          "Song Lab.xml" },
        { "a song file",
          [] (const juce::File& folder) -> std::function<bool()> {
              folder.getChildFile ("Song.zevosong").replaceWithText ("<ZEVOSong version=\"1\"/>");
              return [folder] { return replaceFileWith (folder.getChildFile ("Song.zevosong"), "<ZEVOSong a=\"" + big + "\"/>"); };
          },
          "Song.zevosong" },
        { "the settings",
          [] (const juce::File& folder) -> std::function<bool()> {
              juce::StringPairArray values;
              values.set ("language", "2");
              writeSettingsFile (folder.getChildFile ("ZEVO.settings"), values);
              // The lambda owns a copy of the values and is mutable so that it can add the long
              // one. The run in the child changes only the child's copy, and the later run in the
              // parent sets the same key itself.
              return [folder, values]() mutable {
                  values.set ("songFolder", "/" + big);
                  return writeSettingsFile (folder.getChildFile ("ZEVO.settings"), values).wasOk();
              };
          },
          "ZEVO.settings" },
        { "a take",
          [] (const juce::File& folder) -> std::function<bool()> {
              // A take has no status to ask for: storing returns the file it made, and an empty
              // File stands for failure.
              return [folder] { return storeTakeFile (folder, "2025-01-31 14.05.09", "Song", "<ZEVOTAKE>" + big + "</ZEVOTAKE>") != juce::File(); };
          },
          nullptr },
        { "any file",
          [] (const juce::File& folder) -> std::function<bool()> {
              folder.getChildFile ("plain").replaceWithText ("old");
              return [folder] { return writeFileChecked (folder.getChildFile ("plain"), big).wasOk(); };
          },
          "plain" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto folder = freshFolder ("full-disk");
        const auto write = c.setUp (folder);
        // Taken after the setup and before the child runs, so the listing includes the old file
        // and any difference later comes from the failed write.
        const auto before = entriesOf (folder);
        const auto old = c.target != nullptr ? bytesOf (folder.getChildFile (c.target)) : std::string();
        EXPECT_TRUE (reportsFailureOnAFullDisk (write)) << "reported as written";
        EXPECT_EQ (entriesOf (folder), before) << "a temporary file left, or a file cut";
        if (c.target != nullptr)
        {
            EXPECT_EQ (bytesOf (folder.getChildFile (c.target)), old);
        }
        // With room, the same write goes through.
        EXPECT_TRUE (write());
    }
}

TEST (CheckedWrite, AFileIsReplacedWholeWithItsModeAndNothingBeside)
{
    const auto folder = freshFolder ("replace");
    const auto file = folder.getChildFile ("a file");
    ASSERT_TRUE (writeFileChecked (file, juce::String ("first")).wasOk());
    // umask can only be read by setting it, so it is set and put back at once. The expected mode
    // follows from it: a mask of 0022 leaves 0644, a mask of 0077 leaves 0600.
    const auto mask = ::umask (0022);
    ::umask (mask);
    EXPECT_EQ (modeOf (file), 0644 & ~(int) mask);
    ::chmod (file.getFullPathName().toRawUTF8(), 0600);
    // The mode was narrowed to 0600 by hand just before. A replacement that took the mode of a
    // newly created file would widen it again, so the old file's mode has to be carried over.
    ASSERT_TRUE (writeFileChecked (file, juce::String ("second, longer")).wasOk());
    EXPECT_EQ (bytesOf (file), "second, longer");
    EXPECT_EQ (modeOf (file), 0600);
    // A null pointer is accepted when the length is 0, and the result is an empty file rather than
    // a failure or a removed file.
    ASSERT_TRUE (writeFileChecked (file, nullptr, 0).wasOk());
    EXPECT_EQ (file.getSize(), 0);
    EXPECT_EQ (entriesOf (folder), "a file\n");
    // A folder that cannot be written: a failure, the file as it was.
    ASSERT_TRUE (writeFileChecked (file, juce::String ("kept")).wasOk());
    ::chmod (folder.getFullPathName().toRawUTF8(), 0500);
    // The file itself is still writable at 0600; only the folder refuses new entries. The expected
    // failure therefore depends on the writer needing a new entry in the folder instead of writing
    // into the old file.
    if (::access (folder.getFullPathName().toRawUTF8(), W_OK) != 0) // root writes anyway
    {
        EXPECT_TRUE (writeFileChecked (file, juce::String ("lost")).failed());
    }
    ::chmod (folder.getFullPathName().toRawUTF8(), 0700);
    EXPECT_EQ (bytesOf (file), "kept");
}

TEST (CheckedWrite, SavingThroughALinkUpdatesTheFileItLeadsTo)
{
    struct Case
    {
        const char* what;
        const char* linkTo;   // the link's text, relative to the folder "home"
        const char* realFile; // where the bytes must land, below the sandbox
    };
    const Case cases[] = {
        { "an absolute link", "@/synced/Song Lab.xml", "synced/Song Lab.xml" },
        { "a relative link", "../synced/Song Lab.xml", "synced/Song Lab.xml" },
        { "a link to a link", "@/home/second", "synced/Song Lab.xml" },
        { "a link to nothing yet", "../synced/new.xml", "synced/new.xml" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto box = freshFolder ("links");
        const auto home = box.getChildFile ("home"), synced = box.getChildFile ("synced");
        home.createDirectory();
        synced.createDirectory();
        synced.getChildFile ("Song Lab.xml").replaceWithText ("old");
        // Made in every case, though only the link to a link goes through it, so the expected
        // listing of "home" is the same for all cases.
        link ("../synced/Song Lab.xml", home.getChildFile ("second"));
        const juce::String to (c.linkTo);
        // A leading @ stands for the sandbox path, which is known only at run time:
        // "@/home/second" becomes that path followed by "/home/second". Other texts are used as
        // they are and stay relative.
        link (to.startsWithChar ('@') ? box.getFullPathName() + to.substring (1) : to, home.getChildFile ("Song Lab.xml"));

        ASSERT_TRUE (writeFileChecked (home.getChildFile ("Song Lab.xml"), juce::String ("new")).wasOk());
        // Reading through the link alone would not show a mistake: had the link been replaced by a
        // plain file, the new bytes would be found there too. So the link and the real file are
        // checked separately.
        EXPECT_TRUE (home.getChildFile ("Song Lab.xml").isSymbolicLink());
        EXPECT_EQ (bytesOf (box.getChildFile (c.realFile)), "new");
        EXPECT_EQ (entriesOf (home), "Song Lab.xml\nsecond\n");
        EXPECT_EQ (entriesOf (synced).find (".zevo-"), std::string::npos) << entriesOf (synced);
    }
}

TEST (CheckedWrite, NoFolderPipeOrDeviceIsReplaced)
{
    const auto box = freshFolder ("not-files");
    fifo (box.getChildFile ("pipe"));
    box.getChildFile ("folder").createDirectory();
    link ("/dev/zero", box.getChildFile ("zero"));
    link ("pipe", box.getChildFile ("to pipe"));
    // These two links lead to each other, so following them never reaches a file. The write has to
    // give up with a failure instead of looping or replacing one of the links.
    link ("loop b", box.getChildFile ("loop a"));
    link ("loop a", box.getChildFile ("loop b"));
    const auto before = entriesOf (box);
    for (const char* name : { "pipe", "folder", "zero", "to pipe", "loop a" })
        EXPECT_TRUE (writeFileChecked (box.getChildFile (name), juce::String ("x")).failed()) << name;
    EXPECT_EQ (entriesOf (box), before);
    struct stat st {};
    // The listing compares names only and would not notice a plain file put in the pipe's place,
    // so the type of the entry is checked as well.
    ASSERT_EQ (::lstat (box.getChildFile ("pipe").getFullPathName().toRawUTF8(), &st), 0);
    EXPECT_TRUE (S_ISFIFO (st.st_mode));
}

TEST (CheckedWrite, TakesAppearWholeUnderTheirNameNeverOverAnother)
{
    const auto folder = freshFolder ("takes");
    const auto first = storeTakeFile (folder, "2025-01-31 14.05.09", "Song", "<ZEVOTAKE>1</ZEVOTAKE>");
    const auto second = storeTakeFile (folder, "2025-01-31 14.05.09", "Song", "<ZEVOTAKE>2</ZEVOTAKE>");
    EXPECT_EQ (first.getFileName(), "2025-01-31 14.05.09 Song.zevotake");
    EXPECT_EQ (second.getFileName(), "2025-01-31 14.05.09 Song 2.zevotake");
    EXPECT_EQ (bytesOf (first), "<ZEVOTAKE>1</ZEVOTAKE>");
    // A link planted at the next name is not written through.
    link ("/dev/null", folder.getChildFile ("2025-01-31 14.05.09 Song 3.zevotake"));
    const auto third = storeTakeFile (folder, "2025-01-31 14.05.09", "Song", "<ZEVOTAKE>3</ZEVOTAKE>");
    // Number 2 is taken by a file and number 3 by the link, so the third take moves on to 4. A
    // name counts as taken even when what it leads to is not a regular file.
    EXPECT_EQ (third.getFileName(), "2025-01-31 14.05.09 Song 4.zevotake");
    // The unnumbered take comes last because a space sorts before the dot of the extension.
    EXPECT_EQ (entriesOf (folder), "2025-01-31 14.05.09 Song 2.zevotake\n2025-01-31 14.05.09 Song 3.zevotake\n"
                                   "2025-01-31 14.05.09 Song 4.zevotake\n2025-01-31 14.05.09 Song.zevotake\n");
}

TEST (CheckedWrite, OnlyStaleTemporaryFilesOfGoneWritersAreRemoved)
{
    const auto folder = freshFolder ("stale");
    const auto gone = (int) goneProcess(), alive = (int) ::getpid();
    struct Case
    {
        juce::String name;
        int secondsAgo;
        bool removed;
    };
    const auto own = [] (int pid, const char* random) { return ".zevo-" + juce::String (pid) + "-" + random + ".tmp"; };
    const Case cases[] = {
        { own (gone, "1a2b3c4d5e6f7a8b"), 3600, true },
        { own (gone, "2a"), 5, false },    // a minute has not passed
        { own (alive, "3a"), 3600, false }, // its writer may still be saving
        { own (1, "4a"), 3600, false },     // a process of another user, or init
        { ".zevo-" + juce::String (gone) + "-XYZ.tmp", 3600, false }, // not our naming
        { ".zevo-" + juce::String (gone) + "-1a2b.txt", 3600, false },
        { "Song Lab.xml", 3600, false },
    };
    for (const auto& c : cases)
    {
        folder.getChildFile (c.name).replaceWithText ("partial");
        // The age is set after the text is written, since writing would set the modification time
        // back to now.
        makeOld (folder.getChildFile (c.name), c.secondsAgo);
    }
    // A folder of that name is never removed.
    folder.getChildFile (".zevo-" + juce::String (gone) + "-ff.tmp").createDirectory();
    // Aged like the others, and named after a process that is gone, so being a folder is the only
    // thing that keeps it.
    makeOld (folder.getChildFile (".zevo-" + juce::String (gone) + "-ff.tmp"), 3600);

    // Just the first case meets every condition: our naming, a writer that is gone and enough age.
    // Each of the other cases breaks one of them, so a check that is dropped shows up as a wrong
    // count and a missing file.
    EXPECT_EQ (removeStaleTemporaryFiles (folder), 1);
    for (const auto& c : cases)
        EXPECT_EQ (folder.getChildFile (c.name).exists(), ! c.removed) << c.name;
    EXPECT_TRUE (folder.getChildFile (".zevo-" + juce::String (gone) + "-ff.tmp").isDirectory());
    EXPECT_EQ (removeStaleTemporaryFiles (juce::File()), 0);

    // The writer's own temporary file carries its process id, and is kept while it writes.
    const auto empty = freshFolder ("stale-own");
    {
        // The inner block limits the life of the pending file. Nothing puts it in place under a
        // final name, so its temporary file has to disappear when the block ends, which the empty
        // listing after it confirms.
        PendingFile pending (empty, "x", 1, -1);
        ASSERT_TRUE (pending.status().wasOk());
        const auto name = juce::String (entriesOf (empty)).trim();
        int pid = 0;
        EXPECT_TRUE (isOwnTemporaryName (name, pid)) << name;
        EXPECT_EQ (pid, (int) ::getpid());
        // Made an hour old so that its age no longer protects it; what keeps it is that the
        // process id in its name is this running test.
        makeOld (empty.getChildFile (name), 3600);
        EXPECT_EQ (removeStaleTemporaryFiles (empty), 0);
    }
    EXPECT_EQ (entriesOf (empty), "");
}

TEST (CheckedRead, PipesDevicesAndHugeFilesAreRefusedUnread)
{
    const auto box = freshFolder ("odd-objects");
    fifo (box.getChildFile ("pipe"));
    link ("pipe", box.getChildFile ("to pipe"));
    link ("/dev/zero", box.getChildFile ("zero"));
    link ("nothing here", box.getChildFile ("dangling"));
    box.getChildFile ("folder").createDirectory();
    // One byte over the cap, the smallest size that must be refused.
    sparse (box.getChildFile ("huge"), kMaxXmlFileBytes + 1);
    box.getChildFile ("song").replaceWithText ("<ZEVOSong version=\"1\"/>");
    struct Case
    {
        const char* name;
        FileRead expected;
    };
    const Case cases[] = {
        { "pipe", FileRead::notAFile },   { "to pipe", FileRead::notAFile }, { "zero", FileRead::notAFile },
        { "folder", FileRead::notAFile }, { "huge", FileRead::tooLarge },    { "dangling", FileRead::missing },
        { "missing", FileRead::missing }, { "song", FileRead::read },
    };
    // Blocking on a pipe would hang here: the alarm ends the test instead.
    ::alarm (30);
    for (const auto& c : cases)
    {
        const auto file = box.getChildFile (c.name);
        juce::MemoryBlock bytes;
        EXPECT_EQ (readRegularFile (file, bytes, kMaxXmlFileBytes), c.expected) << c.name;
        if (c.expected == FileRead::read)
            continue;
        // A refusal leaves no partial content behind for a caller that forgets to look at the
        // result. The higher-level readers below must refuse the same path, because each of them
        // could otherwise block on the pipe or read the device without end.
        EXPECT_EQ (bytes.getSize(), 0u) << c.name;
        EXPECT_EQ (readXmlFileGuarded (file), nullptr) << c.name;
        SongRead song;
        EXPECT_FALSE (readSongFile (file, song)) << c.name;
        TakeRead take;
        EXPECT_FALSE (readTakeFile (file, take)) << c.name;
        EXPECT_NE (readLabFile (file).state, LabFileContents::State::read) << c.name;
    }
    ::alarm (0);
    // A file that grows past the cap while it is read is refused too.
    juce::MemoryBlock bytes;
    EXPECT_EQ (readRegularFile (box.getChildFile ("song"), bytes, 10), FileRead::tooLarge);
    // The song text is exactly 23 bytes long, so a file as large as the cap is still read; only
    // more than the cap is too large.
    EXPECT_EQ (readRegularFile (box.getChildFile ("song"), bytes, 23), FileRead::read);
    EXPECT_EQ (bytes.getSize(), 23u);
}

TEST (CheckedRead, ListingsShowOnlyWhatLeadsToARegularFile)
{
    const auto box = freshFolder ("listings");
    box.getChildFile ("elsewhere.txt").replaceWithText ("<ZEVOSong version=\"1\"/>");
    for (const char* extension : { ".zevotake", ".zevosong" })
    {
        const juce::String e (extension);
        box.getChildFile ("2025-01-01 10.00.00 plain" + e).replaceWithText ("<x/>");
        fifo (box.getChildFile ("2025-01-02 10.00.00 pipe" + e));
        link ("/dev/zero", box.getChildFile ("2025-01-03 10.00.00 zero" + e));
        // The link's own name carries the extension while its target ends in .txt: the listing
        // goes by the name of the entry and by the kind of object it leads to.
        link ("elsewhere.txt", box.getChildFile ("2025-01-04 10.00.00 linked" + e));
        link ("nothing", box.getChildFile ("2025-01-05 10.00.00 dangling" + e));
        box.getChildFile ("2025-01-06 10.00.00 folder" + e).createDirectory();
    }
    juce::StringArray takes, songs;
    for (const auto& f : listTakeFiles (box))
        takes.add (f.getFileName());
    for (const auto& f : listSongFiles (box))
        songs.add (f.getFileName());
    // The same two entries come back in opposite orders: takes run from the last name to the
    // first, songs from the first to the last.
    EXPECT_EQ (takes.joinIntoString ("|"), "2025-01-04 10.00.00 linked.zevotake|2025-01-01 10.00.00 plain.zevotake");
    EXPECT_EQ (songs.joinIntoString ("|"), "2025-01-01 10.00.00 plain.zevosong|2025-01-04 10.00.00 linked.zevosong");
    // Pruning counts and deletes only take files.
    pruneTakeFiles (box, juce::File());
    EXPECT_TRUE (box.getChildFile ("2025-01-02 10.00.00 pipe.zevotake").exists());
}

TEST (SettingsFile, ReadsBackWhatItWroteAndWhatJuceWrote)
{
    const auto folder = freshFolder ("settings");
    const auto file = folder.getChildFile ("ZEVO.settings");
    juce::StringPairArray values (false);
    values.set ("language", "4");
    values.set ("hoverHelp", "0");
    // Quotes, angle brackets and the ampersand have to be escaped in XML, and the other letters
    // need UTF-8. fromUTF8 is needed because a juce::String built from a plain char pointer
    // expects ASCII.
    values.set ("songFolder", juce::String::fromUTF8 ("/home/p/Lieder & \"<Süß>\" 曲"));
    ASSERT_TRUE (writeSettingsFile (file, values).wasOk());
    EXPECT_EQ (xmllintErrors (file), "");
    juce::StringPairArray read;
    EXPECT_EQ (readSettingsFile (file, read), SettingsRead::read);
    EXPECT_EQ (read, values);

    // A file an earlier version wrote through JUCE's PropertiesFile, a value that is XML included.
    {
        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        // PropertiesFile loads what is already at the path, so the three values written above are
        // cleared first; otherwise the count of 2 below would not hold. When JUCE saves a value
        // that parses as XML, it stores it as a child element instead of an attribute.
        juce::PropertiesFile juceFile (file, options);
        juceFile.clear();
        juceFile.setValue ("sunSky", "0");
        juceFile.setValue ("xml", "<a b=\"1\"/>");
        ASSERT_TRUE (juceFile.save());
    }
    EXPECT_EQ (readSettingsFile (file, read), SettingsRead::read);
    EXPECT_EQ (read["sunSky"], "0");
    EXPECT_EQ (read["xml"], "<a b=\"1\"/>");
    EXPECT_EQ (read.size(), 2);

    // A value that is XML with text ahead of its elements reads, its text after them.
    const std::string mixed = "<PROPERTIES><VALUE name=\"xml\"><a>t<b><c/></b></a></VALUE></PROPERTIES>";
    ASSERT_TRUE (writeFileChecked (file, mixed.data(), mixed.size()).wasOk());
    EXPECT_EQ (readSettingsFile (file, read), SettingsRead::read);
    EXPECT_EQ (read["xml"], "<a><b><c/></b>t</a>");
    EXPECT_EQ (readSettingsFile (folder.getChildFile ("none"), read), SettingsRead::missing);
}

TEST (SettingsFile, ADamagedFileIsSetAsideAndTheDefaultsUsed)
{
    // The elements are opened and never closed, giving 200000 levels of nesting. A parser that
    // calls itself for each level could run out of stack here, so the file must be refused before
    // that.
    std::string deep = "<PROPERTIES>";
    for (int i = 0; i < 200000; ++i)
        deep += "<VALUE>";
    const std::string damaged[] = {
        deep,
        "<PROPERTIES><?x?>t</PROPERTIES>",
        "<PROPERTIES><VALUE name=\"language\" val=\"2\"/></PROPERTIES>\xc3",
        "<OTHER><VALUE name=\"language\" val=\"2\"/></OTHER>",
        "not xml",
        "",
    };
    const auto folder = freshFolder ("damaged-settings");
    const auto file = folder.getChildFile ("ZEVO.settings");
    int n = 0;
    for (const auto& text : damaged)
    {
        SCOPED_TRACE (text.substr (0, 40));
        ASSERT_TRUE (writeFileChecked (file, text.data(), text.size()).wasOk());
        juce::StringPairArray read;
        // Planted to show that a failed read empties the caller's values, so settings from before
        // cannot mix with the defaults.
        read.set ("stale", "1");
        EXPECT_EQ (readSettingsFile (file, read), SettingsRead::setAside);
        EXPECT_EQ (read.size(), 0);
        // The damaged file is moved away, not copied, so the next round starts with the name free.
        EXPECT_FALSE (file.exists());
        // The rounds share one folder, so the names set aside count up: the first has no number,
        // the second is "ZEVO (unreadable 2).settings". The increment happens in the condition, so
        // both branches see the new n.
        const auto aside = folder.getChildFile (++n == 1 ? juce::String ("ZEVO (unreadable).settings")
                                                         : "ZEVO (unreadable " + juce::String (n) + ").settings");
        EXPECT_EQ (bytesOf (aside), text);
    }
    // Too large to be a settings file: not read at all.
    sparse (file, kMaxSettingsFileBytes + 1);
    juce::StringPairArray read;
    EXPECT_EQ (readSettingsFile (file, read), SettingsRead::setAside);

    // A pipe or a folder in its place: defaults, and it stays (a save then fails).
    ::alarm (30);
    // The oversized file was set aside just above, which leaves the name free; mkfifo would fail
    // on an existing entry.
    fifo (file);
    EXPECT_EQ (readSettingsFile (file, read), SettingsRead::notAFile);
    EXPECT_TRUE (writeSettingsFile (file, read).failed());
    ::alarm (0);
    ::unlink (file.getFullPathName().toRawUTF8());
    file.createDirectory();
    EXPECT_EQ (readSettingsFile (file, read), SettingsRead::notAFile);
    EXPECT_TRUE (file.isDirectory());
    file.deleteRecursively();

    // Through a link: the damaged file is set aside beside itself, the link kept, and
    // the next save lands where the link leads.
    const auto synced = freshFolder ("synced-settings");
    synced.getChildFile ("mine.settings").replaceWithText ("<PROPERTIES><?x?>t</PROPERTIES>");
    link (synced.getChildFile ("mine.settings").getFullPathName(), file);
    // Setting aside moves the file the link leads to, so the link then points at nothing. The save
    // below has to create that target again instead of replacing the link.
    EXPECT_EQ (readSettingsFile (file, read), SettingsRead::setAside);
    EXPECT_TRUE (synced.getChildFile ("mine (unreadable).settings").existsAsFile());
    read.set ("language", "3");
    ASSERT_TRUE (writeSettingsFile (file, read).wasOk());
    EXPECT_TRUE (file.isSymbolicLink());
    // Read by the real path and not through the link, which proves where the save landed.
    EXPECT_EQ (readSettingsFile (synced.getChildFile ("mine.settings"), read), SettingsRead::read);
    EXPECT_EQ (read["language"], "3");
}
