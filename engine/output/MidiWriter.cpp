#include "engine/output/MidiWriter.h"

#include <algorithm>
#include <cstring>

namespace tolvane
{
namespace
{
// Bytes of a channel message by its type 0x8n..0xEn (what MidiMessage says for them).
constexpr uint8_t kLength[8] = { 3, 3, 3, 3, 2, 2, 3, 3 };
} // namespace

void MidiWriter::addOther (const uint8_t* data, int size, int pos) noexcept
{
    if (size <= 0)
        return;

    const uint8_t status = data[0];
    // Only channel messages take the fast road: their length follows from the status
    // byte. System messages (SysEx and the rest) go through the buffer's own rules.
    if (status >= 0x80 && status < 0xF0 && pos >= lastPos)
    {
        // A channel message is 1 to 3 bytes: its status byte says how many.
        constexpr int kHeader = (int) (sizeof (int32_t) + sizeof (uint16_t));
        const int length = std::min (size, (int) kLength[(status >> 4) & 7]);
        uint8_t record[kHeader + 3];
        juce::writeUnaligned<int32_t> (record, pos);
        juce::writeUnaligned<uint16_t> (record + sizeof (int32_t), (uint16_t) length);
        std::memcpy (record + kHeader, data, (size_t) length);
        buffer->data.addArray (static_cast<const uint8_t*> (record), kHeader + length);
        lastPos = pos;
        return;
    }

    buffer->addEvent (data, size, pos);
    if (pos > lastPos)
        lastPos = pos;
}
} // namespace tolvane
