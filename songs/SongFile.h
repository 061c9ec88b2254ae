#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

// A song as its file holds it: the song parameters' plain values, the form and the
// made parts' texts, written and read without the processor. Message thread.
namespace tolvane
{
struct SongParam
{
    juce::String id;
    double value = 0.0;
};

struct SongContent
{
    std::vector<SongParam> params;  // in the song parameters' order
    juce::String form;              // the canonical form text, empty for none
    juce::String madeVerse;         // a made part's text, empty when the verse has none
    juce::String madeChorus;
};

// The tree: "ZEVOSong" with "version", then "name" when one is given.
std::unique_ptr<juce::XmlElement> songElement (const SongContent& song, const juce::String* name);
// One line, no declaration, no name: what the modified mark compares.
juce::String songSnapshotText (const SongContent& song);
// The file's text: declaration, two-space indent, CR LF, attributes wrapped at 60.
juce::String songFileText (const juce::XmlElement& tree);

// What a song file names, each piece as the file gives it.
struct SongRead
{
    struct Param
    {
        juce::String id;
        double value = 0.0;  // 0 when missing or no number; a NaN or infinity as read
    };
    struct Made
    {
        bool chorus = false; // "for" is exactly "chorusSong"
        juce::String text;
    };
    std::vector<Param> params; // in document order, repeats kept
    bool hasForm = false;
    juce::String form;
    std::vector<Made> made;    // in document order
    bool hasName = false;
    juce::String name;         // the root's "name", control characters left out
};

// False when the file cannot be read, is no XML or its root is not a song.
bool readSongFile (const juce::File& file, SongRead& out);

// The file's name without its extension, where a name that only starts with a dot
// has none (".zevosong" names the song ".zevosong").
juce::String nameWithoutExtension (const juce::File& file);
} // namespace tolvane
