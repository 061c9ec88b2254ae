#pragma once

#include "engine/thru/MelodyLink.h"
#include "engine/thru/ShownChords.h"
#include "engine/thru/ThruState.h"

#include <cstdint>

// Thru's chord recognition and the link between instances, as functions over plain
// inputs: the held keys, the shown take chords, a board and the millisecond
// counter's value (taken by the caller, once per block). Audio thread of the
// instance; the board is shared, see MelodyLink.h.
namespace tolvane
{
// One incoming event into the held counts; true when it changed the held set.
bool trackThruEvent (ThruState& s, const uint8_t* data, int size, uint32_t now) noexcept;

// The held pitch classes (bit n = pitch class n) and the lowest held note (-1: none).
uint32_t heldPitchClasses (const ThruState& s, int& lowest) noexcept;
int pitchClassCount (uint32_t set) noexcept;

// The score of chord (root, quality) over the held set and its lowest note.
int melodyScore (uint32_t held, int lowest, int root, int quality) noexcept;

// The key in force at the engine, for chords not from the take.
struct EngineKey
{
    int32_t key = 0;
    bool minor = false;
};

// Recognises the chord of the held keys (three pitch classes or more) and shows it
// when it is clearly better than the one shown.
void melodyRecognise (ThruState& s, ThruWords& w, const ShownChords& shown, EngineKey engineKey) noexcept;

// The link, once per Thru block: a chord source publishes, a follower follows.
void melodyFollow (ThruState& s, ThruWords& w, const ShownChords& shown, melodyLink::Board& board,
                   const void* self, uint32_t now) noexcept;

// What a playing instance writes after every chord-key note-on; a part outside
// 0..3 leaves the board's part.
void writeBoardChord (melodyLink::Board& board, const void* owner, int root, int quality, int key, bool minor,
                      int part, uint32_t now) noexcept;

// The whole Thru step after the block's events: recognition when the held set
// changed, then the link.
void followThru (ThruState& s, ThruWords& w, const ShownChords& shown, melodyLink::Board& board,
                 const void* self, EngineKey engineKey, uint32_t now) noexcept;
} // namespace tolvane
