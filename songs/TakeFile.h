#pragma once

#include "songs/TakeRecording.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

// Take files: the text a take is stored as, its name from the local time and the
// song, reading one back with every value checked, and the folder's listing and
// pruning. Message thread.
namespace tolvane
{
// The newest take files the folder keeps.
constexpr int kMaxTakeFiles = 50;
// A Linux file name holds 255 bytes.
constexpr int kMaxFileNameBytes = 255;

// The local time of storing, in the name's and the root's forms: "2025-01-31 14.05.09"
// and "2025-01-31T14:05:09.123+01:00" (Z for a zero offset). Written without printf,
// which would follow the C locale.
struct TakeStamp
{
    juce::String namePrefix;
    juce::String iso;
};
TakeStamp takeStamp (int64_t msSinceEpoch);

// The file name for the number-th try (1: no number, else " 2", " 3", ...): the
// prefix, the legal form of the song name ("Untitled" for none) cut at a character
// so that the whole name fits 255 bytes, the number, ".zevotake".
juce::String takeFileName (const juce::String& prefix, const juce::String& songName, int number);

// The document (declaration, CR LF, wrap at 60).
juce::String takeFileText (const TakeRecord& take, const juce::String& songName, const juce::String& isoTime);

// Numbers in fixed notation with that many decimals, in any locale.
juce::String fixedDecimals (double value, int decimals);

// A take as a file holds it, every entry checked: only channel messages with data
// bytes 0..127 and finite times within +-1e9 beats, only chords whose values lie
// in their ranges; the rest is skipped like an entry with too few fields.
struct TakeRead
{
    juce::MidiMessageSequence events;
    std::vector<double> harp, anchors;
    std::vector<LoggedChord> chords;
};
// False when the file is no take file (unreadable, no XML, another root).
bool readTakeFile (const juce::File& file, TakeRead& out);

// Descending by file name, character codes compared (the newest first).
bool takeFileOrder (const juce::File& a, const juce::File& b);
// The take files directly in the folder ("*.zevotake", case-sensitive, links
// followed, regular files only), newest first; none when there is no such folder.
juce::Array<juce::File> listTakeFiles (const juce::File& folder);
// Writes the take whole under a temporary name, then puts it at the first name
// not yet used (never replacing one). The file, or none when the folder or the
// write failed (then nothing is left behind).
juce::File storeTakeFile (const juce::File& folder, const juce::String& prefix, const juce::String& songName,
                          const juce::String& text);
// Deletes every take file but `kept` and the kMaxTakeFiles - 1 highest others.
void pruneTakeFiles (const juce::File& folder, const juce::File& kept);
} // namespace tolvane
