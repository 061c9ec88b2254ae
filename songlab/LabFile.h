#pragma once

#include "songlab/LabSong.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

// The Song Lab file, "Song Lab.xml" in the data folder: root "ZEVOSongLab", one
// "SONG" element per saved song. Reading needs no lock: every write replaces the
// file whole by a rename.
// Message thread, or whichever thread writes the Song Lab file.
namespace tolvane
{
// What the root of a file holds besides its songs: the version to write back ("1",
// or a newer version's number as read) and the attributes but "version", as read.
struct LabFileRoot
{
    juce::String version = "1";
    std::vector<std::pair<juce::String, juce::String>> extra;
};

struct LabFileContents
{
    enum class State
    {
        missing,    // no file (or a link to nothing)
        read,       // a Song Lab file
        unreadable, // a file that is not XML, not ours, or cannot be read
        notAFile    // a folder or another special file in its place
    };

    State state = State::missing;
    // The songs it could read, in the file's order.
    std::vector<LabSong> songs;
    // Every other child element of the root as it was read (a SONG with a part text
    // of a newer version, or without a name): written back unchanged, so that a
    // song this version cannot read is never deleted by it.
    std::vector<juce::XmlElement> kept;
    LabFileRoot root;
};

// The file's name in the data folder.
juce::File labFileIn (const juce::File& folder);

// Reads the file; a damaged one gives fewer songs or none, never a failure.
// Text goes through the nesting guard before JUCE's parser sees it. A read whose
// `cancel` is set gives up between its steps and between songs (what it gives then
// is of no use).
LabFileContents readLabFile (const juce::File& file, const std::atomic<bool>* cancel = nullptr);

// Reads a file's bytes: text that is not well-formed UTF-8 (what JUCE writes), or
// that the nesting guard refuses, is unreadable.
LabFileContents readLabBytes (const void* data, size_t numBytes, const std::atomic<bool>* cancel = nullptr);

// Reads the songs of a parsed document (its root is checked here too).
LabFileContents readLabDocument (const juce::XmlElement& root, const std::atomic<bool>* cancel = nullptr);

// The document: the root with its version (1 unless the file read was a newer
// one's) and the root's other attributes as read, one SONG per song in list order
// with its seven attributes in the file's order and then its others as read, then
// the kept elements.
std::unique_ptr<juce::XmlElement> labDocument (const std::vector<LabSong>& songs,
                                               const std::vector<juce::XmlElement>& kept,
                                               const LabFileRoot& root = {});

// The document as JUCE's default text format writes it (declaration, CR LF,
// attributes wrapped past 60 columns).
juce::String labDocumentText (const juce::XmlElement& document);
} // namespace tolvane
