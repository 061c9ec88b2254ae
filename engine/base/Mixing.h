#pragma once

#include <cstdint>

// The two bit mixers every random choice of the engine is built from.
namespace tolvane
{
// The 32-bit finaliser of MurmurHash3.
constexpr uint32_t murmurMix (uint32_t x) noexcept
{
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x;
}

// One step of xorshift32 (shifts 13, 17, 5). A zero state stays zero.
constexpr uint32_t xorshift32 (uint32_t x) noexcept
{
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}
} // namespace tolvane
