#pragma once

#include "engine/harmony/Palettes.h"
#include "engine/library/SongNumbers.h"
#include "music/Suggestions.h"

#include <string>

// What a key of the chord-key keyboard does right now, as its hover text: the
// keyswitch it is, the chord of the song it plays and that chord's part in the song,
// the key change it makes, or that it plays through. Built afresh on every hover.
namespace tolvane::music
{
struct KeyContext
{
    bool keyswitches = true;
    bool arpOn = false;
    int sound = 0;
    int progression = 0; // verse song number, truncated; below 1 = the chords of the key
    int chorus = 0;      // chorus song number in force
    const MadeSlots* made = nullptr;
    BridgePalette pre {};    // the palettes in force (currentPre, currentBridge)
    BridgePalette bridge {};
    bool paletteMinor = false; // the verse song's mode, which the palettes' fills read
    int keyNow = 0;            // the key in force
    bool minorNow = false;
};

// The key's own name: flat note name and octave, C3 = 60 ("Db0", "C-1").
std::string keyName (int note);

// The hover text of MIDI note `note`; English texts pass through translate.
std::string describeKey (const KeyContext&, int note, const Translate& translate);
} // namespace tolvane::music
