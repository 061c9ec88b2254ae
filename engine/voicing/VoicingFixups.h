#pragma once

#include "engine/voicing/VoicingEngine.h"

#include <cstdint>

// What the chord keys do to a voicing after it is made: the slash bass, the
// mod-wheel climb, the lift onto a chorus arrival and the drop into a new part.
namespace tolvane
{
// Notes above this never climb an octave further.
constexpr int kClimbCeiling = 88;

// The place of the lowest note that may move: the left hand of an open voicing stays.
int lowestMovable (const Voicing& v) noexcept;

// Moves the note at place s0 up an octave, steps times, keeping the notes low to
// high; stops early when that note is above the ceiling or nothing above it is left.
// Returns the steps done.
int climbNotes (int* notes, int count, int s0, int steps) noexcept;

// The bass (and second bass) move to the slash bass's pitch class in the same band.
void applySlashBass (Voicing& v, int slashBass, int bassLow) noexcept;

// Climb steps for a wheel step: up to 8 with the arpeggio on, 4 without, none below 0.
int wheelClimbSteps (int wheelStep, bool arpOn) noexcept;

// climbBase takes the notes as made, then the voicing climbs. Returns the climb used.
int applyWheelClimb (Voicing& v, int wheelStep, bool arpOn, int* climbBase) noexcept;

// A chord as a key voices it before the fix-ups of parts and arrivals: in the register,
// a solo step's sound and colour, the slash bass (-1 none) and the wheel's climb.
// `climb` gets the climb steps used. The chord keys and the way home's look ahead
// at its chords both voice through here.
Voicing voiceForKey (VoicingEngine& voicer, int root, int quality, int slashBass, const Params& p, bool soloStep,
                     int wheelStep, int* climbBase, int& climb) noexcept;

// What the upper notes of a voicing can sound, as pitch classes (bit 0 C): a voicing
// voiceForKey will make sounds those of the sound's row or, with a fixed shape,
// possibly those of the rootless alternative (0 without one); it always finds notes
// when the row's pitch classes are all different (`sounds`: every register's window
// is wide enough for them). A voicing that sounds gives its own set alone.
struct KeyClasses
{
    uint32_t row = 0;
    uint32_t rootless = 0;
    bool sounds = false;
};
KeyClasses keyClasses (int root, int quality, const Params& p, bool soloStep) noexcept;
KeyClasses soundingClasses (const Voicing& v) noexcept;

// False when the two can never be the same notes: no set of pitch classes in common,
// and not both possibly without notes.
bool maySoundAlike (const KeyClasses& a, const KeyClasses& b) noexcept;

// A way home arriving on the chorus does not land below the chord before: the voicing
// is inverted up (1, 2, then 3 times) until its top reaches prevTop. True when it moved.
bool chorusArrivalLift (Voicing& v, int prevTop) noexcept;

// Entering a part from the way home: a top far above the chord before comes down an
// octave (once or twice) under the drop's tests. When the notes change, climbBase and
// the voicer's memory take them. True when it moved.
bool partEntryDrop (Voicing& v, int prevTop, int* climbBase, VoicingEngine& voicer) noexcept;
} // namespace tolvane
