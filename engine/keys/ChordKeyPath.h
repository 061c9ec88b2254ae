#pragma once

#include "engine/base/EventRing.h"
#include "engine/harmony/LabelBook.h"

#include <atomic>
#include <cstdint>

// The chord keys: what a note of the chord window plays, from the chord of its
// octave through the voicing and the human touch to the output, and what it
// publishes. Runs on the audio thread inside the block.
namespace tolvane
{
struct ChordEngine;
struct PublishedState;
struct RecEvent;
class MidiSink;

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
    EventRing<RecEvent, 4096>* recFifo = nullptr;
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

// Note-on and note-off of a chord-window note (36..119).
void chordKeyOn (ChordEngine& e, int note, int velocity, int64_t time, MidiSink& sink) noexcept;
void chordKeyOff (ChordEngine& e, int note, int64_t time, MidiSink& sink) noexcept;

// The G#0 harp glide over the held chord: its notes wait in the pending queue.
void harpGlide (ChordEngine& e, int velocity, int64_t time) noexcept;

// The grace and harp hash for where the engine stands in the song.
uint32_t ornamentHashAt (const ChordEngine& e, uint32_t salt, int key) noexcept;
} // namespace tolvane
