#pragma once

#include "engine/base/TakeQueue.h"
#include "engine/harmony/LabelBook.h"

#include <atomic>
#include <cstdint>

// Where the chord keys publish and what they keep besides the engine's fields.
// Set up by the processor; read and written on the audio thread.
namespace tolvane
{
struct PublishedState;

// A chord as the cross-instance board receives it.
struct BoardChord
{
    int32_t root = 0;
    int32_t quality = 0;
    int32_t key = 0;
    bool minor = false;
    int32_t part = -1; // -1: leave the board's part
};

// Where the chord keys publish, set up by the processor. Any of them may be
// missing (a bare engine in a test): that output is skipped.
struct ChordKeyLinks
{
    PublishedState* words = nullptr;
    RecRing* recFifo = nullptr;
    const std::atomic<bool>* recArmed = nullptr;
    const bool* harpPedal = nullptr;   // the G#0 key holds the pedal
    const bool* hostPlaying = nullptr; // the host's transport, as the last block with a position had it
    void* boardOwner = nullptr;
    void (*writeBoard) (void* owner, const BoardChord& chord) = nullptr;
};

// The chord keys' own state besides the engine's fields.
struct ChordKeyState
{
    ChordKeyLinks links;
    LabelBook labels;
    int32_t recPart = -1; // the part the take's chord records carry
};
} // namespace tolvane
