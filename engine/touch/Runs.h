#pragma once

#include <cstdint>

// F#0 runs and G#0 harp glides: the note plans, as pure functions of the chord,
// the run speed and the glide's random seed.
namespace tolvane
{
struct VoiceList;

// The run step in ms: the tempo's share of a beat with "runSync", else "runMs";
// never faster than 12 ms or slower than 300 ms.
float runStepMs (bool runSync, float msPerBeat, float runBeats, float runMs) noexcept;

// A run: each entry waits its rank among the chord's notes times the step, from
// the bass up, or from the top down when `down`.
void runTimes (VoiceList& list, float stepMs, bool down) noexcept;

// The G#0 key's velocity band 0..4.
int harpBand (int velocity) noexcept;

// How far a glide of each band reaches above the chord's top note, and how fast it goes.
extern const int32_t kGlissSpan[5];
extern const float kHarpPerNote[5];

// The loudness a glide plays at, from the held chord's key velocity.
int harpLoudness (int keyVelocity) noexcept;

struct HarpNote
{
    int32_t note = 0;
    int32_t velocity = 0;
    int64_t offset = 0; // samples after the key
};

struct HarpPlan
{
    static constexpr int kMax = 24;
    HarpNote notes[kMax] {};
    int32_t count = 0;
};

// The glide's pitches over a chord (bass, second bass, upper notes and root pitch
// class), for one band: none when too few notes come out.
int glissInto (const int* entries, int entryCount, int bassCount, int rootPc, int band,
               int32_t* out) noexcept;

// The whole glide: pitches, velocities and times. `seed` is the ornament hash of
// the press; `stepMs` the run step.
HarpPlan harpPlan (const int* entries, int entryCount, int bassCount, int rootPc, int band,
                   uint32_t seed, int keyVelocity, float stepMs, double sampleRate) noexcept;
} // namespace tolvane
