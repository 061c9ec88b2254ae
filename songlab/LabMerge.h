#pragma once

#include "songlab/LabSong.h"

#include <vector>

// Several instances (and processes) share the Song Lab file; each writes only its
// own changes into what the file holds now, so that no write loses another's songs.
// Message thread, or whichever thread writes the Song Lab file.
namespace tolvane
{
// The songs of a name (without regard to case) that `mine` holds otherwise than
// `base` (the list as this instance last read or wrote it) are added, replaced or
// removed in `onFile`, all entries of that name at once; every other song of
// `onFile` stays. The result is sorted by name. Time by the lists' lengths (and
// the changed names' sort).
std::vector<LabSong> mergeLabSongs (std::vector<LabSong> onFile, const std::vector<LabSong>& base,
                                    const std::vector<LabSong>& mine);

// Whether two songs would be written as the same SONG element.
bool sameLabSong (const LabSong& a, const LabSong& b);
} // namespace tolvane
