/*
 * Resolves a song entry to a chord above the key: a negative fill returns the entry's own fields,
 * a code below kFillColour asks homeChord, and codes from there up index kColour.
 */
#include "engine/harmony/EntryChord.h"

#include "engine/base/Pitch.h"

namespace tolvane
{
namespace
{
EntryChord fromItem (const ChordItem& c) noexcept
{
    return { c.root, c.quality, -1, c.label != nullptr ? c.label : "" };
}
} // namespace

const ChordItem& homeChord (int code, bool minor, int sound) noexcept
{
    code = clampInt (code, 0, 11);
    if (! minor && kHomeWhite[code] >= 0)
        return kStyleMajor[clampInt (sound, 0, kNumSounds - 1)][kHomeWhite[code]];
    return minor ? kHomeMinor[code] : kHomeMajor[code];
}

EntryChord entryChord (const ProgChord& entry, bool minor, int sound) noexcept
{
    if (entry.fill < 0)
        return { entry.root, entry.quality, entry.bass, entry.label != nullptr ? entry.label : "" };
    // Codes between 11 and kFillColour all play the chord of code 11.
    if (entry.fill < kFillColour)
        return fromItem (homeChord (entry.fill < 11 ? entry.fill : 11, minor, sound));
    return fromItem (kColour[clampInt (entry.fill - kFillColour, 0, 11)]);
}
} // namespace tolvane
