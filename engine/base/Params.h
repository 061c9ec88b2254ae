#pragma once

#include <cstdint>

// The chord engine's settings block: every parameter the audio thread acts on,
// turned once per block into the units and codes the engine works in.
namespace tolvane
{
// The "bassRing" choices Off, 1/2, 1, 2, 4 as beats the bass rings on; the C#6 feel
// key picks among them too.
inline constexpr float kBassRingBeats[5] = { 0.0f, 0.5f, 1.0f, 2.0f, 4.0f };

// The parameters in the order of the plug-in's parameter list; the processor
// fills a RawParams in this order from the raw values of its parameters.
enum class Param : int
{
    style, key, mode, cadenceLen, cadenceEnding, velFeel, liveGrace, progression, chorusSong, fillOn,
    fillAmount, section, bridgeWay, bridgeVariant, preVariant, variation, cadenceTarget, wheelVoicing,
    autoFingers, graceOn, takeGraceBeat, takeSwingGrid, takeSwingPct, takeBassType, bypass, melodyMode,
    tightFast, bassRing, graceAmount, registerChoice, open, soloColour, holdCommon, bassMode, velTop,
    velInner, velBass, timing, rollMs, velTiming, keyswitches, runSync, runRate, runMs, graceMs,
    graceOverlap, graceLands, arpOn, arpRate, arpPattern, arpSync, arpVoices, arpOctaves, arpGate,
    swingPct, swingGrid, accent, accentAmt, dynamics,
};

constexpr int kNumParams = 59;
static_assert ((int) Param::dynamics == kNumParams - 1, "one entry per parameter");

// The raw (plain) value of every parameter: a choice's index, an int's or a float's value, 0/1 for a bool.
struct RawParams
{
    float value[kNumParams] {};

    float& operator[] (Param p) noexcept { return value[(int) p]; }
    float operator[] (Param p) const noexcept { return value[(int) p]; }
};

// The defaults are what the parameters' defaults read into.
struct Params
{
    int32_t key = 0;
    bool minor = false;
    int32_t keyBase = 36;
    int32_t registerIndex = 1;
    bool autoFingers = true;
    bool open = false;
    int32_t soloColour = 1;
    bool holdCommon = false;
    int32_t bassMode = 1;
    float bassRingBeats = 0.0f;
    int32_t style = 0;
    int32_t wayChords = 2;
    int32_t ending = -1;
    int32_t wayTarget = -1;
    bool parallelBridge = false;
    int32_t velTop = 100;
    int32_t velInner = 100;
    int32_t velBass = 100;
    int32_t timingProfile = 2;
    float rollMs = 30.0f;
    float velTimingMs = 0.0f;
    float msPerBeat = 500.0f;
    int32_t velFeel = 1;
    int32_t liveGrace = 1;
    bool runSync = true;
    float runBeats = 0.125f;
    float runMs = 40.0f;
    bool arpOn = false;
    float arpStepBeats = 0.25f;
    bool arpTriplet = false;
    int32_t arpPattern = 0;
    int32_t arpOctaves = 1;
    float arpGate = 0.7f;
    bool arpSync = true;
    int32_t arpVoices = 0;
    float swing = 0.5f;
    float swingGridBeats = 0.25f;
    int32_t accent = 0;
    float accentAmount = 1.0f;
    float dynamics = 0.15f;
    float graceMs = 65.0f;
    float graceOverlapMs = 10.0f;
    bool graceBeforeBeat = false;
};

// Fills every field from the raw values except keyBase (fixed) and msPerBeat
// (the block sets it from the tempo). Table indices are clamped into their tables.
// A raw value that is not finite leaves the fields it feeds as they were.
void readParams (const RawParams& raw, Params& params) noexcept;

// Samples of output latency that grace notes landing before the beat need; 0 when they do not.
int graceLatencySamples (const Params& params, double sampleRate) noexcept;
} // namespace tolvane
