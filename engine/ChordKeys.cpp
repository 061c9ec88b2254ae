#include "engine/ChordEngine.h"

// The chord keys come with their own work: until then a key of the chord window
// plays nothing (and, like every chord-window note, never reaches the output).
namespace tolvane
{
void ChordEngine::noteOn (int, int, long long, MidiSink&) noexcept {}

void ChordEngine::noteOff (int, long long, MidiSink&) noexcept {}

void ChordEngine::harpRun (long long, MidiSink&) noexcept {}
} // namespace tolvane
