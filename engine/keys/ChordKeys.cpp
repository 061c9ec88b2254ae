#include "engine/keys/ChordEngine.h"

// The chord window's notes: the chord keys of ChordKeyPath.
namespace tolvane
{
void ChordEngine::noteOn (int note, int velocity, long long time, MidiSink& sink) noexcept
{
    chordKeyOn (*this, note, velocity, time, sink);
}

void ChordEngine::noteOff (int note, long long time, MidiSink& sink) noexcept
{
    chordKeyOff (*this, note, time, sink);
}

void ChordEngine::harpRun (long long time, int velocity, MidiSink&) noexcept
{
    harpGlide (*this, velocity, time);
}
} // namespace tolvane
