/*
 * Turns the chord engine's calls into MIDI for one block and mirrors notes to the log and the take
 * queue. Note-ons and pedal-downs store their channel in the shared book, and their releases read
 * it back. Ordinary events go into the output buffer at their offset; with latency applied, grace
 * notes go through lead, which can enter them in the latency line directly. The block fields have
 * to describe the current block before events arrive.
 */
#include "engine/output/BufferSink.h"

#include <algorithm>

namespace tolvane
{
// Wire channels count from 1, the status byte's low four bits from 0: 0x90 on channel 3 gives
// 0x92. The clamp keeps a stray channel from spilling into the message type.
uint8_t BufferSink::status (int kind, int wireChannel) const noexcept
{
    return (uint8_t) (kind + std::clamp (wireChannel, 1, 16) - 1);
}

// A note-on goes out on the sink's channel, and the note remembers it: the sink's
// channel follows the incoming events, so by the time a note-off is sent (a later
// block, a pending entry) it may have moved on.
int BufferSink::onChannel() noexcept
{
    return std::clamp ((int) channel, 1, 16);
}

// Channel 0 in the book means no note-on was stored for this pitch, so the sink's present channel
// serves.
int BufferSink::offChannel (int note) const noexcept
{
    if (targets.book != nullptr && targets.book->noteChannel[note & 127] != 0)
        return targets.book->noteChannel[note & 127];
    return std::clamp ((int) channel, 1, 16);
}

// A pedal-up keeps the channel of the last pedal-down even if the sink has moved on; with none
// stored it takes the present one.
int BufferSink::pedalChannel (bool down) noexcept
{
    if (targets.book == nullptr)
        return std::clamp ((int) channel, 1, 16);
    if (down || targets.book->pedalChannel == 0)
        targets.book->pedalChannel = (uint8_t) std::clamp ((int) channel, 1, 16);
    return targets.book->pedalChannel;
}

bool BufferSink::recording() const noexcept
{
    return takeRecording (targets.recFifo, targets.recArmed);
}

void BufferSink::log (char kind, int note, int velocity, int logChannel, int64_t time) noexcept
{
    if (targets.logFifo != nullptr)
        targets.logFifo->push ({ kind, (uint8_t) note, (uint8_t) velocity, (uint8_t) logChannel, time });
}

void BufferSink::record (const RecEvent& e) noexcept
{
    if (recording())
        targets.recFifo->push (e);
}

void BufferSink::noteOn (int note, int velocity, int offset)
{
    if (targets.book != nullptr)
        targets.book->noteChannel[note & 127] = (uint8_t) onChannel();
    out->add3 (status (0x90, channel), (uint8_t) (note & 127), (uint8_t) std::min (velocity, 127), offset);
    log ('O', note, velocity, channel, blockStart + offset);
    record ({ 1, (uint8_t) note, (uint8_t) velocity, (uint8_t) channel, blockBeat + offset * beatsPerSample, RecKind::note, -1 });
}

void BufferSink::noteOff (int note, int offset)
{
    const int wire = offChannel (note);
    out->add3 (status (0x80, wire), (uint8_t) (note & 127), 0, offset);
    log ('o', note, 0, wire, blockStart + offset);
    record ({ 0, (uint8_t) note, 0, (uint8_t) wire, blockBeat + offset * beatsPerSample, RecKind::note, -1 });
}

// Needs targets.latency, which both callers check first. Ordinary events wait for the whole
// applied latency, so a shorter wait makes a note early: with 480 applied, offset 100 and a lead
// of 200, it is due at 380 while a plain note leaves at 580. A longer lead is cut to the latency.
void BufferSink::lead (bool on, int note, int velocity, int offset, int leadSamples) noexcept
{
    const int32_t applied = targets.latency->latencyApplied;
    const int early = leadSamples < 0 ? 0 : std::min (leadSamples, applied);
    int wire = channel;
    if (on && targets.book != nullptr)
        targets.book->noteChannel[note & 127] = (uint8_t) onChannel();
    if (! on)
        wire = offChannel (note);
    const uint8_t bytes[3] = { status (on ? 0x90 : 0x80, wire), (uint8_t) (note & 127), (uint8_t) (on ? std::min (velocity, 127) : 0) };
    // Written into the buffer, the note gets its delay at block end with the others; the offset
    // stops at 0, the block's start.
    if (targets.latency->holdsBack (blockStart))
        out->add3 (bytes[0], bytes[1], bytes[2], std::max (offset - early, 0));
    else
        targets.latency->add (blockStart + applied + offset - early, blockStart + offset, bytes, 3);
    // The log and the take see the note where it sounds, also when the line was full.
    log (on ? 'O' : 'o', note, on ? velocity : 0, wire, blockStart + offset - early);
    record ({ (uint8_t) (on ? 1 : 0), (uint8_t) note, (uint8_t) (on ? velocity : 0), (uint8_t) wire,
              blockBeat + (offset - early) * beatsPerSample, RecKind::note, -1 });
}

void BufferSink::noteOnLead (int note, int velocity, int offset, int leadSamples)
{
    if (targets.latency == nullptr || targets.latency->latencyApplied <= 0)
        noteOn (note, velocity, offset);
    else
        lead (true, note, velocity, offset, leadSamples);
}

void BufferSink::noteOffLead (int note, int offset, int leadSamples)
{
    if (targets.latency == nullptr || targets.latency->latencyApplied <= 0)
        noteOff (note, offset);
    else
        lead (false, note, 0, offset, leadSamples);
}

void BufferSink::pedal (bool down, int offset)
{
    const uint8_t value = down ? 127 : 0;
    const int wire = pedalChannel (down);
    out->add3 (status (0xB0, wire), 64, value, offset);
    record ({ 0, 0, value, (uint8_t) wire, blockBeat + offset * beatsPerSample, 64, -1 });
}

void BufferSink::chordAnchor (int offset)
{
    record ({ 0, 0, 0, 1, blockBeat + offset * beatsPerSample, RecKind::chordAnchor, -1 });
}
} // namespace tolvane
