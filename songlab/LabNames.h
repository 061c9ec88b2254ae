#pragma once

#include "songlab/LabSong.h"

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

// The names of saved Song Lab songs: how a name the user types is cleaned, how
// two names are the same song, and the list's order.
// Message thread, or whichever thread writes the Song Lab file.
namespace tolvane
{
constexpr int kMaxLabNameChars = 30;

// Without ';', '|', '"' and control characters, trimmed of white space at both
// ends, cut to its first 30 characters (characters, not bytes).
juce::String cleanLabName (const juce::String& name);

// Without control characters and characters XML 1.0 cannot carry: a name from a
// file, kept otherwise as it was.
juce::String cleanReadName (const juce::String& name);

// The key under which names are the same song: the name without regard to case.
std::string labNameKey (const std::string& name);

// Natural order without regard to case (runs of digits by value, letters by
// their upper-case form); names that compare equal there go by their bytes, so
// that the order is strict.
bool labNameBefore (const juce::String& a, const juce::String& b);

// Sorts by labNameBefore. The merge sort stays inside the list whatever the
// comparison answers (natural order need not be transitive), and is stable.
void sortLabSongs (std::vector<LabSong>& songs);
} // namespace tolvane
