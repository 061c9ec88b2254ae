#pragma once

#include "engine/base/EventRing.h"
#include "engine/base/TakeQueue.h"
#include "engine/output/LatencyLine.h"
#include "engine/output/MidiSink.h"
#include "engine/output/MidiWriter.h"
#include "engine/output/OutputBook.h"

#include <atomic>

// The sink that lives for one block: it writes the engine's MIDI into the output
// buffer (or the latency line, for grace notes before the beat) and copies notes
// to the MIDI log and, while a take records, to the take queue.
namespace tolvane
{
using LogRing = EventRing<LogEvent, 512>;

// What the sink writes into besides the buffer: owned by the processor.
struct SinkTargets
{
    LogRing* logFifo = nullptr;
    RecRing* recFifo = nullptr;
    const std::atomic<bool>* recArmed = nullptr;
    LatencyLine* latency = nullptr;
    // Where each note's channel is remembered; without it a note-off takes the
    // sink's channel.
    OutputBook* book = nullptr;
};

class BufferSink final : public MidiSink
{
public:
    MidiWriter* out = nullptr;
    SinkTargets targets;
    int64_t blockStart = 0;
    double blockBeat = 0.0;
    double beatsPerSample = 0.0;
    int32_t channel = 1;

    void noteOn (int note, int velocity, int offset) override;
    void noteOff (int note, int offset) override;
    void noteOnLead (int note, int velocity, int offset, int lead) override;
    void noteOffLead (int note, int offset, int lead) override;
    void pedal (bool down, int offset) override;
    void chordAnchor (int offset) override;

private:
    uint8_t status (int kind, int onChannel) const noexcept;
    int onChannel() noexcept;
    int offChannel (int note) const noexcept;
    int pedalChannel (bool down) noexcept;
    bool recording() const noexcept;
    void log (char kind, int note, int velocity, int channel, int64_t time) noexcept;
    void record (const RecEvent& e) noexcept;
    void lead (bool on, int note, int velocity, int offset, int lead) noexcept;
};
} // namespace tolvane
