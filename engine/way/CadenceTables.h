#pragma once

#include "engine/harmony/ChordTables.h"

#include <cstdint>

// The way home's constant tables: the six endings (the chords just before the goal),
// the approach chords, the lists Vary picks an ending from, the motion weights and
// the dominant-13 labels. Roots are semitones above the goal.
namespace tolvane
{
struct Ending
{
    int32_t count;
    ChordItem chords[3];
    const char* name;
};

constexpr int kNumEndings = 6;
extern const Ending kEndMajor[kNumEndings];
extern const Ending kEndMinor[kNumEndings];

// A plan that needs k approach chords takes the last k of the seven, in order.
constexpr int kCadBaseSize = 7;
extern const ChordItem kCadBaseMajor[kCadBaseSize];
extern const ChordItem kCadBaseMinor[kCadBaseSize];

// The ending lists of Vary, by situation; `count` of the entries are used.
struct EndingList
{
    int32_t entry[6];
    int32_t count;
};

namespace pickEnding
{
extern const EndingList all, onV, fin, soft, leadIn, homeOnI, onVPedal, onVPedal2;
// Weights by the interval from the chord just played up to a plan's first chord.
extern const int32_t motion[12];
} // namespace pickEnding

namespace buildCadenceTables
{
extern const char* const dom13[12];
} // namespace buildCadenceTables
} // namespace tolvane
