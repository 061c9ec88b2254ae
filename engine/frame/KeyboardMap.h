#pragma once

#include "engine/frame/FrameContext.h"

// Sorts the incoming notes before the chord engine sees them: keyswitches C0-B0,
// the feel keys C6, C#6 and D6, the key-change octave moved up, D#6 and above
// passed on, the rest to the chord window.
namespace tolvane
{
// The notes the map sorts by, named as a player knows them (C3 = 60, so C0 = 24).
constexpr int kKeyswitchLow = 24;     // C0..B0: keyswitches
constexpr int kKeyswitchHigh = 35;
constexpr int kBassDeepKey = 24;      // C0
constexpr int kWayKeyLow = 25;        // C#0: the way home, played as kWayNoteLow
constexpr int kBassBothKey = 26;      // D0
constexpr int kWayKeyHigh = 27;       // D#0: the way home, played as kWayNoteHigh
constexpr int kBassHighKey = 28;      // E0
constexpr int kBassOffKey = 29;       // F0
constexpr int kRunKey = 30;           // F#0
constexpr int kRegisterLowKey = 31;   // G0
constexpr int kHarpKey = 32;          // G#0
constexpr int kRegisterMidKey = 33;   // A0
constexpr int kOpenKey = 34;          // A#0
constexpr int kRegisterHighKey = 35;  // B0
constexpr int kChordWindowLow = 36;   // C1..: the chord window takes 36..119
constexpr int kChordWindowHigh = 119;
constexpr int kKeyChangeLow = 84;     // C5..B5: moved up an octave into the chord window
constexpr int kKeyChangeHigh = 95;
constexpr int kAutoFingersKey = 96;   // C6
constexpr int kTimingKey = 97;        // C#6
constexpr int kBassRingKey = 98;      // D6
constexpr int kPassFrom = 99;         // D#6 and above: on to the instrument unchanged
constexpr int kWayNoteLow = 108;
constexpr int kWayNoteHigh = 110;

enum class MapAction
{
    pass,        // on to the output unchanged
    consumed,
    chordWindow, // to the chord keys as `note` on `channel`
};

struct MappedNote
{
    MapAction action = MapAction::pass;
    int note = 0;
    int channel = 1;
};

// The C#6 timing and D6 bass-ring velocity bands, by velocity 1..127.
int timingBand (int velocity) noexcept;      // 0..4; the timing profile is {3, 2, 4, 1, 0}[band]
int bassRingChoice (int velocity) noexcept;  // the "bassRing" choice 0..4

// Pass 1, over the whole block before any event is handled: C#6 and D6 act.
void controlNotesFirst (FrameContext& k, const juce::MidiBuffer& in) noexcept;
void controlNoteFirst (FrameContext& k, const uint8_t* data, int size) noexcept;

// Pass 2, for one note-on (velocity > 0) or note-off at `offset`.
MappedNote mapKeyboardNote (FrameContext& k, bool isOn, int note, int velocity, int channel, int offset) noexcept;

// Below the keyswitches and from D#6 up every note passes, whatever the map holds:
// a dense block of such notes never calls into the map.
inline MappedNote mapNote (FrameContext& k, bool isOn, int note, int velocity, int channel, int offset) noexcept
{
    if (note < kKeyswitchLow || note >= kPassFrom)
        return { MapAction::pass, note, channel };
    return mapKeyboardNote (k, isOn, note, velocity, channel, offset);
}
} // namespace tolvane
