#pragma once

#include "songlab/LabSong.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace tolvane
{
// Saving a song under a name into a list of saved songs, in memory: the name is
// cleaned (cleanLabName), both parts are titled "+ name" and "+ name chorus", every
// song of that name without regard to case is replaced by it (or it is added),
// and the list is sorted by name. False, with the list unchanged, for a name that
// cleans to nothing or a song with an empty part.
// Message thread.
bool putLabSong (std::vector<LabSong>& songs, LabSong song, const juce::String& name);
} // namespace tolvane
