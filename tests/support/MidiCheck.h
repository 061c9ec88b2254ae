#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cstdint>
#include <map>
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

// Follows note-ons and note-offs per channel and key as an instrument does: a
// note-on while the key is down, or a note-off while it is up, is a break in the
// pairing. All notes off (controllers 120 and 123) lets go of the channel's keys; the
// player's later release of such a key ends nothing and is no break. In Thru blocks
// the releases of keys the engine had taken may end nothing (they pass as played):
// those are counted apart. With `ignoresAllOff` it listens as an instrument that
// ignores controllers 120 and 123: only note-offs end notes.
struct NotePairing
{
    bool ignoresAllOff = false;
    bool on[16][128] {};
    bool endedByAllOff[16][128] {};
    int doubleOns = 0;
    int strayOffs = 0;
    int thruStrays = 0;
    std::string firstStray;
    int blocks = 0;

    void take (const juce::MidiBuffer& b, bool thru = false)
    {
        for (const auto m : b)
        {
            const int type = m.data[0] & 0xF0;
            const int ch = m.data[0] & 15;
            if (m.numBytes >= 3 && type == 0xB0 && (m.data[1] == 120 || m.data[1] == 123))
            {
                if (ignoresAllOff)
                    continue;
                for (int key = 0; key < 128; ++key)
                {
                    endedByAllOff[ch][key] = endedByAllOff[ch][key] || on[ch][key];
                    on[ch][key] = false;
                }
                continue;
            }
            if (m.numBytes < 3 || (type != 0x80 && type != 0x90))
                continue;
            const int key = m.data[1] & 127; // a malformed data byte passes Thru as it came
            bool& state = on[ch][key];
            if (type == 0x90 && m.data[2] > 0)
            {
                doubleOns += state ? 1 : 0;
                state = true;
                endedByAllOff[ch][key] = false;
                continue;
            }
            if (! state && endedByAllOff[ch][key])
                endedByAllOff[ch][key] = false;
            else if (! state && thru)
                ++thruStrays;
            else if (! state && strayOffs++ == 0)
                firstStray = std::to_string (m.data[0]) + " " + std::to_string (key) + " at " + std::to_string (m.samplePosition)
                           + " of block " + std::to_string (blocks);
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
// Checks that no note of the engine ends at the output before the engine meant it
// to. What the engine meant comes from its log of notes ('O' and 'o', in sample time
// before the latency); the output's notes are found in it by their start. A note
// ends at the output with its note-off or when a later note-on of the engine strikes
// its key again; a player's note passed on that strikes the key is no fault of the
// engine's and is not counted.
struct NoteLengths
{
    static constexpr int64_t kOpen = INT64_MAX;
    std::map<int64_t, int64_t> meant[16][128]; // start at the output -> end (kOpen: not released yet)
    int64_t since[16][128];
    bool sinceIsEngine[16][128] {};
    int cutShort = 0;
    std::string firstCut;

    NoteLengths()
    {
        for (auto& c : since)
            for (auto& t : c)
                t = -1;
    }

    // One record of the engine's log; `latency` is the latency the block that wrote it used.
    void logged (char kind, int channel, int note, int64_t time, int64_t latency)
    {
        const int ch = std::clamp (channel, 1, 16) - 1;
        auto& m = meant[ch][note & 127];
        if (kind == 'O')
        {
            m[time + latency] = kOpen;
            return;
        }
        if (kind != 'o')
            return;
        // The engine's release ends its latest note on the key (when the latency
        // shrank between the two, not before that note's start).
        for (auto it = m.rbegin(); it != m.rend(); ++it)
            if (it->second == kOpen)
            {
                it->second = std::max (it->first, time + latency);
                break;
            }
    }

    // One block of the output, starting at sample clock `start`.
    void take (const juce::MidiBuffer& b, int64_t start)
    {
        for (auto it = b.begin(); it != b.end(); ++it)
        {
            const auto m = *it;
            const int type = m.data[0] & 0xF0;
            if (m.numBytes < 3 || (type != 0x80 && type != 0x90))
                continue;
            const int ch = m.data[0] & 15, key = m.data[1] & 127;
            const int64_t at = start + m.samplePosition;
            const bool isOn = type == 0x90 && m.data[2] > 0;
            const bool engineOn = isOn && meant[ch][key].count (at) > 0;
            // The note-off the output step puts before a player's note-on on a sounding key.
            auto next = it;
            const bool beforePlayersOn = ! isOn && ++next != b.end() && (*next).samplePosition == m.samplePosition
                                      && (*next).numBytes >= 3 && (*next).data[0] == (0x90 | ch) && (*next).data[1] == key
                                      && (*next).data[2] > 0 && meant[ch][key].count (at) == 0;
            if (since[ch][key] >= 0 && ((! isOn && ! beforePlayersOn) || engineOn))
                ended (ch, key, at);
            since[ch][key] = isOn ? at : -1;
            sinceIsEngine[ch][key] = engineOn;
        }
    }

private:
    void ended (int ch, int key, int64_t at)
    {
        // A note the engine starts and stops on one sample is no note to measure
        // (and its start is the next note's too).
        if (! sinceIsEngine[ch][key] || at == since[ch][key])
            return;
        auto& m = meant[ch][key];
        const auto it = m.find (since[ch][key]);
        if (it == m.end() || it->second <= at)
            return;
        if (cutShort++ == 0)
            firstCut = "channel " + std::to_string (ch + 1) + " note " + std::to_string (key) + " from " + std::to_string (it->first)
                     + " ends at " + std::to_string (at) + ", meant "
                     + (it->second == kOpen ? std::string ("longer") : std::to_string (it->second));
    }
};
} // namespace zevo::test
