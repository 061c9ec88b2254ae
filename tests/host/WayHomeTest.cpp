#include "tests/host/HostFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace zevo::test;

// The way home as a DAW plays it: D1 in C major with the chords of the key, then the
// way keys. Each press plays the next chord of a four-chord Classic V way home
// (VI7 ii Vsus V7), then the goal, then the goal again; the deep bass shows them.
TEST (HostWayHome, FourChordsHomeOverTheDeepBass)
{
    HostFixture host (48000.0, 256);
    ASSERT_TRUE (host.loaded()) << host.loadError();
    host.setPlainValue ("variation", 17.0f);
    host.setPlainValue ("liveGrace", 0.0f);
    host.setPlainValue ("timing", 1.0f);        // Off
    host.setPlainValue ("progression", 0.0f);   // chords of the key
    host.setPlainValue ("key", 0.0f);
    host.setPlainValue ("mode", 0.0f);
    host.setPlainValue ("cadenceLen", 3.0f);    // 4 chords
    host.setPlainValue ("cadenceEnding", 2.0f); // Classic V
    host.setPlainValue ("cadenceTarget", 1.0f); // Home
    host.setPlainValue ("bassMode", 1.0f);      // Deep
    host.process (0);

    // D1, then C#0 five times and D#0 once, a second apart, each held for half a second.
    const int keys[] = { 38, 25, 25, 25, 25, 25, 27 };
    const int gap = 48000;
    juce::MidiBuffer timeline;
    for (int i = 0; i < 7; ++i)
    {
        timeline.addEvent (juce::MidiMessage::noteOn (1, keys[i], (juce::uint8) 100), 1000 + i * gap);
        timeline.addEvent (juce::MidiMessage::noteOff (1, keys[i]), 1000 + i * gap + gap / 2);
    }
    const auto out = host.play (timeline, 1000 + 8 * gap, 256);

    // The lowest note sounding a quarter of a second after each press.
    std::vector<int> lowest;
    std::set<int> on;
    int press = 0;
    for (const auto m : out)
    {
        while (press < 7 && m.samplePosition > 1000 + press * gap + gap / 4)
        {
            lowest.push_back (on.empty() ? -1 : *on.begin() % 12);
            ++press;
        }
        const auto msg = m.getMessage();
        if (msg.isNoteOn())
            on.insert (msg.getNoteNumber());
        else if (msg.isNoteOff())
            on.erase (msg.getNoteNumber());
    }
    EXPECT_EQ (lowest, (std::vector<int> { 2, 9, 2, 7, 7, 0, 0 })); // D, A, D, G, G, C, C
    EXPECT_TRUE (on.empty());
}
