#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

// A player's random hands for the long runs, on channels 1 and 2: keys pressed and
// released in turn (the chord keys most, the one just let go often again, then
// keyswitches, the feel keys, key changes and notes passed on), the pedal, the wheel
// and now and then all notes off. With the edges a DAW brings switched on, all notes
// off lands beside a release (ahead of it at the same sample, as a VST3 wrapper puts
// a controller), a key is pressed again while held (regions overlapping on one pitch:
// two presses, then two releases) and SysEx comes among the notes.
namespace zevo::test
{
struct HandsEdges
{
    bool allOffBesideReleases = false;
    bool pressesTwice = false;
    bool sysex = false;
};

struct RandomHands
{
    using Edges = HandsEdges;

    std::mt19937 random;
    Edges edges;
    int maxEvents = 3;
    uint8_t held[2][128] {}; // presses not yet released, 0..2
    int lastReleased = 40;

    explicit RandomHands (uint32_t seed, Edges e = {}) : random (seed), edges (e) {}

    int pick (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); }

    int anyKey()
    {
        const int kind = pick (0, 99);
        if (kind < 20)
            return lastReleased;
        if (kind < 65)
            return pick (36, 83);
        if (kind < 77)
            return pick (24, 35);
        if (kind < 83)
            return pick (96, 98);
        if (kind < 89)
            return pick (84, 95);
        return pick (0, 1) == 0 ? pick (0, 23) : pick (99, 127);
    }

    juce::MidiBuffer block (int n)
    {
        juce::MidiBuffer in;
        const int events = n == 0 ? pick (0, 1) : pick (0, maxEvents);
        std::vector<int> at;
        for (int i = 0; i < events; ++i)
            at.push_back (n > 0 ? pick (0, n - 1) : 0);
        std::sort (at.begin(), at.end());
        for (const int s : at)
        {
            const int kind = pick (0, 99);
            const int ch = pick (0, 7) == 0 ? 2 : 1;
            if (kind < 80)
                key (in, ch, anyKey(), s);
            else if (kind < 88)
                in.addEvent (juce::MidiMessage::controllerEvent (ch, 64, pick (0, 1) * 127), s);
            else if (kind < 95)
                in.addEvent (juce::MidiMessage::controllerEvent (ch, 1, pick (0, 127)), s);
            else if (kind < 97 && edges.sysex)
            {
                const juce::uint8 dump[8] = { 0xF0, 0x7D, (juce::uint8) pick (0, 127), 1, 2, 3, 4, 0xF7 };
                in.addEvent (dump, pick (0, 1) == 0 ? 3 : 8, s);
            }
            else if (edges.allOffBesideReleases && pick (0, 1) == 0)
            {
                // All notes off at one time with releases: the controller comes first.
                in.addEvent (allOff (ch), s);
                for (int note = 0, count = pick (1, 3); note < 128 && count > 0; ++note)
                    if (held[ch - 1][note] > 0 && pick (0, 3) == 0)
                        release (in, ch, note, s), --count;
            }
            else
            {
                // The player's keys stay down; their releases come later as usual.
                in.addEvent (allOff (ch), s);
            }
        }
        return in;
    }

    juce::MidiBuffer releaseAll()
    {
        juce::MidiBuffer in;
        for (int ch = 0; ch < 2; ++ch)
            for (int note = 0; note < 128; ++note)
                while (held[ch][note] > 0)
                    release (in, ch + 1, note, 0);
        in.addEvent (juce::MidiMessage::controllerEvent (1, 64, 0), 0);
        in.addEvent (juce::MidiMessage::controllerEvent (2, 64, 0), 0);
        return in;
    }

private:
    juce::MidiMessage allOff (int ch) { return juce::MidiMessage::controllerEvent (ch, pick (0, 1) == 0 ? 120 : 123, 0); }

    void key (juce::MidiBuffer& in, int ch, int note, int s)
    {
        auto& down = held[ch - 1][note];
        const bool again = down == 1 && edges.pressesTwice && pick (0, 4) == 0;
        if (down == 0 || again)
        {
            in.addEvent (juce::MidiMessage::noteOn (ch, note, (juce::uint8) pick (1, 127)), s);
            ++down;
        }
        else
        {
            release (in, ch, note, s);
        }
    }

    void release (juce::MidiBuffer& in, int ch, int note, int s)
    {
        in.addEvent (juce::MidiMessage::noteOff (ch, note, (juce::uint8) 0), s);
        --held[ch - 1][note];
        lastReleased = note;
    }
};
} // namespace zevo::test
