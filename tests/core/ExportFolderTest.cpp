/*
 * Checks that takes are exported into a folder that belongs to the user alone, and that a write
 * leaves either the whole file or nothing. Each test builds a throwaway sandbox with the export
 * folder inside and a witness file beside it, tampers with modes, owners, links or limits, and
 * then looks at what is on disk. Refusal shows as an empty juce::File. Some tests change
 * process-wide state such as the umask or the environment and put it back before they end.
 */
#include "platform/ExportFolder.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tolvane;

namespace
{
// Uses lstat, so a symbolic link is judged itself and not by its target. Returns -1 when there is
// nothing at the path.
int modeOf (const juce::File& f)
{
    struct stat st;
    return ::lstat (f.getFullPathName().toRawUTF8(), &st) == 0 ? (int) (st.st_mode & 07777) : -1;
}

// A fresh folder to play in; everything outside the private folder is watched.
struct Sandbox
{
    // createTempFile only picks an unused name; the constructor makes the folder.
    juce::File root = juce::File::createTempFile ("zevo-sandbox");
    juce::File outside;
    juce::File folder;

    Sandbox()
    {
        root.createDirectory();
        outside = root.getChildFile ("outside.txt");
        outside.replaceWithText ("not the take");
        folder = privateFolder (root.getChildFile ("export"));
    }
    // Tests may leave the export folder without write permission, and then its contents could not
    // be deleted, so the mode is put back first.
    ~Sandbox()
    {
        ::chmod (root.getChildFile ("export").getFullPathName().toRawUTF8(), 0700);
        root.deleteRecursively();
    }

    std::string files() const { return zevo::test::listFiles (root.getFullPathName().toStdString()); }
    bool outsideUntouched() const { return outside.loadFileAsString() == "not the take"; }
};

// The environment variable set for one scope, then put back.
struct ScopedEnv
{
    std::string name;
    // Empty when the variable was not set at all, which is different from being set to an empty
    // text.
    std::optional<std::string> old;
    ScopedEnv (const char* n, const char* value) : name (n)
    {
        // The value is copied at once, because setenv may invalidate the pointer that getenv
        // returned.
        if (const char* v = std::getenv (n))
            old = v;
        value != nullptr ? ::setenv (n, value, 1) : ::unsetenv (n);
    }
    ~ScopedEnv() { old ? ::setenv (name.c_str(), old->c_str(), 1) : ::unsetenv (name.c_str()); }
};

// sizeof counts the closing zero, so 16 bytes are written and compared.
const char kTake[] = "MThd take bytes";
} // namespace

