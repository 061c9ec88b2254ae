#pragma once

// Everything the chord engine plays leaves through this interface. Offsets are
// sample offsets into the current block, never below 0 (callers clamp them).
namespace tolvane
{
class MidiSink
{
public:
    virtual ~MidiSink() = default;
    virtual void noteOn (int note, int velocity, int offset) = 0;
    virtual void noteOff (int note, int offset) = 0;
    // Grace notes before the beat: sound `lead` samples before `offset`.
    virtual void noteOnLead (int note, int velocity, int offset, int lead) = 0;
    virtual void noteOffLead (int note, int offset, int lead) = 0;
    virtual void pedal (bool down, int offset) = 0;
    // Marks the start of a chord in the take; sends no MIDI.
    virtual void chordAnchor (int offset) = 0;
};
} // namespace tolvane
