#pragma once

#include "engine/base/PublishedState.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

// How the chord labels reach the window. The library's and the tables' labels are
// static texts: their word points at them. A label from memory a later write can
// change (a made song's slot, which the message thread rewrites) is published by
// value instead (PublishedLabel): the word then holds kMadeLabelShown.
namespace tolvane
{
struct LabelBook
{
    static constexpr int32_t kRanges = 8;

    // Set up before the first block: `bytes` bytes from `begin` hold texts a later
    // write can change.
    void changeable (const void* begin, std::size_t bytes) noexcept;

    bool isChangeable (const char* text) const noexcept;

    // Audio thread: makes `word` show `text` (null: the empty text).
    void publish (const char* text, std::atomic<const char*>& word, PublishedLabel& made) const noexcept;

private:
    const char* begins[kRanges] {};
    const char* ends[kRanges] {};
    int32_t ranges = 0;
};
} // namespace tolvane
