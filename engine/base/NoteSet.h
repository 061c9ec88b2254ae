#pragma once

#include <cstdint>

// The engine's 128 note flags, kept twice: as bytes, which the touch code reads by
// pointer and copies, and as two 64-bit words, which the block publishes as they
// stand instead of packing 128 bytes into bits every block, and which walks over
// the notes on use. Every write goes through set() (or the reference operator[]
// hands out), so the two never disagree.
namespace tolvane
{
struct NoteSet
{
    bool flags[128] {};
    uint64_t bits[2] {};

    void set (int note, bool on) noexcept
    {
        flags[note] = on;
        const uint64_t bit = uint64_t { 1 } << (note & 63);
        uint64_t& word = bits[(note >> 6) & 1];
        word = on ? (word | bit) : (word & ~bit);
    }

    bool operator[] (int note) const noexcept { return flags[note]; }

    // Calls f(note) for every note on when the call starts, low to high; f may turn
    // notes off (the walk goes over the set as it was).
    template <typename F>
    void forEachOn (F&& f) const noexcept
    {
        const uint64_t snapshot[2] = { bits[0], bits[1] };
        for (int word = 0; word < 2; ++word)
            for (uint64_t b = snapshot[word]; b != 0; b &= b - 1)
                f (word * 64 + __builtin_ctzll (b));
    }

    // What `sounding[n] = on` and `if (sounding[n])` need of a writable set.
    struct Ref
    {
        NoteSet& set_;
        int note;
        operator bool() const noexcept { return set_.flags[note]; }
        Ref& operator= (bool on) noexcept
        {
            set_.set (note, on);
            return *this;
        }
        Ref& operator= (const Ref& other) noexcept { return *this = (bool) other; }
    };
    Ref operator[] (int note) noexcept { return { *this, note }; }
};
} // namespace tolvane
