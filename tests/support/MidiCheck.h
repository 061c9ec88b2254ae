#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <string>
#include <vector>

// Reading a block's MIDI in tests: as text, and note by note as an instrument hears it.
namespace zevo::test
{
// "offset: byte byte byte", one line per event.
inline std::vector<std::string> midiLines (const juce::MidiBuffer& b)
{
    std::vector<std::string> v;
    for (const auto m : b)
    {
        std::string s = std::to_string (m.samplePosition) + ":";
        for (int i = 0; i < m.numBytes; ++i)
            s += " " + std::to_string (m.data[i]);
        v.push_back (s);
    }
    return v;
}

// Follows note-ons and note-offs per channel and key: a note-on while the key is
// down, or a note-off while it is up, is a break in the pairing.
struct NotePairing
{
    bool on[16][128] {};
    int doubleOns = 0;
    int strayOffs = 0;
    std::string firstStray;

    // When set, a note-off followed at the same sample by a new note-on of the same
    // key marks that key as shared: a player's key and a chord tone of the engine on
    // one key of the instrument, whose later note-off finds the key up already.
    bool toleratesSharedKeys = false;
    bool shared[16][128] {};
    int blocks = 0;

    void take (const juce::MidiBuffer& b)
    {
        for (auto it = b.begin(); it != b.end(); ++it)
        {
            const auto m = *it;
            const int type = m.data[0] & 0xF0;
            if (m.numBytes < 3 || (type != 0x80 && type != 0x90))
                continue;
            const int ch = m.data[0] & 15, key = m.data[1];
            bool& state = on[ch][key];
            if (type == 0x90 && m.data[2] > 0)
            {
                doubleOns += state ? 1 : 0;
                state = true;
                continue;
            }
            auto next = it;
            if (toleratesSharedKeys && state && ++next != b.end())
            {
                const auto n = *next;
                if (n.samplePosition == m.samplePosition && n.numBytes == 3 && (n.data[0] & 0xF0) == 0x90
                    && (n.data[0] & 15) == ch && n.data[1] == key && n.data[2] > 0)
                    shared[ch][key] = true;
            }
            if (! state && ! (toleratesSharedKeys && shared[ch][key]) && strayOffs++ == 0)
                firstStray = std::to_string (m.data[0]) + " " + std::to_string (key) + " at block " + std::to_string (blocks);
            state = false;
        }
        ++blocks;
    }

    int stillOn() const
    {
        int n = 0;
        for (auto& c : on)
            for (bool b : c)
                n += b ? 1 : 0;
        return n;
    }
};
} // namespace zevo::test
