/*
 * Picks this user's export folder, refuses it unless it is private, and writes files into it.
 * exportFolder chooses the place and hands it to privateFolder, which creates it and lets
 * isPrivateFolder decide. writeWholeFile asks isPrivateFolder again, so a folder changed in
 * between is refused. Failure comes back as an empty File.
 */
#include "platform/ExportFolder.h"
#include "platform/CheckedWrite.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane
{
namespace
{
bool isFolderPath (const char* value)
{
    struct stat st;
    return value != nullptr && value[0] == '/' && ::stat (value, &st) == 0 && S_ISDIR (st.st_mode);
}
} // namespace

bool isPrivateFolder (const juce::File& folder)
{
    struct stat st;
    const auto path = folder.getFullPathName();
    // lstat looks at the path itself, so a link to a private folder fails. The mask includes the
    // set-id and sticky bits: 0700 passes, 01700 and 0750 do not.
    return path.isNotEmpty() && ::lstat (path.toRawUTF8(), &st) == 0 && S_ISDIR (st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & 07777) == 0700;
}

juce::File privateFolder (const juce::File& folder)
{
    const auto path = folder.getFullPathName();
    if (path.isEmpty())
        return {};
    // Made here, it is chmod-ed too: the umask may have taken bits away.
    if (::mkdir (path.toRawUTF8(), 0700) == 0)
        ::chmod (path.toRawUTF8(), 0700);
    // A failed mkdir is no error yet: the folder may be there from an earlier call.
    return isPrivateFolder (folder) ? folder : juce::File();
}

juce::File exportFolder()
{
    if (const char* runtime = std::getenv ("XDG_RUNTIME_DIR"); isFolderPath (runtime))
        return privateFolder (juce::File (juce::CharPointer_UTF8 (runtime)).getChildFile ("zevo-export"));
    const char* tmp = std::getenv ("TMPDIR");
    const juce::File base (juce::CharPointer_UTF8 (isFolderPath (tmp) ? tmp : "/tmp"));
    return privateFolder (base.getChildFile ("zevo-export-" + juce::String ((int) ::geteuid())));
}

juce::File writeWholeFile (const juce::File& folder, const juce::String& name, const void* data, size_t size)
{
    // A slash or a dot name would lead out of the checked folder.
    if (! isPrivateFolder (folder) || name.isEmpty() || name.containsChar ('/') || name == "." || name == "..")
        return {};
    const auto target = folder.getChildFile (name);

    // A new file of mode 0600; renamed onto the name, which replaces a link planted
    // there rather than writing through it.
    PendingFile pending (folder, data, size, 0600);
    if (pending.replace (target).failed())
        return {};
    return target;
}
} // namespace tolvane
