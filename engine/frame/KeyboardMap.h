#pragma once

#include "engine/frame/FrameContext.h"

// Sorts the incoming notes before the chord engine sees them: keyswitches C0-B0,
// the feel keys C6, C#6 and D6, the key-change octave moved up, D#6 and above
// passed on, the rest to the chord window.
namespace tolvane
{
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
MappedNote mapNote (FrameContext& k, bool isOn, int note, int velocity, int channel, int offset) noexcept;
} // namespace tolvane
