#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

// Walks a juce::MidiBuffer's events where they lie. The buffer's own iterator is
// compiled in JUCE's module, two calls for every event; a dense block walks its
// thousands of events several times. The records are those MidiWriter writes: a
// 32-bit sample position, a 16-bit size and the message's bytes.
namespace tolvane
{
template <typename Fn>
inline void forEachEvent (const juce::MidiBuffer& buffer, Fn&& fn) noexcept
{
    constexpr int kHeader = (int) (sizeof (int32_t) + sizeof (uint16_t));
    const uint8_t* d = buffer.data.begin();
    const uint8_t* const end = buffer.data.end();
    while (d < end)
    {
        const int32_t pos = juce::readUnaligned<int32_t> (d);
        const uint16_t size = juce::readUnaligned<uint16_t> (d + sizeof (int32_t));
        fn (juce::MidiMessageMetadata (d + kHeader, (int) size, pos));
        d += kHeader + size;
    }
}
} // namespace tolvane
