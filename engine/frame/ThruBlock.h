#pragma once

#include "engine/frame/BlockFrame.h"
#include "engine/keys/ChordEngine.h"
#include "engine/output/BufferSink.h"
#include "engine/output/LatencyLine.h"

namespace tolvane
{
// The start of a Thru block, into the engine's output buffer (empty): every note
// waiting in the latency line goes out at offset 0 in time order (counted as a
// playing block's output is), every note the engine has sounding stops on the
// channel it sounds on, the pedals the engine and the harp key hold go up, and the
// incoming events follow unchanged at their own positions (their note-ons marked,
// so that their note-offs pass on after Thru too, and counted as Thru's held keys).
// Nothing of it is recorded; the passed notes go to the MIDI log (`log`, when given)
// as an IN line and an OUT line each, as a playing block logs its notes.
// Notes that went on unchanged: their note-offs follow them out after Thru too. An
// all-notes-off (120, 123) forgets the channel's marks.
void markPassed (BlockFrame& frame, const uint8_t* data, int size) noexcept;

// Forgets which keys of a channel (0..15) went on unchanged.
void forgetPassed (BlockFrame& frame, int channel) noexcept;

void thruBlock (ChordEngine& engine, BlockFrame& frame, LatencyLine& line, MidiWriter& out,
                const juce::MidiBuffer& in, int n, uint32_t nowMs, LogRing* log = nullptr) noexcept;
} // namespace tolvane
