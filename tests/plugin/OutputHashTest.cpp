/*
 * Plays seeded random MIDI through a processor and folds each output event, as block number,
 * sample offset and raw bytes, into a running hash that is compared with a recorded value. The
 * first test takes its seeds, sample rates and settings from a table; the second floods a latency
 * line. Both track the keys they hold, release them at the end and run empty blocks so that late
 * output is hashed too. All draws of a run come from one generator, so adding, removing or
 * reordering a draw changes what is played after it, and the hash.
 */
#include "tests/plugin/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

// The processor's output for seeded random playing, one hash per family of settings:
// a change of any byte, offset or block of the output changes its hash. Work that
// moves code around must leave these values alone; work that changes the output on
// purpose takes the new values from the failure message.
using namespace zevo::test;

namespace
{
using M = juce::MidiMessage;

// A parameter stepped through its values, one step every `every` blocks.
struct Cycle
{
    const char* id;
    std::vector<float> values;
    int every;
};

struct Family
{
    const char* name;
    uint32_t seed;
    double sampleRate;
    std::vector<std::pair<const char*, float>> setup;
    std::vector<Cycle> cycles;
    uint64_t golden;
};

struct Hashed
{
    uint64_t hash = 1469598103934665603ull; // FNV-1a
    int events = 0;

    // Feeds the value low byte first, whatever the machine's byte order. Even a single MIDI byte
    // goes in as four: 0x90 as 90 00 00 00.
    void add (uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
        {
            hash ^= (v >> (8 * i)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    }
};

// Prints the hash as a C++ literal, so the value in a failure message can be pasted over the
// recorded one.
std::string hex (uint64_t v)
{
    char text[24];
    std::snprintf (text, sizeof text, "0x%016llxull", (unsigned long long) v);
    return text;
}

// Random playing over every octave, keyswitches and feel keys among them, with the
// pedal, the wheel, tempo changes, the transport and blocks of many sizes.
Hashed playFamily (const Family& f)
{
    constexpr int kMaxBlock = 512;
    constexpr int kBlocks = 6000;
    constexpr int kTail = 1500;
    TolvaneChordsProcessor processor;
    BlockRunner runner (processor, f.sampleRate, kMaxBlock);
    setPlain (processor, "variation", 417.0f);
    for (const auto& [id, value] : f.setup)
        setPlain (processor, id, value);

    std::mt19937 random (f.seed);
    auto pick = [&random] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); };
    std::vector<std::pair<int, int>> held; // note, channel
    Hashed h;
    // Block and offset go in with the bytes, so a note that comes out one sample later changes the
    // hash even if its bytes stay the same.
    auto take = [&h] (int block, const juce::MidiBuffer& out) {
        for (const auto m : out)
        {
            h.add ((uint32_t) block);
            h.add ((uint32_t) m.samplePosition);
            for (int i = 0; i < m.numBytes; ++i)
                h.add (m.data[i]);
            ++h.events;
        }
    };

    for (int b = 0; b < kBlocks; ++b)
    {
        // Block 0 already sets the first value of each cycle, over whatever setup gave that
        // parameter. The index wraps: with { 3, 1, 2, 0 } and a step of 450, block 900 sets 2 and
        // block 1800 is back at 3.
        for (const auto& c : f.cycles)
            if (b % c.every == 0)
                setPlain (processor, c.id, c.values[(size_t) (b / c.every) % c.values.size()]);
        if (b % 150 == 0)
            runner.playHead.bpm = 60 + pick (0, 120);
        runner.playHead.playing = (b / 400) % 2 == 1;

        static const int sizes[] = { 1, 64, 256, 256, 512 };
        const int n = sizes[pick (0, 4)];
        juce::MidiBuffer in;
        const int events = pick (0, 3);
        std::vector<int> offsets;
        for (int e = 0; e < events; ++e)
            offsets.push_back (pick (0, n - 1));
        // held follows the order of the loop below, so the offsets must rise: otherwise a release
        // could land ahead of the press it belongs to.
        std::sort (offsets.begin(), offsets.end());
        for (const int offset : offsets)
        {
            const int kind = pick (0, 99);
            // Of 100 kinds, 42 press, 42 release, 8 move the pedal and 8 the wheel. With nothing
            // held all of them press, which keeps the release branch from picking out of an empty
            // list.
            if (kind < 42 || held.empty())
            {
                // The low range is tested first: kind 21 divides by both 3 and 7 and gives 24 to
                // 35, kind 7 gives 96 to 104, kind 8 anything from 24 to 110.
                const int note = kind % 3 == 0 ? pick (24, 35) : kind % 7 == 0 ? pick (96, 104) : pick (24, 110);
                const int channel = pick (0, 9) == 0 ? 2 : 1;
                in.addEvent (M::noteOn (channel, note, (juce::uint8) pick (1, 127)), offset);
                held.push_back ({ note, channel });
            }
            else if (kind < 84)
            {
                const size_t i = (size_t) pick (0, (int) held.size() - 1);
                in.addEvent (M::noteOff (held[i].second, held[i].first), offset);
                held.erase (held.begin() + (long) i);
            }
            else if (kind < 92)
                in.addEvent (M::controllerEvent (1, 64, pick (0, 1) * 127), offset);
            else
                in.addEvent (M::controllerEvent (1, 1, pick (0, 127)), offset);
        }
        take (b, runner.run (in, n));
    }

