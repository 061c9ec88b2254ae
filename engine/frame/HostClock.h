#pragma once

#include "engine/frame/FrameContext.h"

namespace tolvane
{
// The tempo and positions the engine works with: a host's value outside is
// taken to the nearer end, one that is not a number to 120 bpm and beat 0.
constexpr double kMinTempo = 1.0, kMaxTempo = 1000.0; // bpm
constexpr double kMaxPosition = 1e9;                  // beats (and bars) either side of 0

// What the host's play head says about this block.
struct HostPosition
{
    bool known = false; // the host gave a position
    double tempo = 120.0;
    bool playing = false;
    double ppq = 0.0;
    double bar = 0.0;
    double beatsPerBar = 4.0;
};

// Tempo 120, stopped, bar 0 without a play head or a position; beats per bar from
// the time signature (numerator x 4 / denominator, real division), 4 without one.
// Tempo, position and bar are taken into the ranges above.
HostPosition readHostPosition (juce::AudioPlayHead* head) noexcept;

// From the play head to the first event: tempo and beat clock (a jump back of more
// than a quarter note while Rec is armed puts a restart into the take), the resets
// (the window's requests, the first block of play), the form follow, and the
// engine's block clock.
void beginBlock (FrameContext& f, const HostPosition& position, int n, double sampleRate) noexcept;
} // namespace tolvane
