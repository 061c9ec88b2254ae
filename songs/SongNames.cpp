/*
 * Shapes typed names into file names, lists a folder's songs and tells whether paths mean the same
 * file or folder. The comparisons use the path, the device and inode, or both; the disk check
 * needs both files to exist.
 */
#include "songs/SongNames.h"
#include "songs/SongFile.h"
#include "platform/CheckedRead.h"

#include <sys/stat.h>

namespace tolvane
{
namespace
{
constexpr int kMaxNameBytes = 255;

juce::String withoutControls (const juce::String& text)
{
    juce::String out;
    // Besides the ASCII controls this leaves out 0x7f, the C1 range and the Unicode line and
    // paragraph separators.
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p >= 0x20 && *p != 0x7f && ! (*p >= 0x80 && *p < 0xa0) && *p != 0x2028 && *p != 0x2029)
            out += juce::String::charToString (*p);
    return out;
}

juce::String cutToBytes (const juce::String& text, int maxBytes)
{
    juce::String out;
    int bytes = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        // Counts bytes, not characters, because the file name limit is in bytes: "é" takes two.
        const int n = (int) juce::CharPointer_UTF8::getBytesRequiredFor (*p);
        if (bytes + n > maxBytes)
            break;
        bytes += n;
        out += juce::String::charToString (*p);
    }
    return out;
}
} // namespace

juce::String legalSongName (const juce::String& typed)
{
    const auto legal = withoutControls (juce::File::createLegalFileName (typed.trim()));
    // The extension takes 9 bytes, which leaves 246 for the name.
    const int room = kMaxNameBytes - (int) juce::String (kSongExtension).getNumBytesAsUTF8();
    // Trimming first keeps outer spaces from using up the room; trimming again removes a space the
    // cut has left at the end.
    return cutToBytes (legal.trim(), room).trim();
}

juce::Array<juce::File> listSongFiles (const juce::File& folder)
{
    auto files = folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + kSongExtension);
    // A pipe or a device under a song's name is no song: opening one would hang or never end.
    files.removeIf ([] (const juce::File& f) { return ! isRegularFile (f); });
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b) {
        return nameWithoutExtension (a).compareNatural (nameWithoutExtension (b), false) < 0;
    });
    return files;
}

bool sameFileOnDisk (const juce::File& a, const juce::File& b)
{
    struct stat sa {}, sb {};
    if (a.getFullPathName().isEmpty() || b.getFullPathName().isEmpty())
        return false;
    // stat follows links, so a link and its target match; a failure on either path gives false.
    if (::stat (a.getFullPathName().toRawUTF8(), &sa) != 0 || ::stat (b.getFullPathName().toRawUTF8(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool isDirectlyInside (const juce::File& file, const juce::File& folder)
{
    if (file.getFullPathName().isEmpty() || folder.getFullPathName().isEmpty())
        return false;
    const auto parent = file.getParentDirectory();
    // Only the immediate parent counts, so a file in a subfolder is not inside. The disk check
    // covers a folder reached by another path.
    return parent == folder || sameFileOnDisk (parent, folder);
}

juce::String songFolderSetting (const juce::File& chosen, const juce::File& defaultFolder)
{
    return chosen == defaultFolder ? juce::String() : chosen.getFullPathName();
}
} // namespace tolvane
