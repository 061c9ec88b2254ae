// The journey's rules as pure functions: distance from home, the word for a step, the
// easing time and the sun's colour, and the plot's layout.
#include "views/JourneyView.h"

#include <cmath>

//                                      0     1     2     3     4     5     6    7     8     9     10    11
const float JourneyView::major[12] = { 0.0f, 0.75f, 0.55f, 0.62f, 0.42f, 0.35f, 0.9f, 0.78f, 0.6f, 0.28f, 0.58f, 0.85f };
const float JourneyView::minor[12] = { 0.0f, 0.75f, 0.6f, 0.3f, 0.65f, 0.4f, 0.9f, 0.78f, 0.4f, 0.62f, 0.5f, 0.85f };

bool JourneyView::isDominant (int q) noexcept
{
    // 13sus, 7alt, 9, 13, 7#9, 7, 9#11
    return q == 3 || q == 5 || q == 6 || q == 7 || q == 10 || q == 20 || q == 23;
}

bool JourneyView::isOpen (int q) noexcept
{
    // maj9, maj9#11, major triad, add9, 6, maj7; an unknown quality counts as open
    return q < 0 || q > 23 || q == 0 || q == 9 || q == 11 || q == 15 || q == 17 || q == 18;
}

float JourneyView::distance (int key, int quality, bool minorMode) noexcept
{
    const int s = ((key % 12) + 12) % 12;
    const bool dominant = isDominant (quality);
    if (s == 0 && ! dominant)
        return 0.0f;
    float d = (minorMode ? minor : major)[s];
    if (dominant)
        d += 0.15f;
    if (quality == 13 || quality == 14) // sus2, sus4
        d -= 0.05f;
    return juce::jlimit (0.05f, 1.0f, d);
}

const char* JourneyView::word (float f, float p, int quality) noexcept
{
    if (p < 0.0f)
        return f == 0.0f ? NEEDS_TRANS ("Home") : NEEDS_TRANS ("Away");
    if (f == 0.0f)
        return p == 0.0f ? NEEDS_TRANS ("Stays home") : NEEDS_TRANS ("Lands home");
    if (isOpen (quality) && f < 0.7f && f >= p - 0.1f)
        return NEEDS_TRANS ("Opens up");
    if (f < p - 0.12f)
        return NEEDS_TRANS ("Resolves");
    if (f > p + 0.12f)
        return NEEDS_TRANS ("Builds");
    return NEEDS_TRANS ("Floats");
}

float JourneyView::easeFor (double lastPushMs, double nowMs) noexcept
{
    // About 24 ticks a second cover 96 % of the way in T seconds: 80 % of the time
    // between the last two chords, held to 0.12 .. 1.2 s.
    const double T = lastPushMs > 0.0 ? 0.8 * (nowMs - lastPushMs) / 1000.0 : 0.96;
    const double e = T < 0.12 ? 1.0 / (0.12 * 24.0) : 1.0 / (juce::jmin (T, 1.2) * 24.0);
    return (float) (1.0 - std::pow (0.04, e));
}

juce::Colour JourneyView::sunColourFor (float f) noexcept
{
    const float h = juce::jmax (0.0f, f);
    if (h < 0.5f)
        return juce::Colour (0xffe0402a).interpolatedWith (juce::Colour (0xffee8a2e), 2.0f * h);
    return juce::Colour (0xffee8a2e).interpolatedWith (juce::Colour (0xfff8c840), 2.0f * (h - 0.5f));
}

JourneyView::Layout JourneyView::layout (float w, float h) noexcept
{
    Layout l;
    l.t = juce::jmax (0.0f, juce::jmin (h, 16.0f));
    l.W = juce::jmax (0.0f, w - 12.0f);
    l.H = juce::jmax (0.0f, h - l.t - 8.0f);
    const float wordW = juce::jmin (84.0f, l.W);
    l.leftW = juce::jmin (34.0f, l.W - wordW);
    l.x0 = 6.0f + l.leftW;
    l.pw = l.W - wordW - l.leftW;
    l.yb = l.t + 4.0f + l.H;
    l.span = juce::jmax (0.0f, l.H - 4.0f); // a flat view draws its points on the base line, not under it
    return l;
}
