#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <climits>
#include <cstdint>

// Adds events to a juce::MidiBuffer. MidiBuffer::addEvent searches the buffer from
// its start for every event, which makes a dense block quadratic; events that come
// in time order (nearly all of them) are appended at the end instead. Everything
// that writes a buffer held by a writer must go through the writer.
namespace tolvane
{
struct MidiWriter
{
    juce::MidiBuffer* buffer = nullptr;
    int32_t lastPos = INT_MIN; // position of the buffer's last event; INT_MIN when empty

    MidiWriter() = default;
    explicit MidiWriter (juce::MidiBuffer* target) noexcept { attach (target); }

    // Starts writing to a buffer that may already hold events.
    void attach (juce::MidiBuffer* target) noexcept
    {
        buffer = target;
        lastPos = target == nullptr || target->isEmpty() ? INT_MIN : target->getLastEventTime();
    }

    void clear() noexcept
    {
        buffer->clear();
        lastPos = INT_MIN;
    }

    // Same result as buffer->addEvent (data, size, pos). Nearly every event is a
    // three-byte channel message in time order: written here, where the caller is.
    void add (const uint8_t* data, int size, int pos) noexcept
    {
        if (size >= 3 && pos >= lastPos && isThreeByteChannelMessage (data[0]))
            append3 (data[0], data[1], data[2], pos);
        else
            addOther (data, size, pos);
    }
    void add (const juce::MidiMessageMetadata& m) noexcept { add (m.data, m.numBytes, m.samplePosition); }
    void add3 (uint8_t status, uint8_t data1, uint8_t data2, int pos) noexcept
    {
        if (pos >= lastPos && isThreeByteChannelMessage (status))
        {
            append3 (status, data1, data2, pos);
            return;
        }
        const uint8_t bytes[3] = { status, data1, data2 };
        addOther (bytes, 3, pos);
    }

    // Note off and on, key pressure, controller, pitch bend (program change and channel
    // pressure are two bytes, system messages follow their own rules).
    static constexpr bool isThreeByteChannelMessage (uint8_t status) noexcept
    {
        return (status >= 0x80 && status < 0xC0) || (status >= 0xE0 && status < 0xF0);
    }

    // Bytes of storage a buffer needs for `events` events of up to 3 bytes each.
    static constexpr int bytesFor (int events) noexcept { return events * (3 + (int) sizeof (int32_t) + (int) sizeof (uint16_t)); }

private:
    // The buffer's record of one event: position, size, bytes.
    void append3 (uint8_t status, uint8_t data1, uint8_t data2, int pos) noexcept
    {
        uint8_t record[sizeof (int32_t) + sizeof (uint16_t) + 3];
        juce::writeUnaligned<int32_t> (record, pos);
        juce::writeUnaligned<uint16_t> (record + sizeof (int32_t), (uint16_t) 3);
        record[6] = status;
        record[7] = data1;
        record[8] = data2;
        buffer->data.addArray (static_cast<const uint8_t*> (record), (int) sizeof record);
        lastPos = pos;
    }

    void addOther (const uint8_t* data, int size, int pos) noexcept;
};

// SysEx a block passes on without allocating: ordinary dumps; a block that brings
// more may allocate.
constexpr int kSysexBytes = 64 * 1024;

// Room the buffers a block writes reserve: twice the 2048 events a host may pass in,
// the SysEx the block brings and the SysEx the latency line lets out.
constexpr int kOutputBufferBytes = MidiWriter::bytesFor (2 * 2048) + 2 * kSysexBytes;
} // namespace tolvane
