#pragma once

#include <juce_core/juce_core.h>

// Song files by name: the legal file name a typed song name becomes, the songs
// folder's listing in natural order, and the checks that keep every write or
// removal on the one file meant. Message thread.
namespace tolvane
{
constexpr const char* kSongExtension = ".zevosong";

// The name trimmed, made legal by JUCE (no "/", '"', ':' and the like), without
// control characters (line breaks, tabs), and cut between characters so that the
// name and ".zevosong" fit a Linux file name's 255 bytes; trimmed again after the
// cut. Empty when nothing legal is left.
juce::String legalSongName (const juce::String& typed);

// The "*.zevosong" regular files (links followed) directly inside the folder, sorted by their names without
// extension in natural order, case ignored (Song 2 before Song 10).
juce::Array<juce::File> listSongFiles (const juce::File& folder);

// The file's parent is the folder (as paths compare here, or as the same folder on disk).
bool isDirectlyInside (const juce::File& file, const juce::File& folder);

// Both name one existing file on disk (device and inode): true also when the two
// paths differ only in letter case on a file system that ignores it, or through a link.
bool sameFileOnDisk (const juce::File& a, const juce::File& b);

// The "songFolder" setting for a chosen folder: empty for the default folder, as
// paths compare on this platform (case counts on Linux), else the full path.
juce::String songFolderSetting (const juce::File& chosen, const juce::File& defaultFolder);
} // namespace tolvane
