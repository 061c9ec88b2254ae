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
// The one event dropped is the release of a key whose press did not go on (a chord,
// way, keyswitch or feel key taken before Thru): it would end nothing.
// Nothing of it is recorded; the passed notes go to the MIDI log (`log`, when given)
// as an IN line and an OUT line each, as a playing block logs its notes.
// Notes that went on unchanged: their note-offs follow them out after Thru too, also
// after all notes off (an instrument that ignores it still holds them).
void markPassed (BlockFrame& frame, const uint8_t* data, int size) noexcept;

void thruBlock (ChordEngine& engine, BlockFrame& frame, LatencyLine& line, MidiWriter& out,
                const juce::MidiBuffer& in, int n, uint32_t nowMs, LogRing* log = nullptr) noexcept;
} // namespace tolvane
