/*
 * Resolves song numbers to library rows, made slots or a chorus; holdsSong decides in both lookups
 * whether a slot counts as filled.
 */
#include "engine/library/SongNumbers.h"

#include "engine/library/SongLibrary.h"

namespace tolvane
{
namespace
{
// The chorus of a verse on an empty made slot.
constexpr int kEmptySlotChorus = 5;
} // namespace

bool holdsSong (const Progression* p) noexcept
{
    return p != nullptr && clampedChordCount (*p) > 0 && p->stepCount > 0;
}

const Progression* songRecord (int n, const MadeSlots& made) noexcept
{
    if (n <= 0)
        return nullptr;
    if (n >= kFirstMadeSong && n <= kLastSongNumber && holdsSong (made.slot[n - kFirstMadeSong]))
        return made.slot[n - kFirstMadeSong];
    // Numbers 1..761 give rows 0..760; an empty slot 764 or a number such as 900 is capped to 762,
    // row 761.
    return &kProgressions[(n < kNumSongs ? n : kNumSongs) - 1];
}

int chorusIndex (int chorusSong, int progression, int sound, const MadeSlots& made) noexcept
{
    if (chorusSong > 0)
        return chorusSong;
    if (progression >= kFirstMadeSong && progression <= kLastSongNumber)
    {
        const Progression* p = made.slot[progression - kFirstMadeSong];
        return holdsSong (p) ? autoChorusFor (p->group, p->minor) : kEmptySlotChorus;
    }
    if (progression >= 1 && progression <= kNumSongs)
        return kChorusFor[progression - 1];
    // Reached for 0, negatives and numbers above 766: sound 12 falls in group 16, whose default
    // song 718 reads row 717.
    return kChorusFor[kDefaultProgression[groupForSound (sound)] - 1];
}
} // namespace tolvane
