#include "tests/host/HostFixture.h"
#include "tests/support/MidiCheck.h"
#include "tests/support/TestScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <thread>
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

TEST (HostChordKey, LongRandomPlayingPairsEveryNoteOffOverEverySetting)
{
    // A player's random hands on the chord keys, keyswitches, feel keys and notes
    // passed on, with the pedal and the wheel, while the touch settings turn. And the
    // edges a DAW brings: all notes off with releases at its time (JUCE's host puts it
    // ahead of them), keys pressed again before their release, SysEx among the notes,
    // the latency moving while chords sound and Thru switched while keys are held. As
    // an instrument hears it, whether it obeys all notes off or not, every note-off
    // ends a sounding note and nothing is left on.
    HostFixture host (48000.0, 512);
    ASSERT_TRUE (host.loaded()) << host.loadError();
    host.playHead.bpm = 132.0;
    std::mt19937 random (2027);
    auto pick = [&random] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); };
    NotePairing pairing, ignoring;
    ignoring.ignoresAllOff = true;
    uint8_t held[2][128] {}; // presses not yet released
    int ons = 0;
    bool thru = false;
    const int blocks = scaled (6000);
    for (int b = 0; b < blocks; ++b)
    {
        if (b % 250 == 0)
        {
            const int k = b / 250;
            host.setPlainValue ("liveGrace", (float) (k % 4));
            host.setPlainValue ("graceLands", (float) ((k / 4) % 2));
            host.setPlainValue ("timing", (float) (k % 5));
            host.setPlainValue ("bassRing", (float) ((k / 2) % 5));
            host.setPlainValue ("keyswitches", (float) ((k / 3) % 2));
            host.setPlainValue ("register", (float) ((k / 5) % 3));
            host.setPlainValue ("arpOn", (float) (k % 7 == 6));
            host.playHead.playing = k % 3 != 0;
        }
        if (b % 90 == 45)
            host.setPlainValue ("graceMs", (float) pick (5, 120));
        if (thru ? pick (0, 3) == 0 : pick (0, 150) == 0)
        {
            thru = ! thru;
            host.setPlainValue ("bypass", thru ? 1.0f : 0.0f);
        }
        juce::MidiBuffer in;
        std::vector<int> at;
        for (int i = pick (0, 2); i > 0; --i)
            at.push_back (pick (0, 511));
        std::sort (at.begin(), at.end());
        for (const int s : at)
        {
            const int kind = pick (0, 99);
            const int ch = pick (0, 5) == 0 ? 2 : 1;
            if (kind < 83)
            {
                const int r = pick (0, 99);
                const int note = r < 60 ? pick (36, 95) : r < 75 ? pick (24, 35) : r < 82 ? pick (96, 98) : pick (0, 1) ? pick (0, 23) : pick (99, 127);
                auto& down = held[ch - 1][note];
                // Thru passes a second press as it comes: a double the player's own.
                if (down == 0 || (down == 1 && ! thru && pick (0, 5) == 0))
                {
                    in.addEvent (juce::MidiMessage::noteOn (ch, note, (juce::uint8) pick (1, 127)), s);
                    ++down;
                }
                else
                {
                    in.addEvent (juce::MidiMessage::noteOff (ch, note, (juce::uint8) 0), s);
                    --down;
                }
            }
            else if (kind < 90)
                in.addEvent (juce::MidiMessage::controllerEvent (ch, 64, pick (0, 1) * 127), s);
            else if (kind < 95)
                in.addEvent (juce::MidiMessage::controllerEvent (ch, 1, pick (0, 127)), s);
            else if (kind < 97)
            {
                const juce::uint8 dump[7] = { 0xF0, 0x7D, (juce::uint8) pick (0, 127), 1, 2, 3, 0xF7 };
                in.addEvent (dump, 7, s);
            }
            else
            {
                in.addEvent (juce::MidiMessage::controllerEvent (ch, pick (0, 1) ? 120 : 123, 0), s);
                for (int note = 0; note < 128; ++note)
                    for (; held[ch - 1][note] > 0 && pick (0, 2) == 0; --held[ch - 1][note])
                        in.addEvent (juce::MidiMessage::noteOff (ch, note, (juce::uint8) 0), s);
            }
        }
        const auto out = host.process (in, 512);
        for (const auto m : out)
            ons += m.getMessage().isNoteOn() ? 1 : 0;
        pairing.take (out, thru);
        ignoring.take (out, thru);
    }
    juce::MidiBuffer releases;
    for (int ch = 0; ch < 2; ++ch)
        for (int note = 0; note < 128; ++note)
            for (; held[ch][note] > 0; --held[ch][note])
                releases.addEvent (juce::MidiMessage::noteOff (ch + 1, note, (juce::uint8) 0), 0);
    releases.addEvent (juce::MidiMessage::controllerEvent (1, 64, 0), 0);
    releases.addEvent (juce::MidiMessage::controllerEvent (2, 64, 0), 0);
    const auto last = host.process (releases, 512);
    pairing.take (last, thru);
    ignoring.take (last, thru);
    host.setPlainValue ("bypass", 0.0f);
    host.setPlainValue ("graceLands", 0.0f);
    for (int i = 0; i < 600; ++i)
    {
        const auto out = host.process (512); // rings end, the latency line drains
        pairing.take (out);
        ignoring.take (out);
    }

    EXPECT_GT (ons, scaled (3000)); // the chords played
    for (const auto* p : { &pairing, &ignoring })
    {
        EXPECT_EQ (p->doubleOns, 0) << p->ignoresAllOff;
        EXPECT_EQ (p->strayOffs + p->thruStrays, 0) << p->ignoresAllOff << ": " << p->firstStray;
        EXPECT_EQ (p->stillOn(), 0) << p->ignoresAllOff;
    }
}

