#include "tests/host/HostFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace zevo::test;

namespace
{
struct Struck
{
    juce::int64 time;
    int note, velocity;
};

// E1 pressed in the default song with the variation set and no grace notes: what
// the instrument is sent.
std::vector<Struck> pressE1 (int variation)
{
    HostFixture host (48000.0, 256);
    EXPECT_TRUE (host.loaded()) << host.loadError();
    if (! host.loaded())
        return {};
    host.setPlainValue ("variation", (float) variation);
    host.setPlainValue ("liveGrace", 0.0f);
    host.process (0);
    EXPECT_EQ (host.pluginValue ("variation"), (float) variation);

    juce::MidiBuffer timeline;
    timeline.addEvent (juce::MidiMessage::noteOn (1, 40, (juce::uint8) 100), 2000);
    const auto out = host.play (timeline, 48000, 256);
    std::vector<Struck> struck;
    for (const auto m : out)
    {
        const auto msg = m.getMessage();
        if (msg.isNoteOn())
            struck.push_back ({ m.samplePosition, msg.getNoteNumber(), msg.getVelocity() });
    }
    return struck;
}
} // namespace

TEST (HostChordKey, E1InTheDefaultSongPlaysTheIii11WithThePianistSpread)
{
    const auto struck = pressE1 (5);
    ASSERT_EQ (struck.size(), 5u);

    // E under G B D A: the iii11 of song 331.
    auto byNote = struck;
    std::sort (byNote.begin(), byNote.end(), [] (const Struck& a, const Struck& b) { return a.note < b.note; });
    EXPECT_EQ (byNote[0].note % 12, 4);
    std::set<int> upper;
    for (size_t i = 1; i < byNote.size(); ++i)
        upper.insert (byNote[i].note % 12);
    EXPECT_EQ (upper, (std::set<int> { 7, 11, 2, 9 }));

    // The Pianist spread: the chord starts on the key and its notes follow within
    // a few tens of milliseconds, not all at once.
    juce::int64 first = struck[0].time, last = struck[0].time;
    std::set<juce::int64> times;
    for (const auto& s : struck)
    {
        first = std::min (first, s.time);
        last = std::max (last, s.time);
        times.insert (s.time);
        EXPECT_GE (s.velocity, 1);
        EXPECT_LE (s.velocity, 127);
    }
    EXPECT_EQ (first, 2000);
    EXPECT_GE (times.size(), 2u);
    EXPECT_LE (last - first, 48 * 30);

    // The variation decides the touch: the same one plays the same again.
    const auto again = pressE1 (5);
    ASSERT_EQ (again.size(), struck.size());
    for (size_t i = 0; i < struck.size(); ++i)
    {
        EXPECT_EQ (again[i].time, struck[i].time);
        EXPECT_EQ (again[i].note, struck[i].note);
        EXPECT_EQ (again[i].velocity, struck[i].velocity);
    }
}
