#pragma once

// Small integer helpers the whole engine shares.
namespace tolvane
{
// The pitch class 0..11 of a note or an interval, negative ones included (one
// division: the chord path takes it dozens of times a chord).
constexpr int pitchClass (int x) noexcept { return x % 12 < 0 ? x % 12 + 12 : x % 12; }

constexpr int clampInt (int v, int lo, int hi) noexcept { return v < lo ? lo : (v > hi ? hi : v); }
} // namespace tolvane
