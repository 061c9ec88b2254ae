#pragma once

#include "engine/harmony/ChordTables.h"

#include <array>
#include <cstdint>

// The score of a chord over the held pitch classes, in tables made at compile time.
// A chord's tones at root 0 are one 12-bit mask per quality; any other root is the
// held set turned down by the root. For every turned set the best quality is kept
// once, so naming the held keys against every chord is twelve look-ups.
namespace tolvane::chordScore
{
// Bits set in a 12-bit set, without the CPU's popcount (the baseline x86-64 build
// calls a library routine for it).
constexpr int count12 (uint32_t x) noexcept
{
    x &= 0xFFFu;
    x = x - ((x >> 1) & 0x555u);
    x = (x & 0x333u) + ((x >> 2) & 0x333u);
    x = (x + (x >> 4)) & 0xF0Fu;
    return (int) ((x + (x >> 8)) & 0x1Fu);
}

// The set seen from `root`: bit i is pitch class root + i.
constexpr uint32_t turnedDown (uint32_t set, int root) noexcept
{
    set &= 0xFFFu;
    return ((set >> root) | (set << (12 - root))) & 0xFFFu;
}

struct Masks
{
    uint16_t tones = 0; // every tone of the chord
    uint16_t core = 0;  // the tones within the octave: the ones a chord must hold
};

// Qualities without a perfect fifth: m7b5, aug7#9, dim.
constexpr bool hasFifth (int quality) noexcept { return quality != 4 && quality != 5 && quality != 21; }

constexpr std::array<Masks, kNumQualities> makeMasks() noexcept
{
    std::array<Masks, kNumQualities> m {};
    for (int q = 0; q < kNumQualities; ++q)
    {
        uint32_t tones = 1, core = 1;
        for (const int i : kQualIv[q])
        {
            tones |= 1u << (i % 12);
            if (i <= 11)
                core |= 1u << i;
        }
        if (hasFifth (q))
        {
            tones |= 1u << 7;
            core |= 1u << 7;
        }
        m[(size_t) q] = { (uint16_t) tones, (uint16_t) core };
    }
    return m;
}

inline constexpr std::array<Masks, kNumQualities> kMasks = makeMasks();

// The score of quality q at root 0 over a turned set, before the bass's bonus.
constexpr int scoreAtRoot (uint32_t turned, int q) noexcept
{
    const uint32_t tones = kMasks[(size_t) q].tones, core = kMasks[(size_t) q].core;
    return 3 * count12 (turned & tones) - 2 * (count12 (core & ~turned) + count12 (turned & ~tones));
}

// For a turned set: the best score over the qualities and the first quality that has it.
struct Best
{
    int8_t score;
    uint8_t quality;
};

constexpr std::array<Best, 4096> makeBest() noexcept
{
    std::array<Best, 4096> b {};
    for (uint32_t set = 0; set < 4096; ++set)
    {
        int best = scoreAtRoot (set, 0), quality = 0;
        for (int q = 1; q < kNumQualities; ++q)
            if (const int s = scoreAtRoot (set, q); s > best)
                best = s, quality = q;
        b[set] = { (int8_t) best, (uint8_t) quality };
    }
    return b;
}

inline constexpr std::array<Best, 4096> kBest = makeBest();
} // namespace tolvane::chordScore
