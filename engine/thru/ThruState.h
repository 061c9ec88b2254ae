#pragma once

#include <atomic>
#include <cstdint>

// Thru's own state: the keys held while everything passes unchanged, and what the
// recognition and the link keep between blocks. Audio thread only.
namespace tolvane
{
struct ThruState
{
    uint8_t thruHeld[128] {};      // note-ons held per key, any channel; saturates at 255
    uint32_t thruNoteTime[128] {}; // millisecond counter at each key's last note-on
    uint32_t thruChordTime = 0;    // last block with three pitch classes held; 0: never
    int32_t thruChordPos = -1;     // index in the shown take chords of the chord shown
    int32_t thruLinkSeen = 0;      // the board version last followed
    bool thruHeldChanged = false;  // the held set changed in this block
};

// What Thru shows for the window: written by the audio thread in Thru, read by the
// window, which repaints when thruVersion moves: the words are stored relaxed and
// thruVersion raised after them with release (one writer: the audio thread).
struct ThruWords
{
    std::atomic<int32_t> thruRoot { -1 };
    std::atomic<int32_t> thruQuality { 0 };
    std::atomic<int32_t> thruKey { 0 };
    std::atomic<int32_t> thruMinor { 0 };
    std::atomic<int32_t> thruPart { -1 };
    std::atomic<int32_t> thruNote { -1 };
    std::atomic<int32_t> thruVersion { 0 };
    std::atomic<bool> thruFollowing { false };
};
} // namespace tolvane
