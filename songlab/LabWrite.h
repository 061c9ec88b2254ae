#pragma once

#include "songlab/LabSong.h"

#include <juce_core/juce_core.h>

#include <vector>

// Writing the Song Lab file from one instance's list.
// Message thread, or whichever thread writes the Song Lab file; never the audio
// thread, and never under the processor's state lock (it may wait on another
// process).
namespace tolvane
{
// Under the Song Lab lock: the file in `folder` is read again, the instance's
// changes since `base` (its list as last read or written) are applied to what the
// file holds (mergeLabSongs), and the result is written whole through a temporary
// file and a rename. A file that is not a Song Lab file is first kept beside it as
// "Song Lab (unreadable).xml" (or the next free name). When nothing is left, the
// file goes to the Trash, else to "Song Lab (emptied).xml"; with no file there is
// nothing to do. On true `merged` holds the songs the file holds now; on false the
// file is as it was and `merged` is untouched.
bool writeLabFile (const juce::File& folder, const std::vector<LabSong>& base, const std::vector<LabSong>& mine,
                   std::vector<LabSong>& merged, int lockWaitMs = 5000);
} // namespace tolvane
