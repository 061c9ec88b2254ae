#include "platform/Trash.h"
#include "platform/UserFolders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane
{
namespace
{
// A folder of the Trash, made private when it is new; false when the path is
// something else than a folder.
bool ensureFolder (const std::string& path)
{
    if (::mkdir (path.c_str(), 0700) == 0)
        return true;
    struct stat st {};
    return errno == EEXIST && ::stat (path.c_str(), &st) == 0 && S_ISDIR (st.st_mode);
}

bool exists (const std::string& path)
{
    struct stat st {};
    return ::lstat (path.c_str(), &st) == 0 || errno != ENOENT;
}

std::string localTimeNow()
{
    const std::time_t now = std::time (nullptr);
    std::tm local {};
    ::localtime_r (&now, &local);
    char text[32] = {};
    std::strftime (text, sizeof (text), "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

bool writeAll (int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size())
    {
        const auto n = ::write (fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += (size_t) n;
    }
    return true;
}

// The name's nth candidate: "Song Lab.xml", "Song Lab.2.xml", "Song Lab.3.xml" ...
// Its stem is cut between characters so that the info file's name (the candidate and
// ".trashinfo") still fits a Linux file name's 255 bytes.
std::string candidateName (const juce::File& file, int n)
{
    const auto tail = ((n == 1 ? juce::String() : "." + juce::String (n)) + file.getFileExtension()).toStdString();
    const int room = 255 - (int) std::strlen (".trashinfo") - (int) tail.size();
    std::string stem;
    const auto whole = file.getFileNameWithoutExtension();
    for (auto c = whole.getCharPointer(); ! c.isEmpty(); ++c)
    {
        const auto one = juce::String::charToString (*c).toStdString();
        if ((int) (stem.size() + one.size()) > room)
            break;
        stem += one;
    }
    return stem + tail;
}

// Moves without replacing anything already at `to`.
bool moveNoReplace (const std::string& from, const std::string& to)
{
    if (::renameat2 (AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: the info file reserved the name, so only a
    // stray file of that name could be in the way.
    if (exists (to))
    {
        errno = EEXIST;
        return false;
    }
    return ::rename (from.c_str(), to.c_str()) == 0;
}
} // namespace

juce::File trashFolder()
{
    return xdgFolder ("XDG_DATA_HOME", ".local/share").getChildFile ("Trash");
}

juce::String trashPathEncoded (const juce::String& absolutePath)
{
    static const char* hex = "0123456789ABCDEF";
    const char* utf8 = absolutePath.toRawUTF8();
    std::string out;
    for (const char* p = utf8; *p != 0; ++p)
    {
        const auto c = (unsigned char) *p;
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
                          || c == '.' || c == '_' || c == '~' || c == '/';
        if (keep)
        {
            out += (char) c;
        }
        else
        {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return juce::String::fromUTF8 (out.data(), (int) out.size());
}

bool moveToTrash (const juce::File& file)
{
    const std::string source = file.getFullPathName().toStdString();
    if (source.empty() || ! exists (source))
        return false;

    const auto trash = trashFolder();
    const std::string trashPath = trash.getFullPathName().toStdString();
    // The parents of the Trash are the user's own data folders; the Trash and its
    // two folders are private.
    trash.getParentDirectory().createDirectory();
    const std::string filesPath = trashPath + "/files", infoPath = trashPath + "/info";
    if (! ensureFolder (trashPath) || ! ensureFolder (filesPath) || ! ensureFolder (infoPath))
        return false;

    const std::string info = "[Trash Info]\nPath=" + trashPathEncoded (file.getFullPathName()).toStdString()
                             + "\nDeletionDate=" + localTimeNow() + "\n";
    for (int n = 1; n < 1000; ++n)
    {
        const std::string name = candidateName (file, n);
        const std::string infoFile = infoPath + "/" + name + ".trashinfo";
        const int fd = ::open (infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const bool written = writeAll (fd, info);
        const bool closed = ::close (fd) == 0;
        const std::string target = filesPath + "/" + name;
        if (written && closed && moveNoReplace (source, target))
            return true;
        const bool taken = errno == EEXIST;
        ::unlink (infoFile.c_str());
        // A stray file of that name in files/ (its info gone): try the next name.
        if (! (written && closed && taken))
            return false;
    }
    return false;
}
} // namespace tolvane
