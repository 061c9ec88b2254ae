#pragma once

#include "engine/arp/ArpTables.h"
#include "engine/base/Params.h"

#include <cstdint>

// The arpeggio's pure step functions: the swung grid, which notes a step plays,
// how long it lasts and how loud. No engine state: the player in ArpPlayer.cpp
// feeds them and sends what they return. Audio thread, no allocation.
namespace tolvane
{
// Swing warps pairs of grid steps `pair` beats long: the second half of a pair
// starts at `ratio` of it instead of its middle.
struct ArpSwing
{
    bool on = false;
    double ratio = 0.5;
    double pair = 0.0;
};

ArpSwing arpSwing (const Params& p) noexcept;
// Straight beats to swung beats, and back.
double arpSwung (double beat, const ArpSwing& swing) noexcept;
double arpStraight (double beat, const ArpSwing& swing) noexcept;
// The grid step in which `beat` (counted from the grid's origin) lies.
int64_t arpGridStep (double beat, double stepBeats, const ArpSwing& swing) noexcept;
// The grid line nearest `beat` (swung as it sounds), a line half a step after it
// included: the step a key struck on a line, or a little before it, stands for.
int64_t arpNearestStep (double beat, double stepBeats, const ArpSwing& swing) noexcept;

// Steps in a 4-beat bar; the synced pattern starts again at every bar.
int64_t arpStepsPerBar (double stepBeats) noexcept;
// The place of step k in a pattern `period` steps long.
int arpPosition (int64_t k, int64_t startStep, bool sync, double stepBeats, int period) noexcept;

// The diatonic scale of the key in force, walked `steps` scale steps up (> 0) or down.
bool inScale (int note, int key, bool minor) noexcept;
int scaleWalk (int note, int steps, int key, bool minor) noexcept;

// The scale a step walks over a chord, as twelve bits (bit pc): the key's scale, where
// each tone of a borrowed chord that lies outside it takes the place of the scale tone
// of its own letter (B becomes Bb over Bb9 in C, E becomes Eb over Ebmaj9, D becomes
// Db over Db9). Over a chord of the key's own tones, or of no known quality (< 0),
// the key's scale. Letters count from the key's tonic, a root outside the scale
// spelled as the roman labels spell it (bII, bIII, #IV, bVI, bVII).
uint16_t arpChordScale (int key, bool minor, int root, int quality) noexcept;
// `steps` steps up (> 0) or down over the scale bits; a note outside them moves on to
// the next tone that lies in them.
int scaleWalkOver (int note, int steps, uint16_t scale) noexcept;

// What a step reads of the chord and the key.
struct ArpChord
{
    int notes[4] {}; // upper notes, rising
    int count = 0;
    int bass = -1;
    int root = 0;    // pitch class
    int quality = -1; // -1: the key's scale whatever the chord
    int key = 0;
    bool minor = false;
};

struct ArpStepChoice
{
    int32_t pattern = 0;
    int32_t octaves = 1;
    int32_t voices = 0; // 0 Single, 1 Thirds, 2 Sixths, 3 Over chord
    bool sync = true;
    double stepBeats = 0.25;
    int64_t startStep = 0;
    uint32_t randomHash = 0; // wayHash (7k + 3): the Random mode's draw for this step
};

// A step's notes in the order they are struck (distinct, 0..127), which of them
// is the chord's top, and the hold steps that follow it.
struct ArpStepNotes
{
    static constexpr int kMax = 8;
    int count = 0;
    int note[kMax] {};
    bool top[kMax] {};
    int ties = 0;
};

ArpStepNotes arpStepNotes (const ArpChord& chord, const ArpStepChoice& choice, int64_t k) noexcept;

// The plain modes' note list (up to 12 notes); returns its length.
int arpNoteList (const ArpChord& chord, int octaves, int* out) noexcept;

// The sixteenth of a 4-beat bar step k falls on, 0..15, also for steps before the origin.
int arpSixteenth (int64_t k, double stepBeats) noexcept;
// The accent's offset for step k.
float arpAccent (const Params& p, int64_t k) noexcept;
// A note's velocity: its role's percent of the key's velocity, the random dynamics
// r (-1..1) and the accent.
int arpVelocity (int percent, int lastVelocity, float dynamics, float r, float accent) noexcept;
// The random dynamics draw (-1..1) from wayHash (13k + 5).
float arpDynamicsDraw (uint32_t hash) noexcept;
// The held "Over chord" notes' velocity (the wheel strikes them with it too).
int overChordVelocity (int velInner, int lastVelocity) noexcept;

// Samples per step (`fallback` when the tempo is unknown) and a step's note length.
double arpStepSamples (double stepBeats, double beatsPerSample, double fallback) noexcept;
int64_t arpNoteLength (double stepSamples, int ties, float gate) noexcept;
} // namespace tolvane
