#include "tests/plugin/ProcessorFixture.h"
#include "tests/support/ParameterTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

// The chord keys through the whole block callback: the same playthrough gives the
// same output, nothing is left sounding, and the audio thread never allocates.
using namespace zevo::test;

namespace
{
constexpr int kBlock = 256;

// One block of input: events, and what the host does around it.
struct ScriptBlock
{
    std::vector<std::pair<int, juce::MidiMessage>> events;
    std::vector<std::pair<std::string, float>> params; // set just before the block
    double bpm = 120.0;
    bool playing = false;
};

using Script = std::vector<ScriptBlock>;

struct Played
{
    std::vector<std::string> lines; // "block offset bytes..."
    // Note-ons by absolute sample time.
    std::vector<std::pair<int64_t, juce::MidiMessage>> ons;
    int64_t allocations = 0;
    std::vector<std::string> stuck;
    std::vector<std::string> pedalsDown;
};

// Follows what is on at the output, channel by channel, as an instrument would.
struct OutputNotes
{
    bool on[16][128] {};
    int pedal[16] {};

    void take (const juce::MidiMessage& m)
    {
        const int ch = m.getChannel() - 1;
        if (ch < 0)
            return;
        if (m.isNoteOn())
            on[ch][m.getNoteNumber()] = true;
        else if (m.isNoteOff())
            on[ch][m.getNoteNumber()] = false;
        else if (m.isAllNotesOff() || m.isAllSoundOff())
            std::fill (std::begin (on[ch]), std::end (on[ch]), false);
        else if (m.isSustainPedalOn() || m.isSustainPedalOff())
            pedal[ch] = m.isSustainPedalOn() ? 1 : 0;
    }
};

Played play (const Script& script, int variation, const std::vector<std::pair<std::string, float>>& setup = {})
{
    TolvaneChordsProcessor processor;
    BlockRunner runner (processor, 48000.0, kBlock);
    setPlain (processor, "variation", (float) variation);
    for (const auto& [id, value] : setup)
        setPlain (processor, id.c_str(), value);

    Played played;
    OutputNotes notes;
    int64_t clock = 0;
    for (size_t b = 0; b < script.size(); ++b)
    {
        const auto& block = script[b];
        for (const auto& [id, value] : block.params)
            setPlain (processor, id.c_str(), value);
        runner.playHead.bpm = block.bpm;
        runner.playHead.playing = block.playing;
        juce::MidiBuffer in;
        for (const auto& [offset, message] : block.events)
            in.addEvent (message, offset);
        const auto out = runner.run (in, kBlock);
        played.allocations += runner.lastCounts.total();
        for (const auto m : out)
        {
            std::string line = std::to_string (b) + " " + std::to_string (m.samplePosition);
            for (int i = 0; i < m.numBytes; ++i)
                line += " " + std::to_string (m.data[i]);
            played.lines.push_back (line);
            const auto message = m.getMessage();
            notes.take (message);
            if (message.isNoteOn())
                played.ons.emplace_back (clock + m.samplePosition, message);
        }
        clock += kBlock;
    }
    for (int ch = 0; ch < 16; ++ch)
    {
        for (int n = 0; n < 128; ++n)
            if (notes.on[ch][n])
                played.stuck.push_back ("channel " + std::to_string (ch + 1) + " note " + std::to_string (n));
        if (notes.pedal[ch] != 0)
            played.pedalsDown.push_back ("channel " + std::to_string (ch + 1));
    }
    return played;
}

juce::MidiMessage on (int note, int velocity, int channel = 1)
{
    return juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity);
}
juce::MidiMessage off (int note, int channel = 1) { return juce::MidiMessage::noteOff (channel, note); }
juce::MidiMessage cc (int number, int value, int channel = 1) { return juce::MidiMessage::controllerEvent (channel, number, value); }

// Silence at the end: long enough for rings, releases and pending notes.
void addTail (Script& s, int blocks = 2000)
{
    for (int i = 0; i < blocks; ++i)
        s.push_back ({});
}

