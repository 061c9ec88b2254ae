/*
 * Walks the song library once in a circle from a given song and returns the first number that
 * passes the caller's test, or 0 after a full round without a match.
 */
#include "engine/form/SectionStep.h"

#include "engine/library/SongLibrary.h"

namespace tolvane
{
namespace
{
// Songs after `from` (1..762), wrapping; `from` outside the library starts at song 1.
template <typename Accept>
int searchAfter (int from, Accept accept) noexcept
{
    const int start = from >= 1 && from <= kNumSongs ? from : 0;
    for (int k = 1; k <= kNumSongs; ++k)
    {
        // Song numbers start at 1 and array indexes at 0. From the last song, k = 1 gives song 1;
        // the final k comes back to the starting song, so callers must exclude it themselves.
        const int n = (start + k - 1) % kNumSongs + 1;
        if (accept (n, kProgressions[n - 1]))
            return n;
    }
    return 0;
}
} // namespace

int firstPlayedRoot (const Progression* p) noexcept
{
    if (p == nullptr)
        return -1;
    const int entry = p->stepCount > 0 ? p->steps[0] : 0;
    // Also catches a record without chords, where entry 0 is already out of range.
    if (entry < 0 || entry >= clampedChordCount (*p))
        return -1;
    return p->chords[entry].root;
}

int nextVerseSong (int from, int group, bool minor) noexcept
{
    return searchAfter (from, [&] (int n, const Progression& p) {
        return n != from && p.group == group && p.minor == minor;
    });
}

int nextChorusSong (int from, int verse, int group, bool minor, int avoidRoot) noexcept
{
    return searchAfter (from, [&] (int n, const Progression& p) {
        if (n == from || n == verse || p.group != group || p.minor != minor)
            return false;
        // A record with no first chord yields -1, which never equals a root to avoid, so it is
        // accepted.
        return avoidRoot < 0 || firstPlayedRoot (&p) != avoidRoot;
    });
}
} // namespace tolvane
