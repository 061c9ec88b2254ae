#pragma once

#include <cstdint>

// The melody guide: the role of each of the twelve pitch classes over the chord that
// sounds, for a player looking for melody notes. Pure functions over fixed tables;
// any thread (the window calls them on the message thread, once per new chord).
namespace tolvane
{
// Roles, stored as plain integers in a guide (named here, MelodyRole::land). `safe` is
// never stored: the guide view uses it for the land notes that are not the chord's third
// or seventh.
namespace MelodyRole
{
enum : uint8_t
{
    avoid = 0,
    land = 1,
    colour = 2,
    passing = 3,
    spice = 4,
    safe = 10
};
} // namespace MelodyRole

struct MelodyGuide
{
    uint8_t role[12] {}; // by absolute pitch class, 0 = C; every role avoid by default
};

// The quality sets the guide and its view use (quality indices of kQualName).
bool isGuideDominant (int quality) noexcept;     // 3 5 6 7 10 20 23
bool isGuideSpice (int quality) noexcept;        // the dominants without 13sus
bool isGuideMinorThird (int quality) noexcept;   // 1 2 4 8 12 16 19 21
bool isGuideMajorFamily (int quality) noexcept;  // 0 9 11 15 17 18

// 12-bit interval sets above the root (bit i = i semitones); 0 outside 0..23.
uint16_t guideChordTones (int quality) noexcept;
uint16_t guideColourCandidates (int quality) noexcept;

// The guide over a chord: key and root are any integers (taken modulo 12), minor the mode
// in force. A quality outside 0..23 gives twelve avoid roles.
MelodyGuide makeMelodyGuide (int key, bool minor, int root, int quality) noexcept;

// What the guide view writes in a coloured cell: the interval's name above the root
// ("R", "b9", "9", "3", "#9", "b3", "11", "#11", "b5", "5", "b13", "13", "b7", "7").
// interval is taken modulo 12; a quality outside 0..23 names as a plain major chord.
const char* guideIntervalLabel (int interval, int quality) noexcept;

// True when the interval (modulo 12) is the chord's third or seventh: the land notes the
// view draws in the strong green rather than as "safe".
bool isGuideThirdOrSeventh (int interval, int quality) noexcept;
} // namespace tolvane