namespace
{
// The eight keyswitches that set parameters (bass C0 D0 E0 F0, register G0 A0 B0,
// open A#0) struck every 30 samples and a chord key every 300, blocks played on an
// audio thread of their own while the host's message loop (and the plug-in's timer,
// which tells the host what the keys set) runs beside it, or without the loop (no
// timer, nothing sent back): the MIDI that came out, line by line, and the bass mode
// the host shows at the end.
struct Flood
{
    std::vector<std::string> lines;
    float hostBassMode = -1.0f;
};

Flood playFlood (int variation, bool timerBeside, bool playing)
{
    Flood f;
    HostFixture host (48000.0, 512);
    EXPECT_TRUE (host.loaded()) << host.loadError();
    if (! host.loaded())
        return f;
    host.setPlainValue ("variation", (float) variation);
    host.setPlainValue ("liveGrace", 0.0f);
    host.playHead.playing = playing;
    host.process (0);

    static const int switches[] = { 24, 26, 28, 29, 31, 33, 34, 35 };
    constexpr int kBlocks = 60000;
    std::atomic<bool> done { false };
    auto play = [&] {
        int64_t clock = 0;
        for (int b = 0; b < kBlocks; ++b, clock += 512)
        {
            juce::MidiBuffer in;
            for (int64_t t = clock + (30 - clock % 30) % 30; t < clock + 512; t += 30)
            {
                const int k = (int) ((t / 30) % 8);
                in.addEvent (juce::MidiMessage::noteOn (1, switches[k], (juce::uint8) (40 + 10 * k)), (int) (t - clock));
                in.addEvent (juce::MidiMessage::noteOff (1, switches[k], (juce::uint8) 0), (int) (t - clock) + 1);
            }
            for (int64_t t = clock + (300 - clock % 300) % 300; t < clock + 512; t += 300)
            {
                const int key = (t / 300) % 2 == 0 ? 40 : 43;
                in.addEvent (juce::MidiMessage::noteOff (1, key == 40 ? 43 : 40, (juce::uint8) 0), (int) (t - clock));
                in.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 100), (int) (t - clock) + 2);
            }
            for (const auto& line : midiLines (host.process (in, 512)))
                f.lines.push_back (std::to_string (b) + " " + line);
        }
        done = true;
    };
    if (! timerBeside)
    {
        play();
        return f;
    }
    std::thread audio (play);
    while (! done)
        pumpMessages (3);
    audio.join();
    pumpMessages (200);
    f.hostBassMode = host.plainValue ("bassMode");
    return f;
}
} // namespace

TEST (HostChordKey, AKeyswitchFloodGivesTheSameOutputEveryRunWhateverTheHostSendsBack)
{
    // Each keyswitch acts from its sample on, whatever the host sends back of what the
    // plug-in announced and whenever its timer runs: runs with the timer beside come
    // out byte for byte as the run without it, and the host shows the bass mode the
    // last bass key set (F0, off: struck at sample 30719850 of the 30720000).
    for (const bool playing : { false, true }) // the host's echoes take other roads
    {
        const Flood alone = playFlood (31, false, playing);
        ASSERT_GT (alone.lines.size(), 1000u);
        for (int run = 0; run < 2; ++run)
        {
            const Flood f = playFlood (31, true, playing);
            EXPECT_EQ (f.lines.size(), alone.lines.size()) << playing << run;
            const auto firstDifference = std::mismatch (f.lines.begin(), f.lines.end(), alone.lines.begin(), alone.lines.end());
            EXPECT_TRUE (firstDifference.first == f.lines.end()) << playing << run << ": first difference at " << *firstDifference.first;
            EXPECT_EQ (f.hostBassMode, 0.0f) << playing << run;
        }
    }
}
