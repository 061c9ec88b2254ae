#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>

// The take's chord log as the audio thread reads it: copies the message thread
// publishes and Thru reads without waiting.
namespace tolvane
{
// One chord the engine played, as the take keeps it.
struct LoggedChord
{
    int32_t root = 0;     // 0..11
    int32_t quality = 0;  // 0..23
    int32_t key = 0;      // 0..11
    bool minor = false;
    int32_t part = -1;    // 0 verse .. 3 bridge, -1 none
    double time = -1.0;   // beats; -1: the host was not playing
    int32_t note = -1;    // the chord key pressed, -1 none
};

// One published copy of the chord log: the first `count` entries hold.
struct ShownChords
{
    static constexpr int32_t kMax = 256;
    int32_t count = 0;
    LoggedChord chords[kMax] {};
};

// A logged chord brought into range as it is read: whatever a loaded take holds,
// the reader may index tables with it.
inline LoggedChord inRange (const LoggedChord& c) noexcept
{
    // Values in range (the usual case) skip the division.
    auto wrap = [] (int32_t v) noexcept { return (uint32_t) v < 12u ? v : ((v % 12) + 12) % 12; };
    LoggedChord r = c;
    r.root = wrap (c.root);
    r.key = wrap (c.key);
    r.quality = std::clamp (c.quality, 0, 23);
    r.part = std::clamp (c.part, -1, 3);
    r.note = std::clamp (c.note, -1, 127);
    return r;
}

inline int32_t shownCount (const ShownChords& s) noexcept
{
    return std::clamp (s.count, 0, ShownChords::kMax);
}

// Three copies: the writer fills its own, then swaps it with the spare; the reader
// swaps the spare with its own only when a fresh one waits. So neither side ever
// touches the copy the other holds, however often the writer publishes.
struct ShownChordsBuffer
{
    ShownChords shownChords[3] {};

    // Message thread: the copy to fill, then publish().
    ShownChords& writeCopy() noexcept { return shownChords[back]; }
    void publish() noexcept { back = (int32_t) (spare.exchange ((uint32_t) back | kFresh) & kIndex); }

    // The reader's thread (the audio thread's Thru block): the newest published
    // copy, taken at the start of a block and held until the next call.
    const ShownChords& readCopy() noexcept
    {
        if ((spare.load() & kFresh) != 0)
            front = (int32_t) (spare.exchange ((uint32_t) front) & kIndex);
        return shownChords[front];
    }
    // The copy readCopy last took (reader's thread).
    const ShownChords& heldCopy() const noexcept { return shownChords[front]; }

private:
    static constexpr uint32_t kIndex = 3;
    static constexpr uint32_t kFresh = 4;
    std::atomic<uint32_t> spare { 1 };
    int32_t back = 0;  // message thread
    int32_t front = 2; // reader
};
} // namespace tolvane
