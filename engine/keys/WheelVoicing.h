#pragma once

#include <cstdint>

// The mod wheel's voicing climb over the held chord. Audio thread.
namespace tolvane
{
struct ChordEngine;
class MidiSink;

// The step for wheel value v (0..127) with `stops` steps, given the step in force:
// it moves only once the wheel is more than 2 past a border, or at either end.
int wheelStepFor (int value, int stops, int current) noexcept;
void wheelRevoice (ChordEngine& e, int value, int64_t time, MidiSink& sink) noexcept;
} // namespace tolvane
