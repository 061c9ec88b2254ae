#pragma once

#include <atomic>
#include <cstdint>

// The chord labels the window reads. A label can come from a made song whose slot
// the message thread rewrites later, so the audio thread copies each label it
// publishes into this append-only book and publishes the book's copy: a text once
// in the book never changes.
namespace tolvane
{
struct LabelBook
{
    static constexpr int32_t kSize = 256;
    static constexpr int32_t kLength = 24;

    // Audio thread: the book's copy of `text` (cut to kLength - 1 bytes). A full
    // book gives the empty text.
    const char* intern (const char* text) noexcept;

    int32_t size() const noexcept { return count.load(); }

private:
    char texts[kSize][kLength] {};
    std::atomic<int32_t> count { 1 }; // entry 0 is the empty text
};
} // namespace tolvane
