#pragma once

#include "engine/harmony/ChordTables.h"
#include "engine/base/Progression.h"

// What an entry of a song (or a key of song 0) plays, above the key in force.
namespace tolvane
{
struct EntryChord
{
    int32_t root;
    int32_t quality;
    int32_t bass;      // -1 = root position
    const char* label; // never null
};

// The chord of the key for a fill code or a pitch class (taken into 0..11), per mode and sound.
const ChordItem& homeChord (int code, bool minor, int sound) noexcept;

// The chord an entry plays in a record whose minor flag is `minor`, with the sound.
EntryChord entryChord (const ProgChord& entry, bool minor, int sound) noexcept;
} // namespace tolvane
