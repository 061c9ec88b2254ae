/*
 * Builds the Takes menu's rows in display order, each take's label cut from its file name by fixed
 * positions.
 */
#include "songs/TakeMenu.h"

#include "songs/SongFile.h"
#include "songs/TakeFile.h"

#include <algorithm>

namespace tolvane
{
juce::String takeMenuText (const juce::File& takeFile)
{
    const auto name = nameWithoutExtension (takeFile);
    // The name's first 16 characters are date, hour and minute; 16 to 19 (".09 ") are dropped, and
    // dots in the song name stay.
    return name.substring (0, 16).replaceCharacter ('.', ':') + "   " + name.substring (20);
}

std::vector<TakeMenuItem> takeMenuItems (const juce::Array<juce::File>& files, juce::String (*translate) (const char*))
{
    std::vector<TakeMenuItem> items;
    items.push_back ({ TakeMenuItem::header, 0, translate ("Takes - kept on every Stop"), false });
    const int shown = std::min (files.size(), kMaxTakeFiles);
    // Ids run from 1 to at most 50, so id - 1 indexes files and none meets 1000 or -1.
    for (int i = 0; i < shown; ++i)
        items.push_back ({ TakeMenuItem::item, i + 1, takeMenuText (files[i]), true });
    if (files.isEmpty())
        items.push_back ({ TakeMenuItem::item, kNoTakesId, translate ("No takes yet - Rec, play, Stop"), false });
    items.push_back ({ TakeMenuItem::separator, 0, {}, false });
    items.push_back ({ TakeMenuItem::item, kShowTakesFolderId, translate ("Show the Takes folder"), true });
    return items;
}
} // namespace tolvane
