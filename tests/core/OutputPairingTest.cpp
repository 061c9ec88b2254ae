#include "engine/output/BufferSink.h"
#include "engine/output/LatencyLine.h"
#include "engine/output/MidiReader.h"
#include "engine/output/MidiWriter.h"
#include "tests/support/MidiCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace tolvane;

namespace
{
using zevo::test::NotePairing;
const auto events = zevo::test::midiLines;
} // namespace

TEST (MidiWriter, GivesTheSameBufferAsAddEventInEveryOrder)
{
    std::mt19937 rng (7);
    juce::MidiBuffer fast, plain;
    fast.ensureSize (1 << 16);
    MidiWriter writer (&fast);
    const uint8_t sysex[6] = { 0xF0, 0x7D, 1, 2, 3, 0xF7 };
    int pos = 0;
    for (int i = 0; i < 600; ++i)
    {
        pos += (int) (rng() % 3);
        const int at = rng() % 10 == 0 ? (int) (rng() % (pos + 1)) : pos; // now and then out of order
        if (i % 50 == 0)
        {
            writer.add (sysex, 6, at);
            plain.addEvent (sysex, 6, at);
            continue;
        }
        const uint8_t status = (uint8_t) (0x80 + (rng() % 7) * 16 + rng() % 16);
        const uint8_t m[3] = { status, (uint8_t) (rng() % 128), (uint8_t) (rng() % 128) };
        // A program change is two bytes long even when more are handed in.
        writer.add (m, 3, at);
        plain.addEvent (m, 3, at);
    }
    EXPECT_EQ (events (fast), events (plain));

    // A writer attached to a buffer that holds events keeps their order.
    MidiWriter late (&plain);
    late.add3 (0x90, 1, 1, 0);
    juce::MidiBuffer expected (fast);
    expected.addEvent (juce::MidiMessage::noteOn (1, 1, (juce::uint8) 1), 0);
    EXPECT_EQ (events (plain), events (expected));
}

// The block's own walk reads what JUCE's iterator reads: every event, its position,
// size and bytes, SysEx and short messages among them.
TEST (MidiReader, WalksEveryEventAsTheBuffersOwnIteratorDoes)
{
    std::mt19937 rng (11);
    juce::MidiBuffer buffer;
    std::vector<uint8_t> dump (300, 0x11);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    for (int i = 0; i < 400; ++i)
    {
        const int at = (int) (rng() % 512);
        if (i % 40 == 0)
            buffer.addEvent (dump.data(), (int) dump.size(), at);
        else if (i % 7 == 0)
            buffer.addEvent (juce::MidiMessage::programChange (1 + (int) (rng() % 16), (int) (rng() % 128)), at);
        else
            buffer.addEvent (juce::MidiMessage::noteOn (1 + (int) (rng() % 16), (int) (rng() % 128), (juce::uint8) (1 + rng() % 127)), at);
    }
    std::vector<std::string> walked;
    forEachEvent (buffer, [&] (const juce::MidiMessageMetadata& m) {
        walked.push_back (std::to_string (m.samplePosition) + ": " + std::string (m.data, m.data + m.numBytes));
    });
    std::vector<std::string> iterated;
    for (const auto m : buffer)
        iterated.push_back (std::to_string (m.samplePosition) + ": " + std::string (m.data, m.data + m.numBytes));
    EXPECT_EQ (walked, iterated);
    EXPECT_EQ ((int) walked.size(), 400);

    int none = 0;
    forEachEvent (juce::MidiBuffer(), [&] (const juce::MidiMessageMetadata&) { ++none; });
    EXPECT_EQ (none, 0);
}

TEST (BufferSink, NoteOffsAndPedalUpLeaveOnTheChannelOfTheirStart)
{
    juce::MidiBuffer buffer;
    buffer.ensureSize (4096);
    MidiWriter out (&buffer);
    LogRing log;
    auto rec = std::make_unique<RecRing>();
    std::atomic<bool> armed { true };
    LatencyLine line;
    OutputBook book;
    BufferSink sink;
    sink.out = &out;
    sink.targets = { &log, rec.get(), &armed, &line, &book };

    sink.channel = 3;
    sink.noteOn (60, 90, 0);
    sink.pedal (true, 0);
    sink.channel = 9; // a later event moved the sink to another channel
    sink.noteOff (60, 5);
    sink.pedal (false, 5);
    sink.noteOff (61, 6); // never struck: the sink's channel
    EXPECT_EQ (events (buffer), (std::vector<std::string> { "0: 146 60 90", "0: 178 64 127", "5: 130 60 0", "5: 178 64 0", "6: 136 61 0" }));

    std::vector<LogEvent> logs;
    log.drain ([&] (const LogEvent& e) { logs.push_back (e); });
    ASSERT_EQ (logs.size(), 3u);
    EXPECT_EQ (logs[1].channel, 3);
    std::vector<RecEvent> recs;
    rec->drain ([&] (const RecEvent& e) { recs.push_back (e); });
    ASSERT_EQ (recs.size(), 5u);
    EXPECT_EQ (recs[2].channel, 3);
    EXPECT_EQ (recs[3].channel, 3);

    // Grace notes before the beat keep their channel through the latency line too.
    line.latencyApplied = 100;
    buffer.clear();
    out.clear();
    sink.channel = 4;
    sink.noteOnLead (70, 80, 10, 50);
    sink.channel = 12;
    sink.noteOffLead (70, 20, 50);
    ASSERT_EQ (line.latencyLineCount, 2);
    EXPECT_EQ (line.latencyLine[1].bytes[0], 0x83);
}

