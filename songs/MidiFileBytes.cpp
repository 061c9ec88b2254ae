/*
 * Encodes the events into a separate track stream first, because the MTrk header states the
 * track's length ahead of its data. Only when every event fits are the headers and the track
 * written to out.
 */
#include "songs/MidiFileBytes.h"

#include <climits>

namespace tolvane
{
namespace
{
constexpr int64_t kLongestDelta = 0x0FFFFFFF; // four bytes of seven bits

void bigEndian (juce::MemoryOutputStream& s, uint32_t value, int bytes)
{
    for (int i = bytes; --i >= 0;)
        s.writeByte ((char) ((value >> (8 * i)) & 0xFF));
}

void variableLength (juce::MemoryOutputStream& s, uint32_t value)
{
    // The seven-bit groups are collected lowest first and written highest first, with the top bit
    // set on all but the last: 200 becomes 0x81 0x48. Four groups suffice because the caller
    // limits the delta.
    uint8_t bytes[4];
    int n = 0;
    do
    {
        bytes[n++] = (uint8_t) (value & 0x7F);
        value >>= 7;
    } while (value != 0 && n < 4);
    while (--n > 0)
        s.writeByte ((char) (bytes[n] | 0x80));
    s.writeByte ((char) bytes[0]);
}
} // namespace

bool midiFileBytes (const std::vector<ExportEvent>& events, juce::MemoryBlock& out)
{
    out.reset();
    juce::MemoryOutputStream track;
    int64_t last = 0;
    // Matches no status byte, so the first event writes its own.
    int status = -1;
    for (const auto& e : events)
    {
        const int64_t delta = e.tick - last;
        if (delta < 0 || delta > kLongestDelta || e.tick > INT_MAX)
            return false;
        variableLength (track, (uint32_t) delta);
        if (e.bytes[0] != status)
            track.writeByte ((char) e.bytes[0]);
        status = e.bytes[0];
        track.writeByte ((char) e.bytes[1]);
        track.writeByte ((char) e.bytes[2]);
        last = e.tick;
    }
    variableLength (track, 0);
    track.writeByte ((char) 0xFF);
    track.writeByte (0x2F);
    track.writeByte (0x00);

    juce::MemoryOutputStream file (out, false);
    file.write ("MThd", 4);
    bigEndian (file, 6, 4);
    bigEndian (file, 1, 2); // format 1
    bigEndian (file, 1, 2); // one track
    bigEndian (file, (uint32_t) kTicksPerBeat, 2);
    file.write ("MTrk", 4);
    bigEndian (file, (uint32_t) track.getDataSize(), 4);
    file.write (track.getData(), track.getDataSize());
    // Trims the block to the bytes written, as the stream may have reserved more.
    file.flush();
    return true;
}
} // namespace tolvane
