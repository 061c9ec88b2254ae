#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

// The take read as notes: the raw recording cleaned of repeats, every note closed,
// each note-on paired with its note-off. Message thread; the take is not changed.
namespace tolvane
{
// One note of a take; times in beats.
struct TakeNote
{
    double start = 0.0;
    double end = 0.0;
    int pitch = 0;
    int velocity = 0;
    int channel = 1; // 1..16
};

// Copies the take into `cleaned`: sorted by time (stable), repeats within 1/64 beat
// dropped (same note-on, note-off or controller value on one channel), keys left
// down closed 1 beat after the last event, note-ons paired with their note-offs
// (a second note-on of a key ends the first one at its own time). Returns one note
// per note-on of `cleaned`, in its order.
std::vector<TakeNote> takeNotes (const juce::MidiMessageSequence& take, juce::MidiMessageSequence& cleaned);
} // namespace tolvane
