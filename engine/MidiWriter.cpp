#include "engine/MidiWriter.h"

#include <cstring>

namespace tolvane
{
void MidiWriter::add (const uint8_t* data, int size, int pos) noexcept
{
    if (size <= 0)
        return;

    const uint8_t status = data[0];
    // Only channel messages take the fast road: their length follows from the status
    // byte. System messages (SysEx and the rest) go through the buffer's own rules.
    if (status >= 0x80 && status < 0xF0 && pos >= lastPos)
    {
        const int length = std::min (size, juce::MidiMessage::getMessageLengthFromFirstByte (status));
        auto& raw = buffer->data;
        const int at = raw.size();
        raw.resize (at + (int) sizeof (int32_t) + (int) sizeof (uint16_t) + length);
        auto* d = raw.begin() + at;
        juce::writeUnaligned<int32_t> (d, pos);
        juce::writeUnaligned<uint16_t> (d + sizeof (int32_t), (uint16_t) length);
        std::memcpy (d + sizeof (int32_t) + sizeof (uint16_t), data, (size_t) length);
        lastPos = pos;
        return;
    }

    buffer->addEvent (data, size, pos);
    if (pos > lastPos)
        lastPos = pos;
}
} // namespace tolvane
