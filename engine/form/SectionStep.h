#pragma once

#include "engine/library/SongNumbers.h"

// The song a part steps to when the form strip asks for another one: the next library
// song of the same style group and mode, wrapping after the last. Pure; message thread.
namespace tolvane
{
// The root (semitones above the key) of the first chord a record plays; -1 without one.
int firstPlayedRoot (const Progression* p) noexcept;

// From verse song `from` (0 or a made song: from song 1): the first song of `group`
// and mode `minor` after it that is not `from`; 0 when none qualifies.
int nextVerseSong (int from, int group, bool minor) noexcept;

// From chorus `from`, with verse song `verse`: the first song of the group and mode after
// `from` that is neither of them and, when `avoidRoot` ≥ 0, does not start on that root.
int nextChorusSong (int from, int verse, int group, bool minor, int avoidRoot) noexcept;
} // namespace tolvane