// A playthrough with chords a second apart (longer than any spread, run or glide),
// keyswitches, the pedal, the wheel, key changes and tempo changes.
Script recordedPlaythrough()
{
    Script s;
    auto at = [&s] (double seconds) -> ScriptBlock& {
        const size_t b = (size_t) (seconds * 48000.0 / kBlock);
        if (s.size() <= b)
            s.resize (b + 1);
        return s[b];
    };
    struct Press
    {
        double t;
        int note, velocity;
    };
    const Press presses[] {
        { 0.5, 40, 100 }, { 1.5, 36, 80 },  { 2.5, 45, 110 }, { 3.5, 50, 70 },  { 4.5, 62, 127 },
        { 5.5, 101, 90 }, { 6.5, 40, 95 },  { 7.5, 43, 60 },  { 8.5, 105, 100 }, { 9.5, 38, 85 },
        { 10.5, 55, 120 }, { 11.5, 96, 90 }, { 12.5, 41, 100 }, { 13.5, 48, 75 }, { 14.5, 40, 100 },
    };
    for (const auto& p : presses)
    {
        at (p.t).events.push_back ({ 17, on (p.note, p.velocity) });
        at (p.t + 0.8).events.push_back ({ 3, off (p.note) });
    }
    // Keyswitches: both octaves, the high register, runs (soft, falling), open voicing, a glide.
    at (1.3).events.push_back ({ 0, on (26, 100) });
    at (1.32).events.push_back ({ 0, off (26) });
    at (2.3).events.push_back ({ 0, on (35, 100) });
    at (2.32).events.push_back ({ 0, off (35) });
    at (3.3).events.push_back ({ 0, on (30, 40) });
    at (4.9).events.push_back ({ 0, off (30) });
    at (6.3).events.push_back ({ 0, on (34, 100) });
    at (6.35).events.push_back ({ 0, off (34) });
    at (7.6).events.push_back ({ 5, on (32, 110) });
    at (8.2).events.push_back ({ 5, off (32) });
    // The player's pedal and the wheel.
    at (9.4).events.push_back ({ 0, cc (64, 127) });
    at (10.4).events.push_back ({ 0, cc (64, 0) });
    for (int i = 0; i < 8; ++i)
        at (10.6 + 0.05 * i).events.push_back ({ 9, cc (1, 16 * i + 10) });
    at (12.0).events.push_back ({ 0, cc (1, 0) });
    // Tempo changes and the transport.
    for (size_t b = 0; b < s.size(); ++b)
    {
        s[b].bpm = b * kBlock < 48000 * 5 ? 120.0 : b * kBlock < 48000 * 10 ? 96.0 : 140.0;
        s[b].playing = b * kBlock >= 48000 * 11;
    }
    addTail (s, 400);
    return s;
}

// The notes struck from each chord key on until the next one: what the chord sounded.
std::vector<std::multiset<int>> chordWindows (const Played& p, const Script& s)
{
    std::vector<int64_t> starts;
    for (size_t b = 0; b < s.size(); ++b)
        for (const auto& [offset, m] : s[b].events)
            if (m.isNoteOn() && m.getNoteNumber() >= 36 && m.getNoteNumber() < 108)
                starts.push_back ((int64_t) b * kBlock + offset);
    std::vector<std::multiset<int>> windows (starts.size());
    for (const auto& [t, m] : p.ons)
    {
        const auto it = std::upper_bound (starts.begin(), starts.end(), t);
        if (it != starts.begin())
            windows[(size_t) (it - starts.begin() - 1)].insert (m.getNoteNumber());
    }
    return windows;
}

bool isBlack (int note)
{
    const int pc = note % 12;
    return pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
}

// What is left of a chord window without the notes a grace note added: black keys
// a semitone from a chord tone that the window struck once.
std::multiset<int> withoutGraces (std::multiset<int> w, const std::multiset<int>& other)
{
    for (auto it = w.begin(); it != w.end();)
    {
        const int n = *it;
        const bool neighbour = w.count (n - 1) > 0 || w.count (n + 1) > 0;
        if (isBlack (n) && neighbour && w.count (n) > other.count (n))
            it = w.erase (it);
        else
            ++it;
    }
    return w;
}
} // namespace