    juce::MidiBuffer last;
    for (const auto& [note, channel] : held)
        last.addEvent (M::noteOff (channel, note), 0);
    last.addEvent (M::controllerEvent (1, 64, 0), 1);
    last.addEvent (M::controllerEvent (2, 64, 0), 1);
    take (kBlocks, runner.run (last, 256));
    // Block numbers go on after kBlocks. The 1500 empty blocks are 384000 samples, 8 s at 48 kHz
    // and 4 s at 96 kHz, for output that is still due.
    for (int b = 1; b <= kTail; ++b)
        take (kBlocks + b, runner.run (256));
    return h;
}

const std::vector<Family>& families()
{
    // The cycles of a row step at different intervals, so their values meet in changing
    // combinations: graceLands turns every 300 blocks, liveGrace every 450.
    static const std::vector<Family> table {
        { "grace notes and where they land", 101, 48000.0,
          { { "liveGrace", 3.0f }, { "graceMs", 30.0f }, { "graceOverlap", 20.0f } },
          { { "graceLands", { 0.0f, 1.0f }, 300 }, { "liveGrace", { 3.0f, 1.0f, 2.0f, 0.0f }, 450 } },
          0xe7f1783c9d49e181ull },
        { "timing profiles", 202, 44100.0,
          { { "rollMs", 55.0f }, { "velTiming", 2.5f }, { "velFeel", 2.0f } },
          { { "timing", { 0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f }, 200 }, { "tightFast", { 0.0f, 1.0f }, 700 } },
          0x46c87680b31ed62full },
        { "bass rings and bass modes", 303, 48000.0,
          { { "velBass", 130.0f }, { "velTop", 80.0f } },
          { { "bassRing", { 0.0f, 1.0f, 2.0f, 3.0f, 4.0f }, 170 }, { "bassMode", { 1.0f, 2.0f, 3.0f, 0.0f }, 330 } },
          0x8306f6bc35376612ull },
        { "register, open voicing and common tones", 404, 96000.0,
          { { "holdCommon", 1.0f }, { "soloColour", 1.0f } },
          { { "register", { 0.0f, 1.0f, 2.0f }, 250 }, { "open", { 0.0f, 1.0f }, 190 }, { "autoFingers", { 1.0f, 0.0f }, 610 } },
          0xb8f01607edc8ae6full },
        { "keyswitches, the wheel and runs", 505, 48000.0,
          { { "runSync", 0.0f }, { "runMs", 25.0f } },
          { { "keyswitches", { 1.0f, 0.0f }, 350 }, { "wheelVoicing", { 1.0f, 0.0f }, 520 }, { "runSync", { 0.0f, 1.0f }, 800 } },
          0xa58e93668d28b3deull },
        { "arpeggio switch and Thru", 606, 48000.0,
          { { "arpPattern", 5.0f }, { "swingPct", 60.0f } },
          { { "arpOn", { 0.0f, 1.0f }, 230 }, { "bypass", { 0.0f, 0.0f, 1.0f }, 290 } },
          0xcce96d4d91314e02ull },
        { "styles, songs, keys and ways home", 707, 48000.0,
          { { "cadenceLen", 3.0f } },
          { { "style", { 0.0f, 3.0f, 7.0f, 9.0f }, 310 }, { "progression", { 331.0f, 12.0f, 500.0f, 766.0f }, 410 },
            { "key", { 0.0f, 5.0f, 10.0f }, 270 }, { "mode", { 0.0f, 1.0f }, 530 }, { "cadenceEnding", { 0.0f, 2.0f, 6.0f }, 380 },
            { "chorusSong", { 0.0f, 40.0f }, 660 } },
          0xccfca0acfe481b37ull },
    };
    return table;
}
} // namespace