TEST (LatencyLine, AFullLineKeepsEveryNoteInOnePiece)
{
    // 2048 note-ons wait; then releases and more note-ons arrive.
    auto line = std::make_unique<LatencyLine>();
    line->latencyApplied = 10000;
    for (int i = 0; i < LatencyLine::kSize; ++i)
    {
        const uint8_t on[3] = { (uint8_t) (0x90 | (i / 128)), (uint8_t) (i % 128), 100 };
        ASSERT_TRUE (line->add (10000 + i, i, on, 3));
    }

    // The note-off of the first note takes the newest note-on's place (channel 16, note 127).
    const uint8_t off0[3] = { 0x80, 0, 0 };
    EXPECT_TRUE (line->add (20000, 1, off0, 3));
    EXPECT_EQ (line->latencyLineCount, LatencyLine::kSize);
    EXPECT_EQ (line->latencyLine[LatencyLine::kSize - 1].bytes[0], 0x80);
    // ... so the evicted note's own note-off goes with it.
    const uint8_t offEvicted[3] = { 0x8F, 127, 0 };
    EXPECT_FALSE (line->add (20001, 2, offEvicted, 3));

    // A note-on that cannot enter is dropped with its later note-off (note 0 of
    // channel 1 has no note-on open since its note-off entered).
    const uint8_t onLate[3] = { 0x90, 0, 90 }, offLate[3] = { 0x80, 0, 0 };
    EXPECT_FALSE (line->add (20002, 3, onLate, 3));
    EXPECT_FALSE (line->add (20003, 4, offLate, 3));

    // A line that holds only releases sends a further release at once.
    auto offs = std::make_unique<LatencyLine>();
    offs->latencyApplied = 10000;
    for (int i = 0; i < LatencyLine::kSize; ++i)
    {
        const uint8_t off[3] = { (uint8_t) (0x80 | (i / 128)), (uint8_t) (i % 128), 0 };
        offs->add (10000 + i, i, off, 3);
    }
    const uint8_t pedalUp[3] = { 0xB0, 64, 0 };
    EXPECT_TRUE (offs->add (30000, 40, pedalUp, 3));
    juce::MidiBuffer buffer;
    buffer.ensureSize (1 << 16);
    MidiWriter out (&buffer);
    offs->blockEnd (out, 0, 64, 10000);
    EXPECT_EQ (events (buffer), (std::vector<std::string> { "40: 176 64 0" }));
}

TEST (LatencyLine, DenseBlocksThroughAFullLineStayPaired)
{
    // Blocks of 64 samples, 200 events each, latency of 40 blocks: the line fills up
    // and overflows again and again, and the output still pairs every note.
    std::mt19937 rng (11);
    auto line = std::make_unique<LatencyLine>();
    juce::MidiBuffer buffer;
    buffer.ensureSize (1 << 17);
    MidiWriter out (&buffer);
    NotePairing input, output;
    bool held[16][128] {};
    const int n = 64;
    int64_t clock = 0;
    for (int block = 0; block < 400; ++block)
    {
        out.clear();
        const bool flood = block < 300;
        for (int i = 0; flood && i < 200; ++i)
        {
            const int ch = (int) (rng() % 16), note = (int) (rng() % 128);
            const int pos = i * n / 200;
            if (rng() % 9 == 0)
                out.add3 ((uint8_t) (0xB0 | ch), (uint8_t) (rng() % 2 ? 64 : 7), (uint8_t) (rng() % 128), pos);
            else if (held[ch][note])
                out.add3 ((uint8_t) (0x80 | ch), (uint8_t) note, 0, pos), held[ch][note] = false;
            else
                out.add3 ((uint8_t) (0x90 | ch), (uint8_t) note, 100, pos), held[ch][note] = true;
        }
        if (block == 300)
            for (int ch = 0; ch < 16; ++ch)
                for (int note = 0; note < 128; ++note)
                    if (held[ch][note])
                        out.add3 ((uint8_t) (0x80 | ch), (uint8_t) note, 0, 0), held[ch][note] = false;
        input.take (buffer);
        line->blockEnd (out, clock, n, block < 300 ? 40 * n : 0);
        output.take (buffer);
        clock += n;
    }
    ASSERT_EQ (input.doubleOns + input.strayOffs, 0);
    EXPECT_EQ (line->latencyLineCount, 0);
    EXPECT_EQ (output.doubleOns, 0);
    EXPECT_EQ (output.stillOn(), 0);
}
