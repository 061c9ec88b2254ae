#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// The Takes menu as plain data, which the window turns into a pop-up menu: a
// header, one item for each of the 50 newest take files, or a disabled line when
// there is none, then a separator and the item that shows the folder.
namespace tolvane
{
struct TakeMenuItem
{
    enum Kind { header, item, separator } kind = item;
    int id = 0;
    juce::String text;
    bool enabled = true;
};

constexpr int kShowTakesFolderId = 1000;
constexpr int kNoTakesId = -1;

// "2025-01-31 14.05.09 My song.zevotake" shows as "2025-01-31 14:05   My song".
juce::String takeMenuText (const juce::File& takeFile);

// files newest first; translate gives the window's language for the fixed texts.
std::vector<TakeMenuItem> takeMenuItems (const juce::Array<juce::File>& files, juce::String (*translate) (const char*));
} // namespace tolvane
