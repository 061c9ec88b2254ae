#pragma once

#include "songs/TakeNotes.h"
#include "songs/TakeSwing.h"

#include <cstdint>
#include <vector>

// The take as the exported MIDI file holds it: its notes shaped by the take
// settings, then the events in ticks. Message thread; the take is not changed.
namespace tolvane
{
// The take settings as the parameters' raw values give them.
struct ExportSettings
{
    bool graceBeat = true;   // "takeGraceBeat"
    int liveGrace = 1;       // "liveGrace": 0 Off
    int graceLands = 0;      // "graceLands": 0 after the key
    int swingGrid = 0;       // "takeSwingGrid": 0 off, 1 1/8, 2 1/16
    double swingPct = 54.0;  // "takeSwingPct"
    bool graceOn = true;     // "graceOn"
    int graceAmount = 0;     // "graceAmount": Few, Some, Many, All
    double bpm = 120.0;      // the host's tempo
};

constexpr int kTicksPerBeat = 960;

// One event of the file, at its tick.
struct ExportEvent
{
    int64_t tick = 0;
    uint8_t bytes[3] {};
};

struct ExportedTake
{
    std::vector<TakeNote> notes;     // as written, in the take's beats (ends on their ticks)
    double origin = 0.0;             // the beat that is tick 0
    std::vector<ExportEvent> events; // in file order
    bool inRange = true;             // every tick fits the file (0..INT_MAX)
};

// The tempo the export works with: a host's tempo taken into the engine's range.
double exportTempo (double bpm);

// The notes and events of the file. An empty take gives no events.
ExportedTake exportTake (const juce::MidiMessageSequence& take, const ExportSettings& settings);

// The file's events from the notes (and the cleaned take's controllers, moved by the
// swing's shifts), in ticks from the origin: channels and velocities taken into range;
// per output key a note still sounding when the next starts ends there, every note
// lasts a tick at least, and one of no length starting with the next is left out.
// `notes` become the notes as written. `inRange` turns false when a tick does not fit.
std::vector<ExportEvent> exportEvents (std::vector<TakeNote>& notes, double origin,
                                       const juce::MidiMessageSequence& cleaned,
                                       const std::vector<ChordShift>& shifts, bool& inRange);
} // namespace tolvane
