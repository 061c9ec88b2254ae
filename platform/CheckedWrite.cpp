/*
 * Saves files by writing a temporary neighbour and renaming it into place. writeFileChecked
 * follows the links, notes the old permission bits, builds a PendingFile and calls replace on it.
 * The PendingFile constructor does the writing and leaves its outcome in result, which replace and
 * placeNew consult before moving anything. A non-empty path means the temporary file is still
 * owned: placing it clears the path, otherwise the destructor deletes the file.
 * removeStaleTemporaryFiles sweeps up after processes that never reached that destructor.
 */
#include "platform/CheckedWrite.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane
{
namespace
{
// Both the naming in temporaryPathIn and the test in isOwnTemporaryName use these; after a change,
// leftovers under the old pattern are no longer recognised.
constexpr const char* kTempPrefix = ".zevo-";
constexpr const char* kTempSuffix = ".tmp";
// Linux follows at most 40 links in one path.
constexpr int kMaxLinks = 40;
constexpr time_t kStaleSeconds = 60;

juce::Result failed (const char* what, int error)
{
    return juce::Result::fail (juce::String (what) + ": " + juce::String (std::strerror (error)));
}

// The system may take only part of a request: of 10000 bytes it might accept 4096, and the next
// round offers the remaining 5904. A size of zero succeeds without a write.
juce::Result writeAll (int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const auto n = ::write (fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed ("write", errno);
        // No progress and no error: the disk is full in all but name.
        if (n == 0)
            return failed ("write", ENOSPC);
        data += n;
        size -= (size_t) n;
    }
    return juce::Result::ok();
}

// Gives "/a" for "/a/b", "/" for "/b" and "." for a bare name.
std::string folderOf (const std::string& path)
{
    const auto slash = path.rfind ('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string ("/") : path.substr (0, slash);
}

// The folder's entry made durable too: a rename survives a power cut only then.
void syncFolder (const std::string& folder)
{
    // Best effort: the rename has already happened by now, so a failure here is not reported.
    const int fd = ::open (folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync (fd);
    ::close (fd);
}

// From the kernel: JUCE's shared Random is not safe to use from two saving threads.
uint64_t randomBits()
{
    uint64_t bits = 0;
    if (::getrandom (&bits, sizeof bits, GRND_NONBLOCK) == (ssize_t) sizeof bits)
        return bits;
    // Reached when the kernel cannot supply the bits at once. The counter keeps two calls within
    // the same clock tick apart.
    static std::atomic<uint64_t> counter { 0 };
    return (uint64_t) std::chrono::steady_clock::now().time_since_epoch().count() * 1000003u + counter.fetch_add (1);
}

std::string temporaryPathIn (const std::string& folder)
{
    // Process id in decimal, a dash, then lower-case hex: isOwnTemporaryName accepts just this
    // shape.
    const auto name = juce::String (kTempPrefix) + juce::String ((int) ::getpid()) + "-"
                    + juce::String::toHexString ((juce::int64) randomBits()) + kTempSuffix;
    return (folder == "/" ? std::string() : folder) + "/" + name.toStdString();
}
} // namespace

juce::File linkTarget (const juce::File& file)
{
    std::string path = file.getFullPathName().toStdString();
    if (path.empty())
        return {};
    // The last component is followed one link at a time. A chain of 40 links still resolves,
    // because the 41st pass can return the name it ends on; a longer chain or a loop falls out
    // with an empty File.
    for (int hops = 0; hops <= kMaxLinks; ++hops)
    {
        struct stat st {};
        if (::lstat (path.c_str(), &st) != 0 || ! S_ISLNK (st.st_mode))
            return juce::File (juce::CharPointer_UTF8 (path.c_str()));
        char buffer[PATH_MAX];
        const auto n = ::readlink (path.c_str(), buffer, sizeof (buffer) - 1);
        // readlink adds no terminator and cuts silently, so a result that fills the buffer may be
        // incomplete and is refused.
        if (n <= 0 || n >= (ssize_t) sizeof (buffer) - 1)
            return {};
        buffer[n] = 0;
        // A link "/a/x" holding "b/c" leads to "/a/b/c".
        path = buffer[0] == '/' ? std::string (buffer) : folderOf (path) + "/" + buffer;
    }
    return {};
}

PendingFile::PendingFile (const juce::File& folder, const void* data, size_t size, int mode)
{
    const auto folderPath = folder.getFullPathName().toStdString();
    if (folderPath.empty())
    {
        result = juce::Result::fail ("no folder");
        return;
    }
    // A few tries: the random part makes a clash all but impossible.
    int fd = -1;
    // Only a name already taken is worth another try; other errors would just repeat.
    for (int attempt = 0; attempt < 4 && fd < 0; ++attempt)
    {
        path = temporaryPathIn (folderPath);
        // O_EXCL guarantees a fresh file, never an existing one or a link. When a mode is to be
        // applied later, the file starts at 0600, so its contents are not open to others
        // meanwhile.
        fd = ::open (path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode < 0 ? 0644 : 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
    {
        result = failed ("create", errno);
        path.clear();
        return;
    }
    // Each step runs only while result is still ok, so the first error is the one kept. fchmod is
    // needed because the umask trims the bits given to open: 0664 under umask 022 would end as
    // 0644.
    result = writeAll (fd, static_cast<const char*> (data), size);
    if (result.wasOk() && mode >= 0 && ::fchmod (fd, (mode_t) (mode & 0777)) != 0)
        result = failed ("chmod", errno);
    // The contents must be on disk before the rename, or a power cut could leave the final name on
    // an incomplete file.
    if (result.wasOk() && ::fsync (fd) != 0)
        result = failed ("fsync", errno);
    struct stat st {};
    if (result.wasOk() && (::fstat (fd, &st) != 0 || (uint64_t) st.st_size != (uint64_t) size))
        result = juce::Result::fail ("the file on disk is not the size written");
    // The descriptor is closed on success and failure alike, but a close error never hides an
    // earlier one.
    if (::close (fd) != 0 && result.wasOk())
        result = failed ("close", errno);
}

PendingFile::~PendingFile()
{
    if (! path.empty())
        ::unlink (path.c_str());
}

juce::Result PendingFile::replace (const juce::File& target)
{
    if (result.failed())
        return result;
    if (path.empty())
        return juce::Result::fail ("already placed");
    const auto name = target.getFullPathName().toStdString();
    // rename swaps the name in one step, so a reader opening it gets the old file or the new one.
    // If it fails, path stays set and the destructor removes the temporary file.
    if (::rename (path.c_str(), name.c_str()) != 0)
        return failed ("rename", errno);
    path.clear();
    syncFolder (folderOf (name));
    return juce::Result::ok();
}

PendingFile::Placed PendingFile::placeNew (const juce::File& target)
{
    if (result.failed() || path.empty())
        return Placed::failed;
    const auto name = target.getFullPathName().toStdString();
    // The test for an existing name and the rename are one kernel operation, leaving no gap in
    // which another process could create the name.
    if (::renameat2 (AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) != 0)
    {
        if (errno == EEXIST)
            return Placed::nameTaken;
        // A file system without the no-replace rename: a hard link is as exclusive.
        if (errno != EINVAL && errno != ENOSYS)
            return Placed::failed;
        if (::link (path.c_str(), name.c_str()) != 0)
            return errno == EEXIST ? Placed::nameTaken : Placed::failed;
        ::unlink (path.c_str());
    }
    path.clear();
    syncFolder (folderOf (name));
    return Placed::placed;
}

juce::Result writeFileChecked (const juce::File& target, const void* data, size_t size)
{
    const auto real = linkTarget (target);
    if (real == juce::File())
        return juce::Result::fail ("the links do not lead to a file");
    const auto name = real.getFullPathName().toStdString();

    // Stays -1 when nothing is at the name yet. Any other lstat error stops the save before a
    // temporary file is made.
    int mode = -1;
    struct stat st {};
    if (::lstat (name.c_str(), &st) == 0)
    {
        if (! S_ISREG (st.st_mode))
            return juce::Result::fail ("not a file: " + real.getFullPathName());
        mode = (int) (st.st_mode & 0777);
    }
    else if (errno != ENOENT)
    {
        return failed ("stat", errno);
    }

    // Built in the real file's own folder, since rename cannot cross file systems.
    PendingFile pending (real.getParentDirectory(), data, size, mode);
    return pending.replace (real);
}

juce::Result writeFileChecked (const juce::File& target, const juce::String& text)
{
    // The length is in bytes, not characters: "é" is one character but two bytes. The terminating
    // null is not written.
    return writeFileChecked (target, text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// For ".zevo-1234-9af.tmp" the middle is "1234-9af", the dash is at 4 and writerPid becomes 1234.
// At most nine digits are taken, which keeps the number within an int. Zero is refused, because
// kill with 0 addresses the caller's own process group instead of one process.
bool isOwnTemporaryName (const juce::String& name, int& writerPid)
{
    if (! name.startsWith (kTempPrefix) || ! name.endsWith (kTempSuffix))
        return false;
    const auto middle = name.substring ((int) std::strlen (kTempPrefix), name.length() - (int) std::strlen (kTempSuffix));
    const int dash = middle.indexOfChar ('-');
    if (dash <= 0 || dash > 9 || ! middle.substring (0, dash).containsOnly ("0123456789"))
        return false;
    const auto random = middle.substring (dash + 1);
    if (random.isEmpty() || ! random.containsOnly ("0123456789abcdef"))
        return false;
    writerPid = middle.substring (0, dash).getIntValue();
    return writerPid > 0;
}

int removeStaleTemporaryFiles (const juce::File& folder)
{
    const auto folderPath = folder.getFullPathName().toStdString();
    DIR* dir = folderPath.empty() ? nullptr : ::opendir (folderPath.c_str());
    if (dir == nullptr)
        return 0;
    const time_t now = ::time (nullptr);
    int removed = 0;
    while (const auto* entry = ::readdir (dir))
    {
        int pid = 0;
        if (! isOwnTemporaryName (juce::String (juce::CharPointer_UTF8 (entry->d_name)), pid))
            continue;
        const auto path = folderPath + "/" + entry->d_name;
        struct stat st {};
        // lstat judges the entry itself, so a link bearing such a name is left alone.
        if (::lstat (path.c_str(), &st) != 0 || ! S_ISREG (st.st_mode) || st.st_uid != ::geteuid())
            continue;
        // A modification time in the future gives a negative age, and the file is kept too.
        if (now - st.st_mtime < kStaleSeconds)
            continue;
        // Its writer still runs (or another process of that number does, or is
        // another user's): kept, it may be a save under way.
        if (::kill ((pid_t) pid, 0) == 0 || errno != ESRCH)
            continue;
        if (::unlink (path.c_str()) == 0)
            ++removed;
    }
    ::closedir (dir);
    return removed;
}
} // namespace tolvane