TEST (ExportFolder, IsMadePrivateAndCheckedEveryTime)
{
    Sandbox box;
    ASSERT_NE (box.folder, juce::File());
    EXPECT_EQ (modeOf (box.folder), 0700);

    // Even under a umask that would take the owner's bits away.
    const auto old = ::umask (0277);
    // A plain mkdir with mode 0700 would end up as 0500 under this umask, so the mode has to be
    // set again afterwards.
    const auto made = privateFolder (box.root.getChildFile ("under-umask"));
    ::umask (old);
    EXPECT_NE (made, juce::File());
    EXPECT_EQ (modeOf (box.root.getChildFile ("under-umask")), 0700);

    // Once another mode, it is refused (and left as it is).
    ::chmod (box.folder.getFullPathName().toRawUTF8(), 0755);
    EXPECT_EQ (privateFolder (box.folder), juce::File());
    EXPECT_EQ (modeOf (box.folder), 0755);
    // A link to a private folder, or a file, is no folder of ours.
    const auto link = box.root.getChildFile ("link");
    // The target is itself a valid private folder, so the refusal below can come from the link
    // alone.
    ASSERT_EQ (::symlink (made.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    EXPECT_EQ (privateFolder (link), juce::File());
    EXPECT_EQ (privateFolder (box.outside), juce::File());
    EXPECT_EQ (privateFolder (juce::File()), juce::File());
}

TEST (ExportFolder, AFolderOfAnotherOwnerIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can hand a folder to another user";
    Sandbox box;
    // The mode stays 0700 and root could still write there, so the refusal rests on the owner
    // alone.
    ASSERT_EQ (::chown (box.folder.getFullPathName().toRawUTF8(), 65534, 65534), 0);
    EXPECT_FALSE (isPrivateFolder (box.folder));
    EXPECT_EQ (writeWholeFile (box.folder, "take.mid", kTake, sizeof kTake), juce::File());
    EXPECT_FALSE (box.folder.getChildFile ("take.mid").exists());
}

TEST (ExportFolder, LivesInTheRuntimeFolderElseInTheTemporaryOne)
{
    Sandbox box;
    const auto runtime = box.root.getChildFile ("runtime");
    runtime.createDirectory();
    {
        ScopedEnv env ("XDG_RUNTIME_DIR", runtime.getFullPathName().toRawUTF8());
        EXPECT_EQ (exportFolder(), runtime.getChildFile ("zevo-export"));
        EXPECT_EQ (modeOf (runtime.getChildFile ("zevo-export")), 0700);
    }
    const auto tmp = box.root.getChildFile ("tmp");
    tmp.createDirectory();
    // The user id in the name keeps users apart who share one temporary folder.
    const auto expected = tmp.getChildFile ("zevo-export-" + juce::String ((int) ::geteuid()));
    // Unset, relative and missing runtime folders all fall back to the temporary one. The cast
    // gives the list one element type, which a bare nullptr would prevent.
    for (const char* runtimeValue : { (const char*) nullptr, "relative/runtime", "/no/such/folder" })
    {
        ScopedEnv env ("XDG_RUNTIME_DIR", runtimeValue);
        ScopedEnv tmpdir ("TMPDIR", tmp.getFullPathName().toRawUTF8());
        EXPECT_EQ (exportFolder(), expected) << (runtimeValue ? runtimeValue : "unset");
    }
    // Planted by someone else as a link: not used.
    {
        ScopedEnv env ("XDG_RUNTIME_DIR", runtime.getFullPathName().toRawUTF8());
        // The real folder from the first block must go before the link can take its name.
        runtime.getChildFile ("zevo-export").deleteRecursively();
        ASSERT_EQ (::symlink (tmp.getFullPathName().toRawUTF8(), runtime.getChildFile ("zevo-export").getFullPathName().toRawUTF8()), 0);
        // A refused folder gives no folder at all; there is no fallback to the temporary one here.
        EXPECT_EQ (exportFolder(), juce::File());
    }
}

TEST (ExportFolder, AWholeFileOrNothing)
{
    Sandbox box;
    const auto file = writeWholeFile (box.folder, "take.mid", kTake, sizeof kTake);
    EXPECT_EQ (file, box.folder.getChildFile ("take.mid"));
    juce::MemoryBlock read;
    ASSERT_TRUE (file.loadFileAsData (read));
    EXPECT_EQ (read, juce::MemoryBlock (kTake, sizeof kTake));
    EXPECT_EQ (modeOf (file), 0600);
    // Written again under the same name, it is replaced; no partial file stays.
    EXPECT_EQ (writeWholeFile (box.folder, "take.mid", "x", 1), file);
    EXPECT_EQ (file.getSize(), 1);
    // The full listing would also show a partial file left under another name.
    EXPECT_EQ (box.files(), "export/take.mid\noutside.txt\n");
    // Names that would leave the folder.
    for (const char* name : { "", "../outside.txt", ".", ".." })
        EXPECT_EQ (writeWholeFile (box.folder, name, kTake, sizeof kTake), juce::File()) << name;
    // From the export folder, "../outside.txt" names exactly this witness file, so a write that
    // followed it would show here.
    EXPECT_TRUE (box.outsideUntouched());
}

TEST (ExportFolder, ALinkPlantedAtTheNameIsReplacedNotWrittenThrough)
{
    Sandbox box;
    const auto name = box.folder.getChildFile ("take.mid");
    // Opening this name for writing in the ordinary way would follow the link and overwrite the
    // witness file.
    ASSERT_EQ (::symlink (box.outside.getFullPathName().toRawUTF8(), name.getFullPathName().toRawUTF8()), 0);
    EXPECT_EQ (writeWholeFile (box.folder, "take.mid", kTake, sizeof kTake), name);
    EXPECT_FALSE (name.isSymbolicLink());
    EXPECT_EQ (name.getSize(), (juce::int64) sizeof kTake);
    EXPECT_TRUE (box.outsideUntouched());
}

TEST (ExportFolder, FailuresLeaveNothingAtTheName)
{
    struct Case
    {
        const char* what;
        void (*spoil) (const juce::File& folder);
    };
    // Mode 0770 would still let the owner write, so that refusal comes from the check of the mode
    // and not from the system.
    const Case cases[] = {
        { "a read-only folder", [] (const juce::File& f) { ::chmod (f.getFullPathName().toRawUTF8(), 0500); } },
        { "a folder of another mode", [] (const juce::File& f) { ::chmod (f.getFullPathName().toRawUTF8(), 0770); } },
        { "the folder gone", [] (const juce::File& f) { f.deleteRecursively(); } },
    };
    for (const auto& c : cases)
    {
        Sandbox box;
        c.spoil (box.folder);
        EXPECT_EQ (writeWholeFile (box.folder, "take.mid", kTake, sizeof kTake), juce::File()) << c.what;
        EXPECT_FALSE (box.folder.getChildFile ("take.mid").exists()) << c.what;
        ::chmod (box.folder.getFullPathName().toRawUTF8(), 0700);
        // Counts whatever is in the folder, so a leftover partial file is caught as well as one
        // under the final name.
        EXPECT_EQ (box.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << c.what;
        EXPECT_TRUE (box.outsideUntouched()) << c.what;
    }
}

TEST (ExportFolder, AWriteThatFailsAfterTheFileWasOpenedLeavesNothing)
{
    Sandbox box;
    // Sixteen times the limit set below, so the write breaks off after the file has been opened.
    const std::vector<char> big (64 * 1024, 'm');
    // In a child: files may not grow past 4 KB there, and the write fails instead of
    // stopping the process.
    const pid_t child = ::fork();
    // The size limit and the ignored signal are set in the child alone and so cannot disturb later
    // tests. The child leaves through _exit, which skips destructors; otherwise its copy of the
    // sandbox would delete the folder before the parent looks at it.
    ASSERT_GE (child, 0);
    if (child == 0)
    {
        ::signal (SIGXFSZ, SIG_IGN);
        const rlimit limit { 4096, 4096 };
        ::setrlimit (RLIMIT_FSIZE, &limit);
        const bool written = writeWholeFile (box.folder, "take.mid", big.data(), big.size()) != juce::File();
        ::_exit (written ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ (::waitpid (child, &status, 0), child);
    // A child killed by a signal has no exit status to read, so this is checked first.
    ASSERT_TRUE (WIFEXITED (status));
    EXPECT_EQ (WEXITSTATUS (status), 0) << "the failed write was reported as written";
    EXPECT_EQ (box.files(), "outside.txt\n");
    EXPECT_TRUE (box.outsideUntouched());
}
