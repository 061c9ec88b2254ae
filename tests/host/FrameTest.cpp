/*
 * Sends MIDI through the hosted plug-in and checks which events come out, where they lie in the
 * block, and which ones change parameters instead. Each test builds its own fixture, feeds it one
 * buffer per block and compares the buffer that process returns. The keyswitch test also runs the
 * message loop before it reads the parameters back.
 */
#include "tests/host/HostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace zevo::test;

namespace
{
using M = juce::MidiMessage;
using Event = std::pair<int, std::vector<juce::uint8>>;

// Turns a buffer into offset and byte pairs that gtest can compare whole, order included. The
// bytes are copied, as the metadata only points into the buffer.
std::vector<Event> events (const juce::MidiBuffer& midi)
{
    std::vector<Event> list;
    for (const auto m : midi)
        list.emplace_back (m.samplePosition, std::vector<juce::uint8> (m.data, m.data + m.numBytes));
    return list;
}
} // namespace

TEST (HostFrame, NotesOutsideTheChordWindowLeaveWithTheirChannelAndOffset)
{
    HostFixture host (48000.0, 512);
    ASSERT_TRUE (host.loaded()) << host.loadError();

    juce::MidiBuffer in;
    const int notes[] = { 0, 11, 23, 99, 108, 127 };
    int offset = 0;
    // Channels 1, 6, 11 and 16 with six notes each make 24 pairs, 7 samples apart. The last note
    // starts at 161 and ends at 361, inside the block of 512.
    for (int ch = 1; ch <= 16; ch += 5)
        for (int note : notes)
        {
            // The velocity runs from 20 (note 0) to 119 (note 99), so it is never 0, which would
            // turn the note-on into a note-off.
            in.addEvent (M::noteOn (ch, note, (juce::uint8) (20 + note % 100)), offset);
            in.addEvent (M::noteOff (ch, note, (juce::uint8) 0), offset + 200);
            offset += 7;
        }
    in.addEvent (M::noteOn (1, 60, (juce::uint8) 90), 3); // a chord key never reaches the instrument
    in.addEvent (M::noteOff (1, 60, (juce::uint8) 0), 4);

    juce::MidiBuffer expected;
    for (const auto m : in)
        if (m.getMessage().getNoteNumber() != 60)
            expected.addEvent (m.data, m.numBytes, m.samplePosition);
    // The chord the key plays is the engine's own: only the notes outside the window are compared.
    juce::MidiBuffer passed;
    for (const auto m : host.process (in, 512))
        if (std::find (std::begin (notes), std::end (notes), m.getMessage().getNoteNumber()) != std::end (notes))
            passed.addEvent (m.data, m.numBytes, m.samplePosition);
    EXPECT_EQ (events (passed), events (expected));
}

TEST (HostFrame, AKeyswitchChangesItsParameterAsTheHostSeesIt)
{
    HostFixture host (48000.0, 256);
    ASSERT_TRUE (host.loaded()) << host.loadError();
    // The starting values differ from those expected below, so a keyswitch that did nothing would
    // show.
    ASSERT_EQ (host.plainValue ("bassMode"), 1.0f);
    ASSERT_EQ (host.plainValue ("register"), 1.0f);
    ASSERT_EQ (host.plainValue ("open"), 0.0f);

    juce::MidiBuffer in;
    in.addEvent (M::noteOn (1, 28, (juce::uint8) 90), 10);  // E0: the high bass
    in.addEvent (M::noteOn (1, 35, (juce::uint8) 90), 20);  // B0: the high register
    in.addEvent (M::noteOn (1, 34, (juce::uint8) 100), 30); // A#0, struck hard: open
    // The keyswitch notes are used up: none of them may come out.
    EXPECT_TRUE (host.process (in, 256).isEmpty());
    host.process (256);
    pumpMessages (100);

    EXPECT_EQ (host.plainValue ("bassMode"), 3.0f);
    EXPECT_EQ (host.plainValue ("register"), 2.0f);
    EXPECT_EQ (host.plainValue ("open"), 1.0f);
    // The value above is the host's copy; this one is read from the plug-in's own saved state.
    EXPECT_EQ (host.pluginValue ("bassMode"), 3.0f);
}

TEST (HostFrame, ControllersArriveAtOffsetZeroAsJucesHostSendsThem)
{
    HostFixture host (48000.0, 256);
    ASSERT_TRUE (host.loaded()) << host.loadError();

    juce::MidiBuffer in;
    in.addEvent (M::noteOn (2, 12, (juce::uint8) 70), 40);
    in.addEvent (M::controllerEvent (2, 7, 90), 50);
    in.addEvent (M::controllerEvent (2, 64, 127), 120);
    in.addEvent (M::noteOff (2, 12, (juce::uint8) 0), 200);

    juce::MidiBuffer expected;
    expected.addEvent (M::controllerEvent (2, 7, 90), 0);
    expected.addEvent (M::controllerEvent (2, 64, 127), 0);
    expected.addEvent (M::noteOn (2, 12, (juce::uint8) 70), 40);
    expected.addEvent (M::noteOff (2, 12, (juce::uint8) 0), 200);
    // A stable sort by offset alone: events at one offset keep their order, so controller 7 must
    // still come before 64.
    auto sorted = [] (std::vector<Event> v) { std::stable_sort (v.begin(), v.end(), [] (auto& a, auto& b) { return a.first < b.first; }); return v; };
    EXPECT_EQ (sorted (events (host.process (in, 256))), sorted (events (expected)));

    // The mod wheel is the voicing climb's: it never reaches the instrument.
    juce::MidiBuffer wheel;
    wheel.addEvent (M::controllerEvent (2, 1, 64), 30);
    EXPECT_TRUE (host.process (wheel, 256).isEmpty());
}

