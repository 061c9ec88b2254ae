#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// What the RECORD tab's analysis line says of the take: its note count, and once
// Rec is off its chords, bars and the graces that sounded after their key.
namespace tolvane
{
struct TakeSummary
{
    int noteCount = 0; // note-ons as recorded, before cleaning
    bool analysed = false; // chords, bars and graces below were worked out
    int chords = 0;
    juce::String bars; // one decimal place, "." as separator
    int graces = 0;
};

// While recording (or with no note) only the count; `countGraces` false gives 0 graces.
TakeSummary summariseTake (const juce::MidiMessageSequence& take, bool recording, bool countGraces);

// Beats as bars of four, with one decimal place whatever the C locale says.
juce::String barsText (double beats);
} // namespace tolvane