TEST (OutputHash, SeededRandomPlayingGivesTheRecordedOutput)
{
    for (const auto& f : families())
    {
        const Hashed h = playFamily (f);
        // Keeps a nearly silent run from passing as a recorded one. EXPECT, not ASSERT, lets one
        // run report the new value of each changed family.
        EXPECT_GT (h.events, 500) << f.name;
        EXPECT_EQ (hex (h.hash), hex (f.golden)) << f.name << " (" << h.events << " events)";
    }
}

// Dense blocks through a latency line that stays full: up to 2048 events a block at
// 192 kHz, notes passed on over every channel, chord keys, the pedal and now and
// then all notes off, until the line has let everything out.
TEST (OutputHash, DenseBlocksThroughAFullLatencyLineGiveTheRecordedOutput)
{
    TolvaneChordsProcessor processor;
    BlockRunner runner (processor, 192000.0, 64);
    setPlain (processor, "variation", 417.0f);
    setPlain (processor, "liveGrace", 3.0f);
    setPlain (processor, "graceLands", 1.0f);
    setPlain (processor, "graceMs", 80.0f);

    std::mt19937 random (808);
    auto pick = [&random] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); };
    // One flag per channel and key: a drawn key is pressed if up and released if down, so none is
    // struck twice without a release between.
    bool held[16][128] {};
    Hashed h;
    auto take = [&h] (int block, const juce::MidiBuffer& out) {
        for (const auto m : out)
        {
            h.add ((uint32_t) block);
            h.add ((uint32_t) m.samplePosition);
            for (int i = 0; i < m.numBytes; ++i)
                h.add (m.data[i]);
            ++h.events;
        }
    };

    constexpr int kBlocks = 500;
    for (int b = 0; b < kBlocks; ++b)
    {
        juce::MidiBuffer in;
        tolvane::MidiWriter write (&in); // in time order, without addEvent's search
        const int events = b % 5 == 0 ? 2048 : pick (0, 2047);
        for (int e = 0; e < events; ++e)
        {
            // Spreads the events in rising order, as the writer needs. With 2048 events 32 share a
            // sample, and the last, 2047 * 64 / 2048, lands on 63, still inside the block.
            const int at = e * 64 / std::max (events, 1);
            const int kind = pick (0, 99);
            if (kind < 2)
            {
                // Controller 64 is the pedal, 123 all notes off. held stays as it is, so keys that
                // were down still get their note-offs later.
                write.add3 ((uint8_t) (0xB0 + pick (0, 15)), kind == 0 ? 64 : 123, (uint8_t) (pick (0, 1) * 127), at);
                continue;
            }
            const int channel = kind < 12 ? 1 : pick (1, 16);
            const int note = kind < 12 ? pick (36, 83) : (pick (0, 1) == 0 ? pick (0, 23) : pick (99, 127));
            bool& down = held[channel - 1][note];
            write.add3 ((uint8_t) ((down ? 0x80 : 0x90) + channel - 1), (uint8_t) note, (uint8_t) (down ? 0 : pick (1, 127)), at);
            down = ! down;
        }
        take (b, runner.run (in, 64));
    }
    juce::MidiBuffer last;
    for (int ch = 0; ch < 16; ++ch)
        for (int note = 0; note < 128; ++note)
            if (held[ch][note])
                last.addEvent (M::noteOff (ch + 1, note), 0);
    take (kBlocks, runner.run (last, 64));
    // 276 blocks of 64 are 17664 samples, 92 ms at 192 kHz, so 300 empty blocks outlast the delay
    // of the last releases.
    for (int b = 1; b <= 300; ++b) // the latency is 276 blocks
        take (kBlocks + b, runner.run (64));

    // The line stays full: what leaves is bounded by its room, and a release of a key
    // passed on takes a place there even after all notes off.
    EXPECT_GT (h.events, 4000);
    EXPECT_EQ (hex (h.hash), hex (0xee903ceed9f65ce4ull)) << h.events << " events";
}
