/*
 * Lays out piano keys by counting white ones: a key's edges are a white-key count times the key
 * width, shifted by 0.3 widths for black keys. The constructor fixes the clamped range, the white
 * count and that width; the edge, rectangle and hit-test methods start from them, so drawing and
 * clicking agree.
 */
#include "views/KeyboardGeometry.h"

namespace
{
int pitchClass (int n) noexcept { return ((n % 12) + 12) % 12; }

// White keys among the notes 0..n-1 (n >= 0).
int whitesBelow (int n) noexcept
{
    // Entry i counts the white keys below pitch class i: n = 61 gives 7 * 5 + 1 = 36.
    static constexpr int inOctave[12] = { 0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6 };
    return 7 * (n / 12) + inOctave[n % 12];
}
} // namespace

KeyboardGeometry::KeyboardGeometry (int lowNote, int highNote, float width, float height, float keysTop, float blackRatio)
    : low (juce::jlimit (0, 127, lowNote)), high (juce::jlimit (0, 127, highNote)), w (width), h (height), top (keysTop),
      ratio (blackRatio)
{
    // Compares the arguments before clamping: 140 and 130 both become 127 and would pass for a
    // one-key range.
    if (highNote < lowNote)
        high = low - 1;
    whiteCount = empty() ? 0 : whitesBelow (high + 1) - whitesBelow (low);
    kw = whiteCount >= 1 ? w / (float) whiteCount : 0.0f;
}

bool KeyboardGeometry::isBlack (int note) noexcept
{
    const int pc = pitchClass (note);
    return pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
}

int KeyboardGeometry::before (int note) const noexcept
{
    return contains (note) ? whitesBelow (note) - whitesBelow (low) : 0;
}

float KeyboardGeometry::left (int note) const noexcept
{
    // For low = 60, before (61) is 1, so that black key spans 0.7 to 1.3 key widths.
    return (float) before (note) * kw - (isBlack (note) ? 0.3f * kw : 0.0f);
}

float KeyboardGeometry::right (int note) const noexcept
{
    return isBlack (note) ? (float) before (note) * kw + 0.3f * kw : (float) (before (note) + 1) * kw;
}

juce::Rectangle<float> KeyboardGeometry::keyRect (int note) const noexcept
{
    if (isBlack (note))
        return { left (note), top, 0.6f * kw, ratio * (h - top) };
    return { left (note), top, kw, h - top };
}

int KeyboardGeometry::noteAt (juce::Point<float> p) const noexcept
{
    // Outside the view no key is hit, though the keys' arithmetic would name one.
    if (kw <= 0.0f || p.y < top || p.y >= h || p.x < 0.0f || p.x >= w)
        return -1;

    if (p.y < ratio * (h - top) + top)
        for (int n = low; n <= high; ++n)
            if (isBlack (n) && std::abs (p.x - (float) before (n) * kw) < 0.3f * kw)
                return n;

    const int k = (int) (p.x / kw);
    // The short-circuit steps white on white keys alone, so k picks the k-th of them from 0.
    for (int n = low, white = 0; n <= high; ++n)
        if (! isBlack (n) && white++ == k)
            return n;
    return -1;
}
