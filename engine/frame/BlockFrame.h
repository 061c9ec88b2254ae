#pragma once

#include "engine/harmony/PaletteChoice.h"
#include "engine/voicing/VoicingEngine.h"

#include <cstdint>

// What the block callback keeps from block to block besides the chord engine:
// the song records' cache keys, the clocks, the keys held at the input, the
// keyswitch marks and what is on at the output. Audio thread only. The processor
// is this record, so each member goes by its own name there.
namespace tolvane
{
struct BlockFrame
{
    // Cache keys of the song records the engine holds (-1: load at the next block).
    int32_t songShown = -1;
    int32_t chorusShown = -1;
    // The palettes the pre-chorus and bridge octaves play; rebuilt only when their
    // choice changes, so the engine's pointers into them stay put.
    PaletteCache palettes;

    int64_t sampleClock = 0;
    double freeBeat = 0.0;
    bool wasPlaying = false;
    bool hostPlaying = false;
    double hostPpq = 0.0;
    double expectedPpq = -1.0;

    // The notes held at the input, bit n = note n.
    uint64_t inputRava[2] {};
    bool sustainDown = false;
    bool harpPedal = false;
    uint8_t harpChannel = 1; // the channel the harp key's pedal went down on

    // A keyswitch key is down, by channel 0..15 and note: its note-off (on the same
    // channel) is consumed and acts, whatever "keyswitches" is by then.
    bool keyswitchHeld[16][128] {};

    // The channel of the last incoming channel message: the sink starts each block on
    // it, so a chord's later notes follow the chord's channel.
    int32_t engineChannel = 1;

    // The storage reserved for the block's output, wherever it is now (the host's
    // buffer or the spare one).
    const uint8_t* outputStorage = nullptr;

    // What is on at the output, by channel 0..15 and note: how many holders the key
    // has. A player's note passed on and a note of the engine (or the audition) can
    // share a key of the instrument; each release ends only its own hold, and the
    // key's note-off goes out when the last holder lets go. (Counted rather than
    // flagged: with one flag the first release cut the other holder's note and the
    // second went out for nothing.)
    uint8_t outputHolders[16][128] {};
    // Input note-ons that went on to the output unchanged (passed through, in Thru, in
    // a block of 0 samples), by channel 0..15 and note: their note-offs pass on as
    // well, wherever the keyboard would send them by now. All notes off on the
    // channel does not forget them; a press the keyboard map takes ends them. The player is one
    // holder of a key however often it is pressed.
    bool passedRaw[16][128] {};
    // Events a block of 0 samples held back (notes and the controllers the block
    // reads): the next block takes them first, at offset 0, in their order.
    static constexpr int32_t kHeldBackSize = 2048;
    struct HeldBack
    {
        uint8_t bytes[3];
        uint8_t size;
    };
    HeldBack heldBack[kHeldBackSize] {};
    int32_t heldBackCount = 0;

    int32_t formVersionSeen = -1;

    // The Song Lab audition: its own voicer and the notes it has on.
    VoicingEngine auditionVoicer;
    int32_t auditionNotes[8] {};
    int32_t auditionCount = 0;
    int64_t auditionStart = 0;
    int32_t auditionPressSeen = 0;
    int32_t auditionReleaseSeen = 0;
};
} // namespace tolvane