TEST (ChordKeysPlay, TheSamePlaythroughGivesTheSameOutput)
{
    const Script script = recordedPlaythrough();
    const std::vector<std::pair<std::string, float>> setup { { "liveGrace", 3.0f } };
    const Played first = play (script, 321, setup);
    const Played second = play (script, 321, setup);
    ASSERT_GT (first.ons.size(), 60u);
    EXPECT_EQ (first.lines, second.lines);
    EXPECT_EQ (first.allocations, 0);
    EXPECT_TRUE (first.stuck.empty()) << first.stuck.front();

    // Another variation: another touch, the same chords (grace notes aside).
    const Played other = play (script, 654, setup);
    EXPECT_NE (first.lines, other.lines);
    const auto a = chordWindows (first, script);
    const auto b = chordWindows (other, script);
    ASSERT_EQ (a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ (withoutGraces (a[i], b[i]), withoutGraces (b[i], a[i])) << "chord " << i;
}

namespace
{
// Long seeded random playing over every octave and keyswitch, with the pedal and the wheel.
Script randomPlaying (uint32_t seed, int blocks, bool withArpToggles)
{
    std::mt19937 random (seed);
    auto pick = [&random] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); };
    Script s (blocks);
    std::vector<std::pair<int, int>> held; // note, channel
    for (int b = 0; b < blocks; ++b)
    {
        auto& block = s[b];
        block.bpm = 60 + pick (0, 120);
        const int events = pick (0, 3);
        for (int e = 0; e < events; ++e)
        {
            const int offset = pick (0, kBlock - 1);
            const int kind = pick (0, 99);
            if (kind < 40 || held.empty())
            {
                const int note = kind % 3 == 0 ? pick (24, 35) : pick (24, 110);
                const int channel = pick (0, 9) == 0 ? 2 : 1;
                block.events.push_back ({ offset, on (note, pick (1, 127), channel) });
                held.push_back ({ note, channel });
            }
            else if (kind < 80)
            {
                const size_t i = (size_t) pick (0, (int) held.size() - 1);
                block.events.push_back ({ offset, off (held[i].first, held[i].second) });
                held.erase (held.begin() + (long) i);
            }
            else if (kind < 88)
                block.events.push_back ({ offset, cc (64, pick (0, 1) * 127) });
            else
                block.events.push_back ({ offset, cc (1, pick (0, 127)) });
        }
        std::sort (block.events.begin(), block.events.end(), [] (const auto& x, const auto& y) { return x.first < y.first; });
        if (withArpToggles && pick (0, 199) == 0)
            block.params.push_back ({ "arpOn", (float) pick (0, 1) });
    }
    // Every key up, the pedal lifted, then quiet.
    ScriptBlock last;
    for (const auto& [note, channel] : held)
        last.events.push_back ({ 0, off (note, channel) });
    last.events.push_back ({ 1, cc (64, 0) });
    last.events.push_back ({ 1, cc (64, 0, 2) });
    s.push_back (last);
    addTail (s);
    return s;
}
} // namespace

TEST (ChordKeysPlay, RandomPlayingLeavesNothingSounding)
{
    struct Case
    {
        uint32_t seed;
        float arp;
        bool toggles;
        float ring;
        float graceLands;
    };
    for (const Case c : { Case { 1, 0, false, 0, 0 }, Case { 2, 1, false, 4, 1 }, Case { 3, 0, true, 2, 0 },
                          Case { 4, 1, true, 1, 1 } })
    {
        const Script script = randomPlaying (c.seed, 20000, c.toggles);
        const Played p = play (script, (int) c.seed * 37,
                               { { "arpOn", c.arp }, { "bassRing", c.ring }, { "graceLands", c.graceLands }, { "liveGrace", 3 } });
        EXPECT_GT (p.ons.size(), 3000u) << c.seed;
        EXPECT_TRUE (p.stuck.empty()) << c.seed << ": " << p.stuck.front();
        EXPECT_TRUE (p.pedalsDown.empty()) << c.seed << ": " << p.pedalsDown.front();
        EXPECT_EQ (p.allocations, 0) << c.seed;
    }
}

TEST (ChordKeysPlay, TemposNoEngineCanUseStillEndEveryNote)
{
    // Tempos a host may report, from beyond fast to stopped and backwards, with
    // bass rings of a quarter, graces before the beat and runs: the engine plays
    // them at 1 or 1000 bpm (a quarter at 1 bpm rings a minute, hence the tail).
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const double bpm : { 1e9, 1001.0, inf, nan, 1e-9, 0.0, -120.0 })
    {
        Script script = randomPlaying (1, 3000, false);
        for (auto& block : script)
            block.bpm = bpm;
        addTail (script, 12000);
        const Played p = play (script, 41, { { "bassRing", 2 }, { "graceLands", 1 }, { "liveGrace", 3 } });
        EXPECT_GT (p.ons.size(), 100u) << bpm;
        EXPECT_TRUE (p.stuck.empty()) << bpm << ": " << p.stuck.front();
        EXPECT_EQ (p.allocations, 0) << bpm;
    }
}

