/*
 * Fetches the verse's record through songRecord and derives its mode and whether its first step
 * lands on a tonic dominant.
 */
#include "engine/library/VerseSong.h"

namespace tolvane
{
namespace
{
bool isTonicDominant (int quality) noexcept
{
    // 13sus and 7alt do not count as the verse's own dominant colour.
    return quality == 6 || quality == 7 || quality == 10 || quality == 20 || quality == 23;
}
} // namespace

bool verseOnDominant (int progression, const MadeSlots& made) noexcept
{
    const int n = progression < 0 ? 0 : (progression > kLastSongNumber ? kLastSongNumber : progression);
    const Progression* p = songRecord (n, made);
    if (p == nullptr || p->minor)
        return false;
    const int entry = p->stepCount > 0 ? p->steps[0] : 0;
    // A row without chords has a count of 0, so entry 0 is rejected here before chords is indexed.
    if (entry < 0 || entry >= clampedChordCount (*p))
        return false;
    const ProgChord& c = p->chords[entry];
    // The remainder lets a root of 12 count as the tonic too.
    return c.root % 12 == 0 && isTonicDominant (c.quality);
}

bool verseMinor (int progression, bool modeMinor, const MadeSlots& made) noexcept
{
    const Progression* p = songRecord (progression, made);
    return p != nullptr ? p->minor : modeMinor;
}
} // namespace tolvane
