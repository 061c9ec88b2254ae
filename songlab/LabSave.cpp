/*
 * Checks name and song before the first change to the list, then replaces or adds, and sorts last.
 */
#include "songlab/LabSave.h"

#include "songlab/LabNames.h"

namespace tolvane
{
bool putLabSong (std::vector<LabSong>& songs, LabSong song, const juce::String& name)
{
    const auto clean = cleanLabName (name);
    if (clean.isEmpty() || ! song.playable())
        return false;

    song.name = clean.toStdString();
    song.verse.setTitle (("+ " + clean).toStdString());
    song.chorus.setTitle (("+ " + clean + " chorus").toStdString());

    const auto key = labNameKey (song.name);
    bool replaced = false;
    for (auto& s : songs)
        if (labNameKey (s.name) == key)
        {
            // Copied, not moved: the list may hold several entries of this name, and each takes
            // the song.
            s = song;
            replaced = true;
        }
    if (! replaced)
        songs.push_back (std::move (song));
    sortLabSongs (songs);
    return true;
}
} // namespace tolvane
