#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// Every file the plug-in writes reaches the disk through here: the bytes go to a
// temporary file beside the target, every write, the fsync and the close are
// checked and the file's size compared with what was meant, and only then is the
// complete file renamed onto the name. On any failure the temporary file is
// removed and the old file stays as it was. (JUCE 7's FileOutputStream drops a
// short write on a full disk, and XmlElement::writeTo renames the cut file over
// the old one.) Message thread, or whichever thread saves a file; never the audio
// thread.
namespace tolvane
{
// The target through its symbolic links (relative ones resolved beside the link),
// as far as they lead: the name a save replaces, so that a link the player made
// keeps pointing at the updated file. The path itself when it is no link or names
// nothing yet; an empty File for a loop of links.
juce::File linkTarget (const juce::File& file);

// Writes the bytes as the file's new contents, through its links: the temporary
// file sits beside the file the links lead to and is renamed there. A folder, a
// pipe or a device in that place is never replaced. A file replaced keeps its
// permission bits; a new one gets 0644 under the umask.
juce::Result writeFileChecked (const juce::File& target, const void* data, size_t size);
juce::Result writeFileChecked (const juce::File& target, const juce::String& text);

// A complete, checked file under a temporary name in a folder, waiting to be put
// in place; removed on destruction unless it was.
class PendingFile
{
public:
    // mode: the new file's permission bits, applied as given; -1 for 0644 under the umask.
    PendingFile (const juce::File& folder, const void* data, size_t size, int mode);
    ~PendingFile();

    // Whether the file was written whole; its error otherwise.
    const juce::Result& status() const noexcept { return result; }

    // Renames it onto the name, replacing what is there (a symbolic link itself,
    // never what it points to). The name must be in the same folder.
    juce::Result replace (const juce::File& target);

    // Puts it at the name only when nothing is there yet (nothing replaced).
    enum class Placed { placed, nameTaken, failed };
    Placed placeNew (const juce::File& target);

    PendingFile (const PendingFile&) = delete;
    PendingFile& operator= (const PendingFile&) = delete;

private:
    std::string path;
    juce::Result result { juce::Result::ok() };
};

// Our temporary files are named ".zevo-<writer's process id>-<random>.tmp".
bool isOwnTemporaryName (const juce::String& name, int& writerPid);

// Removes the temporary files of ours in the folder that a writer left behind when
// it was killed: only those of this user older than a minute whose process is gone,
// never one another running instance is still writing. The number removed.
int removeStaleTemporaryFiles (const juce::File& folder);
} // namespace tolvane