TEST (ChordKeysPlay, ParametersThatAreNotANumberNeverReachTheEngine)
{
    // A host can set any parameter to NaN (JUCE keeps it): the block goes on
    // with the value it had, so graces keep their speed and overlap, no chord
    // note leaves before its key and nothing stays on.
    std::vector<std::pair<std::string, float>> setup = { { "liveGrace", 3 }, { "bassRing", 2 } };
    for (const auto& row : parameterTable())
        if ((row.kind == ParamKind::real || row.kind == ParamKind::boolean) && std::string (row.id) != "bypass")
            setup.push_back ({ row.id, std::numeric_limits<float>::quiet_NaN() });

    Script press (400);
    press[10].events = { { 17, on (40, 100) } };
    press[200].events = { { 0, off (40) } };
    const Played one = play (press, 5, setup);
    ASSERT_FALSE (one.ons.empty());
    for (const auto& [t, m] : one.ons)
        EXPECT_GE (t, 10 * kBlock + 17) << "note " << m.getNoteNumber() << " before its key";
    EXPECT_TRUE (one.stuck.empty()) << one.stuck.front();

    const Played p = play (randomPlaying (1, 4000, false), 77, setup);
    EXPECT_GT (p.ons.size(), 300u);
    EXPECT_TRUE (p.stuck.empty()) << p.stuck.front();
    EXPECT_EQ (p.allocations, 0);
}

TEST (ChordKeysPlay, NothingStaysOnWhenTheWorldChangesUnderAHeldChord)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::string, float>> change;
        bool playingBefore, playingAfter;
    };
    for (const Case& c : {
             Case { "transport stops", {}, true, false },
             Case { "bypass", { { "bypass", 1.0f } }, false, false },
             Case { "key", { { "key", 5.0f } }, false, false },
             Case { "register", { { "register", 2.0f } }, false, false },
             Case { "bass mode", { { "bassMode", 2.0f } }, false, false },
             Case { "bass rings", { { "bassRing", 4.0f } }, true, true },
         })
    {
        for (float arp : { 0.0f, 1.0f })
        {
            Script s (40);
            for (int b = 0; b < 40; ++b)
                s[b].playing = b < 20 ? c.playingBefore : c.playingAfter;
            s[2].events = { { 10, on (40, 100) }, { 40, on (30, 100) } }; // a chord, then runs held
            s[8].events = { { 5, off (30) }, { 6, on (32, 120) } };      // a glide over it
            s[12].events = { { 0, on (45, 90) } };                       // the next chord
            s[20].params = c.change;
            s[24].events = { { 3, on (47, 90) }, { 9, off (45) } };
            s[30].events = { { 3, off (47) }, { 4, off (40) }, { 5, off (32) } };
            addTail (s);
            s.back().params = { { "bypass", 0.0f } };
            const Played p = play (s, 99, { { "arpOn", arp }, { "liveGrace", 3 } });
            EXPECT_TRUE (p.stuck.empty()) << c.what << " " << arp << ": " << p.stuck.front();
            EXPECT_TRUE (p.pedalsDown.empty()) << c.what << " " << arp;
            EXPECT_EQ (p.allocations, 0) << c.what;
        }
    }
}

TEST (ChordKeysPlay, E1InTheDefaultSongPlaysTheIii11WithAPianistSpread)
{
    // Through the processor in this process (the host fixture has its own check).
    Script s (30);
    s[10].events = { { 100, on (40, 100) } };
    const Played p = play (s, 5, { { "liveGrace", 0.0f } });
    ASSERT_EQ (p.ons.size(), 5u);
    std::vector<std::pair<int64_t, int>> notes;
    for (const auto& [t, m] : p.ons)
        notes.push_back ({ t, m.getNoteNumber() });
    std::sort (notes.begin(), notes.end(), [] (auto x, auto y) { return x.second < y.second; });
    EXPECT_EQ (notes[0].second % 12, 4);
    std::set<int> upper;
    for (size_t i = 1; i < notes.size(); ++i)
        upper.insert (notes[i].second % 12);
    EXPECT_EQ (upper, (std::set<int> { 7, 11, 2, 9 }));
    int64_t first = INT64_MAX, last = 0;
    for (const auto& [t, n] : notes)
        first = std::min (first, t), last = std::max (last, t);
    EXPECT_EQ (first, 10 * kBlock + 100);
    EXPECT_GT (last, first);
    EXPECT_LE (last - first, 48 * 30);
}
