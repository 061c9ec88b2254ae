#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <random>
#include <vector>

// Dense playing for Thru: 512 blocks of 64 samples, each with one to six random
// note-ons and note-offs over four octaves, so nearly every block names the held set
// again. The same seed in every benchmark that plays it.
namespace zevo::bench
{
inline std::vector<juce::MidiBuffer> denseThruInput()
{
    std::mt19937 rng (46);
    std::vector<juce::MidiBuffer> blocks (512);
    bool on[128] {};
    for (auto& b : blocks)
        for (int e = 0, n = 1 + (int) (rng() % 6); e < n; ++e)
        {
            const int note = 36 + (int) (rng() % 48);
            b.addEvent (on[note] ? juce::MidiMessage::noteOff (1, note) : juce::MidiMessage::noteOn (1, note, (juce::uint8) 90),
                        (int) (rng() % 64));
            on[note] = ! on[note];
        }
    return blocks;
}
} // namespace zevo::bench
