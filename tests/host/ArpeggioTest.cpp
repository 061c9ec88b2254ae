#include "tests/host/HostFixture.h"
#include "tests/support/MidiCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace zevo::test;

// The arpeggio as a DAW plays it: "Up" at 1/16 on the host's grid, one octave,
// single notes, straight, no dynamics, no human timing; 120 bpm at 48 kHz, the
// transport playing from beat 0 and a verse key held from the first sample. The
// steps fall every 6000 samples and climb the chord's upper notes, starting again
// at every 4-beat bar; 0.15 s after the key goes up nothing sounds.
TEST (HostArpeggio, UpAtASixteenthFollowsTheHostsGridAndEndsAfterTheKey)
{
    HostFixture host (48000.0, 512);
    ASSERT_TRUE (host.loaded()) << host.loadError();
    host.setPlainValue ("variation", 5.0f);
    host.setPlainValue ("arpOn", 1.0f);
    host.setPlainValue ("arpSync", 1.0f);
    host.setPlainValue ("arpPattern", 0.0f); // Up
    host.setPlainValue ("arpRate", 2.0f);    // 1/16
    host.setPlainValue ("arpOctaves", 0.0f); // 1
    host.setPlainValue ("arpVoices", 0.0f);  // Single
    host.setPlainValue ("swingPct", 50.0f);
    host.setPlainValue ("dynamics", 0.0f);
    host.setPlainValue ("timing", 1.0f); // Off
    host.playHead.bpm = 120.0;
    host.playHead.ppq = 0.0;
    host.playHead.playing = true;
    host.process (0);

    // Two bars and a bit, the key let go between two steps.
    const int keyUp = 2 * 96000 + 3000;
    juce::MidiBuffer timeline;
    timeline.addEvent (juce::MidiMessage::noteOn (1, 40, (juce::uint8) 100), 0);
    timeline.addEvent (juce::MidiMessage::noteOff (1, 40), keyUp);
    const auto out = host.play (timeline, keyUp + 24000, 512);

    struct Struck
    {
        int time, note;
    };
    std::vector<Struck> ons;
    int last = 0;
    for (const auto m : out)
    {
        const auto msg = m.getMessage();
        if (msg.isNoteOn())
            ons.push_back ({ m.samplePosition, msg.getNoteNumber() });
        if (msg.isNoteOnOrOff())
            last = std::max (last, m.samplePosition);
    }
    ASSERT_FALSE (ons.empty());

    // The bass sounds once, at the key, under every step.
    std::set<int> upperSet;
    for (const auto& s : ons)
        if (s.time > 0)
            upperSet.insert (s.note);
    const std::vector<int> upper (upperSet.begin(), upperSet.end());
    ASSERT_GE (upper.size(), 3u);
    int bass = 128, atKey = 0;
    for (const auto& s : ons)
        if (s.time == 0)
            bass = std::min (bass, s.note), ++atKey;
    EXPECT_EQ (atKey, 2); // the bass and the first step
    EXPECT_LT (bass, upper.front());
    EXPECT_EQ (upperSet.count (bass), 0u);

    // Every step on the grid, in rising order, counted from each bar's start, up to
    // the release (the pattern plays on through it).
    std::vector<Struck> steps;
    for (const auto& s : ons)
        if (s.note != bass)
            steps.push_back (s);
    ASSERT_EQ ((int) steps.size(), (keyUp + 7200 - 1) / 6000 + 1);
    for (size_t i = 0; i < steps.size(); ++i)
    {
        EXPECT_EQ (steps[i].time, (int) i * 6000) << i;
        EXPECT_EQ (steps[i].note, upper[(i % 16) % upper.size()]) << i;
    }

    EXPECT_LE (last, keyUp + 7200);
    NotePairing pairing;
    pairing.take (out);
    EXPECT_EQ (pairing.doubleOns + pairing.strayOffs, 0) << pairing.firstStray;
    EXPECT_EQ (pairing.stillOn(), 0);
}
