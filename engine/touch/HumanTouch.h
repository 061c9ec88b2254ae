#pragma once

#include "engine/base/Mixing.h"

#include <cstdint>

// What makes a voiced chord sound played: velocities and finger balance, the
// timing profiles, the first-note rule and the grace note. Pure functions of
// their inputs: everything random comes from the caller's xorshift32 state or
// from the ornament hash, so one playthrough always sounds the same.
namespace tolvane
{
// One draw from the engine's random state: advances it and returns u in 0..1.
float drawUnit (uint32_t& rng) noexcept;

// The hash behind grace notes and harp glides. `variation` and `occurrence` say
// where in the song the engine stands (the form step and how often its kind came
// before, or the way arrivals without a form).
uint32_t ornamentHash (uint32_t variation, uint32_t occurrence, uint32_t salt, int key,
                       int chordsInPart, int repeatCount) noexcept;

// ms -> samples, rounded as the engine rounds every time it schedules.
int64_t msToSamples (double ms, double sampleRate) noexcept;

struct TouchVoice
{
    int32_t note = 0;
    int32_t velocity = 0;
};

// A chord as it is played: the bass entries first, then the upper notes from low
// to high; the last entry is the top voice (unless every entry is a bass).
struct VoiceList
{
    static constexpr int kMax = 6;

    TouchVoice voice[kMax] {};
    float timeMs[kMax] {};
    bool bass[kMax] {};
    int32_t count = 0;

    bool hasBass() const noexcept { return count > 0 && bass[0]; }
    bool isTop (int i) const noexcept { return i == count - 1 && ! bass[i]; }
    int upperCount() const noexcept;
};

// Builds the list from a voicing's bass (-1 none), second bass and upper notes.
VoiceList makeVoiceList (int bass, int bass2, const int* upper, int upperCount) noexcept;

// Key velocity 1..127 weighted by the top, inner and bass percentages.
void applyVelocities (VoiceList& list, int keyVelocity, int velTop, int velInner, int velBass) noexcept;

// True while the host plays on or just before a downbeat (the bass leans in there).
bool nearDownbeat (bool hostPlaying, double barPos) noexcept;

// Finger balance for "velFeel" 1 Natural and 2 Lively (0 Even leaves the list).
void applyFingerBalance (VoiceList& list, int velFeel, bool onDownbeat, uint32_t& rng) noexcept;

// Entries with the same note are merged into the first, keeping the louder velocity.
void mergeSameNotes (VoiceList& list) noexcept;

namespace TimingProfile
{
constexpr int off = 0, tight = 1, pianist = 2, spread = 3, relaxed = 4;
}

// The times of one chord. A run or a roll replaces the profile; `runStepMs` is
// the clamped run step (Runs.h).
struct TimingChoice
{
    int32_t profile = TimingProfile::pianist;
    float rollMs = 30.0f;
    float velTimingMs = 0.0f;
    bool run = false;
    bool runDown = false;
    float runStepMs = 0.0f;
    bool arrivalRoll = false;
};

// Fills the list's times (ms) and returns the chord anchor's time b in ms.
float spreadTimes (VoiceList& list, const TimingChoice& choice, uint32_t& rng) noexcept;

// The re-strike test of the first-note rule: the note was sounding before this
// chord (unless common tones are held) or its last note-off is under 10 ms old.
struct RestrikeView
{
    const bool* soundingBefore = nullptr;
    const int64_t* lastOff = nullptr;
    int64_t now = 0;
    int64_t gapSamples = 0;
    bool holdCommon = false;

    bool isRestrike (int note) const noexcept;
};

// The chord never starts on a re-strike: the first entry swaps its time with the
// earliest other upper entry that is no re-strike, or every time moves 10 ms later.
void applyFirstNoteRule (VoiceList& list, const RestrikeView& view) noexcept;

// The grace chance in percent by "liveGrace" 0..3.
extern const int32_t kGraceChance[4];

// The chance (percent) that a chord key of this velocity gets a grace note.
int graceChance (int liveGrace, int keyVelocity) noexcept;

struct GraceNote
{
    bool chosen = false;
    int32_t note = -1;
    int32_t mainIndex = -1; // the entry it is crushed into
    int32_t velocity = 0;
    float gapMs = 0.0f;
    float overlapMs = 0.0f;
};

// What the grace note looks at besides the chord.
struct GraceInput
{
    uint32_t hash = 0;              // ornamentHash(27342, key)
    int32_t chance = 0;             // graceChance
    int32_t chordRoot = 0;          // pitch class
    const bool* previousChord = nullptr; // notes of the chord before
    const bool* soundingNow = nullptr;   // notes still on after the release of the chord before
    int32_t profile = TimingProfile::pianist;
    float graceMs = 65.0f;
    float graceOverlapMs = 10.0f;
};

// Picks the grace note and its timing (the caller has already ruled out repeats,
// runs, the arpeggio, "liveGrace" Off and one-note chords).
GraceNote chooseGrace (const VoiceList& list, const GraceInput& in) noexcept;

// Whether the ringing bass of the chord before goes on under this chord.
struct BassRingInput
{
    float bassRingBeats = 0.0f;
    int64_t now = 0;
    int64_t lastChordTime = -1;
    double msPerBeat = 500.0;
    double sampleRate = 48000.0;
    bool tempoKnown = false;
    double keyBeat = 0.0;
    int32_t bassBar = 0;
    int32_t newBass = -1;
    bool arpOn = false;
    int32_t bassNote = -1;
    bool bassSounding = false;
};

bool bassRingsOn (const BassRingInput& in) noexcept;

// When the bass of a chord struck at `time` stops ringing after R beats, and the
// bar it belongs to.
struct BassRingEnd
{
    int64_t offAt = -1;
    int32_t bar = 0;
};

BassRingEnd bassRingEnd (float ringBeats, int64_t time, bool tempoKnown, double keyBeat,
                         double beatsPerSample, double msPerBeat, double sampleRate) noexcept;

// The bar of a beat position as the bass ring counts it.
int32_t ringBarOf (double beat) noexcept;
} // namespace tolvane
