/*
 * Exercises the path a note takes on its way out: OutputBook queues notes and decides when they
 * may sound, BufferSink turns them into MIDI plus log and take records, and LatencyLine holds the
 * block's events back by the latency. Time is counted in absolute samples, and offsets are
 * relative to the block start, so most expectations are a due time minus a block start. The book
 * is tested against a sink that writes text, the sink against real buffers and rings. Sending,
 * flushing and the end of a block must also allocate nothing.
 */
#include "engine/output/BufferSink.h"
#include "engine/output/OutputBook.h"
#include "tests/support/AllocationGuard.h"

#include <gtest/gtest.h>

#include <random>
#include <memory>
#include <string>
#include <vector>

using namespace tolvane;

namespace
{
// Writes down what the engine sends, as "on 60 90 @100" lines.
struct ScriptSink final : MidiSink
{
    std::vector<std::string> calls;
    void noteOn (int n, int v, int o) override { calls.push_back ("on " + std::to_string (n) + " " + std::to_string (v) + " @" + std::to_string (o)); }
    void noteOff (int n, int o) override { calls.push_back ("off " + std::to_string (n) + " @" + std::to_string (o)); }
    // A lead is printed behind a literal minus, so a lead of 40 reads "-40". The separate verb
    // shows whether the plain or the lead call was used.
    void noteOnLead (int n, int v, int o, int l) override { calls.push_back ("onLead " + std::to_string (n) + " " + std::to_string (v) + " @" + std::to_string (o) + " -" + std::to_string (l)); }
    void noteOffLead (int n, int o, int l) override { calls.push_back ("offLead " + std::to_string (n) + " @" + std::to_string (o) + " -" + std::to_string (l)); }
    void pedal (bool d, int o) override { calls.push_back (std::string ("pedal ") + (d ? "down" : "up") + " @" + std::to_string (o)); }
    void chordAnchor (int o) override { calls.push_back ("anchor @" + std::to_string (o)); }
};

// The sink with everything it writes to. The sink and the writer keep pointers to members of the
// same rig, so a rig must stay where it was built and not be copied.
struct SinkRig
{
    juce::MidiBuffer out;
    MidiWriter writer;
    LogRing logFifo;
    RecRing recFifo;
    std::atomic<bool> recArmed { true };
    LatencyLine latency;
    OutputBook book;
    BufferSink sink;

    SinkRig()
    {
        out.ensureSize (8192);
        writer.attach (&out);
        sink.out = &writer;
        sink.targets = { &logFifo, &recFifo, &recArmed, &latency, &book };
        // An event at offset 7 is therefore logged at sample 1007 and recorded at beat 4.0 + 7 *
        // 0.001 = 4.007.
        sink.blockStart = 1000;
        sink.blockBeat = 4.0;
        sink.beatsPerSample = 0.001;
    }

    // Draining empties the ring, so a second call returns just what was logged since the first.
    // The same holds for recs().
    std::vector<LogEvent> logs()
    {
        std::vector<LogEvent> v;
        logFifo.drain ([&] (const LogEvent& e) { v.push_back (e); });
        return v;
    }
    std::vector<RecEvent> recs()
    {
        std::vector<RecEvent> v;
        recFifo.drain ([&] (const RecEvent& e) { v.push_back (e); });
        return v;
    }
    std::vector<std::pair<int, juce::MidiMessage>> midi (const juce::MidiBuffer& b) const
    {
        std::vector<std::pair<int, juce::MidiMessage>> v;
        for (const auto m : b)
            v.emplace_back (m.samplePosition, m.getMessage());
        return v;
    }
};
} // namespace

TEST (BufferSink, ChannelIsClampedInTheStatusButKeptInTheRecords)
{
    for (auto [channel, wire] : { std::pair { 0, 1 }, { -3, 1 }, { 5, 5 }, { 17, 16 }, { 40, 16 } })
    {
        SinkRig rig;
        rig.sink.channel = channel;
        // Velocity 200 is out of MIDI range: the wire gets 127, while the log and the take keep
        // 200.
        rig.sink.noteOn (60, 200, 7);
        auto m = rig.midi (rig.out);
        ASSERT_EQ (m.size(), 1u);
        EXPECT_EQ (m[0].second.getChannel(), wire);
        EXPECT_EQ (m[0].second.getVelocity(), 127);
        auto logs = rig.logs();
        ASSERT_EQ (logs.size(), 1u);
        // The log keeps the channel as a byte, so -3 is expected as 253 although the wire carries
        // channel 1.
        EXPECT_EQ (logs[0].channel, (uint8_t) channel);
        EXPECT_EQ (logs[0].velocity, 200);
        EXPECT_EQ (logs[0].time, 1007);
        auto recs = rig.recs();
        ASSERT_EQ (recs.size(), 1u);
        EXPECT_EQ (recs[0].velocity, 200);
        EXPECT_DOUBLE_EQ (recs[0].time, 4.007);
    }
}

TEST (BufferSink, LeadNotesUseTheLatencyLineOnlyWhenLatencyIsApplied)
{
    SinkRig plain;
    // With no latency applied there is no room to send early: the lead of 300 is ignored and the
    // note stays at offset 100.
    plain.sink.noteOnLead (60, 90, 100, 300);
    auto m = plain.midi (plain.out);
    ASSERT_EQ (m.size(), 1u);
    EXPECT_EQ (m[0].first, 100);
    EXPECT_EQ (plain.logs()[0].time, 1100);
    EXPECT_DOUBLE_EQ (plain.recs()[0].time, 4.1);

    // The part of a lead that counts is held between 0 and the applied 512 samples. A lead of 800
    // counts as 512, and -5 counts as 0.
    const struct { int lead, early; } cases[] = { { 800, 512 }, { 300, 300 }, { -5, 0 }, { 0, 0 } };
    for (auto c : cases)
    {
        SinkRig rig;
        rig.latency.latencyApplied = 512;
        rig.sink.noteOnLead (60, 90, 100, c.lead);
        // The note went into the latency line with its own due time, not into the block's buffer,
        // where it would be delayed by the full latency.
        EXPECT_TRUE (rig.out.isEmpty());
        ASSERT_EQ (rig.latency.latencyLineCount, 1);
        // For a lead of 300 this is 1000 + 512 + 100 - 300 = 1312, and the log shows 800. The log
        // time leaves out the latency, so it can lie before the block start.
        EXPECT_EQ (rig.latency.latencyLine[0].due, 1000 + 512 + 100 - c.early) << c.lead;
        EXPECT_EQ (rig.logs()[0].time, 1100 - c.early);
    }
}

TEST (BufferSink, PedalAnchorAndArmedFlag)
{
    SinkRig rig;
    rig.sink.channel = 3;
    rig.sink.pedal (true, 5);
    rig.sink.chordAnchor (6);
    auto recs = rig.recs();
    ASSERT_EQ (recs.size(), 2u);
    // The pedal is recorded as controller 64, with 127 for down.
    EXPECT_EQ (recs[0].ctrl, 64);
    EXPECT_EQ (recs[0].velocity, 127);
    EXPECT_EQ (recs[1].ctrl, RecKind::chordAnchor);
    // The anchor is recorded on channel 1 although the sink is set to channel 3.
    EXPECT_EQ (recs[1].channel, 1);
    EXPECT_TRUE (rig.logs().empty());

    // The flag is read when a note is sent, so disarming stops the take records at once, while the
    // log goes on. The earlier recs() call has already emptied the ring.
    rig.recArmed = false;
    rig.sink.noteOn (60, 90, 0);
    EXPECT_TRUE (rig.recs().empty());
    EXPECT_EQ (rig.logs().size(), 1u);
    EXPECT_EQ (packChordKey (9, true, 3), 153);
}

TEST (LatencyLine, DelaysWholeBlocksAndKeepsTheOrderAfterASwitchToZero)
{
    LatencyLine line;
    juce::MidiBuffer buffer;
    buffer.ensureSize (8192);
    MidiWriter out (&buffer);
    // The arguments are the writer, the block's first sample, its length and the wanted latency.
    // The wanted value becomes latencyApplied at the end of the call, so events of this block
    // still go by the old one.
    line.blockEnd (out, 0, 256, 512); // asks for 512 from the next block on
    EXPECT_EQ (line.latencyApplied, 512);

    out.add3 (0x90, 60, 90, 10);
    line.blockEnd (out, 256, 256, 512);
    EXPECT_TRUE (buffer.isEmpty());
    ASSERT_EQ (line.latencyLineCount, 1);
    EXPECT_EQ (line.latencyLine[0].due, 256 + 10 + 512);

    // The note is due at 256 + 10 + 512 = 778, past this block's end at 768, so nothing comes out
    // yet.
    line.blockEnd (out, 512, 256, 0); // latency switched off: the old note keeps its due time ...
    EXPECT_TRUE (buffer.isEmpty());
    // With latency 0 this note would be due at 768 + 3 = 771, ahead of the waiting one at 778. It
    // is held to 778, which is offset 10 in this block.
    out.add3 (0x90, 62, 90, 3);
    line.blockEnd (out, 768, 256, 0);
    std::vector<std::pair<int, int>> got;
    for (const auto m : buffer)
        got.emplace_back (m.samplePosition, m.getMessage().getNoteNumber());
    // ... and a new one waits behind it: a note-off must not overtake its note-on.
    EXPECT_EQ (got, (std::vector<std::pair<int, int>> { { 10, 60 }, { 10, 62 } }));
    EXPECT_EQ (line.latencyLineCount, 0);

    // Once the line is empty, events pass straight through.
    out.clear();
    out.add3 (0x90, 64, 90, 7);
    line.blockEnd (out, 1024, 256, 0);
    ASSERT_EQ (buffer.getNumEvents(), 1);
    EXPECT_EQ (buffer.getFirstEventTime(), 7);
}

TEST (LatencyLine, SysExIsDelayedInItsPlaceThroughAStoreThatLastsAcrossBlocks)
{
    LatencyLine line;
    // Set directly, so that the first block is delayed already and needs no block before it to
    // switch the latency on.
    line.latencyApplied = 100;
    juce::MidiBuffer buffer;
    buffer.ensureSize (kOutputBufferBytes);
    MidiWriter out (&buffer);
    const auto dumpOf = [] (int size, uint8_t fill) {
        std::vector<uint8_t> d ((size_t) size, fill);
        // 0xF0 opens a SysEx message and 0xF7 closes it. The fill must stay below 0x80, because
        // higher values are status bytes.
        d.front() = 0xF0;
        d.back() = 0xF7;
        return d;
    };
    const auto dump = dumpOf (20000, 0x11);
    const uint8_t shortOne[6] = { 0xF0, 0x7D, 1, 2, 3, 0xF7 };
    out.add3 (0x90, 60, 90, 5);
    out.add (shortOne, 6, 10);
    out.add (dump.data(), (int) dump.size(), 10);
    out.add3 (0x80, 60, 0, 30);
    const auto got = [&buffer] {
        std::vector<std::pair<int, int>> v; // position, size
        for (const auto m : buffer)
            v.emplace_back (m.samplePosition, m.numBytes);
        return v;
    };
    {
        // The guard covers the block's end alone, because got() builds a vector and would be
        // counted.
        zevo::test::AllocationGuard guard;
        line.blockEnd (out, 0, 64, 100);
        EXPECT_EQ (guard.counts().total(), 0);
    }
    EXPECT_TRUE (got().empty()); // nothing goes ahead of its time
    // The buffer is both input and output of blockEnd. Without clearing, the events delivered last
    // time would be taken in as new ones and delayed again.
    out.clear();
    line.blockEnd (out, 64, 64, 100);
    // The events at 5, 10 and 10 fall due at 105, 110 and 110, which are offsets 41, 46 and 46 in
    // the block starting at 64. The note-off is due at 130 and comes at offset 2 of the next
    // block.
    EXPECT_EQ (got(), (std::vector<std::pair<int, int>> { { 41, 3 }, { 46, 6 }, { 46, 20000 } }));
    out.clear();
    line.blockEnd (out, 128, 64, 100);
    EXPECT_EQ (got(), (std::vector<std::pair<int, int>> { { 2, 3 } }));

    // Dumps of every size block after block: each leaves whole, in order, exactly the
    // latency later, while the store wraps round; what it cannot hold is counted.
    std::mt19937 random (5);
    std::vector<std::pair<int64_t, std::vector<uint8_t>>> sent, came;
    int64_t clock = 192;
    for (int b = 0; b < 400; ++b)
    {
        out.clear();
        const int count = (int) (random() % 3);
        for (int i = 0; i < count; ++i)
        {
            const int size = b == 200 ? 70000 : 4 + (int) (random() % 30000);
            // The fill follows the running number of the dump, which together with the random size
            // tells dumps apart when they come back.
            const auto d = dumpOf (size, (uint8_t) (sent.size() & 0x7F));
            const int pos = (int) (random() % 64);
            out.add (d.data(), size, pos);
            // Stored with the sample at which it must come out, whether or not the line will have
            // room for it.
            sent.emplace_back (clock + pos + 100, d);
        }
        // The block's buffer holds them by position.
        std::stable_sort (sent.end() - count, sent.end(), [] (const auto& x, const auto& y) { return x.first < y.first; });
        zevo::test::AllocationGuard guard;
        line.blockEnd (out, clock, 64, 100);
        // Read straight after blockEnd, since the copies made into the result below do allocate
        // while the guard is still alive.
        EXPECT_EQ (guard.counts().total(), 0);
        for (const auto m : buffer)
            came.emplace_back (clock + m.samplePosition, std::vector<uint8_t> (m.data, m.data + m.numBytes));
        clock += 64;
    }
    // The last block's dumps fall due at most 63 + 100 samples after its start, so these empty
    // blocks are more than enough to bring out the rest.
    for (int b = 0; b < 4; ++b, clock += 64)
    {
        out.clear();
        line.blockEnd (out, clock, 64, 100);
        for (const auto m : buffer)
            came.emplace_back (clock + m.samplePosition, std::vector<uint8_t> (m.data, m.data + m.numBytes));
    }
    EXPECT_GT (line.sysexDropped, 1u); // the 70000-byte one, and some when the store was full
    EXPECT_EQ (came.size() + line.sysexDropped, sent.size());
    // What came out must be a subsequence of what was sent. The walk skips sent dumps that were
    // dropped and never steps back, so a swapped or altered dump runs k to the end.
    size_t k = 0;
    for (const auto& c : came)
    {
        while (k < sent.size() && sent[k].second != c.second)
            ++k;
        ASSERT_LT (k, sent.size()) << "a dump came out of order or changed";
        EXPECT_EQ (c.first, sent[k].first);
        ++k;
    }

    // Thru takes what waits at once, in order.
    out.clear();
    out.add (dump.data(), (int) dump.size(), 3);
    out.add3 (0x90, 61, 90, 4);
    line.blockEnd (out, clock, 64, 100);
    std::vector<int> sizes;
    // Hands over both messages although neither is due for about another 100 samples, and leaves
    // the SysEx store empty.
    line.flushAll ([&] (const uint8_t*, int size) { sizes.push_back (size); });
    EXPECT_EQ (sizes, (std::vector<int> { 20000, 3 }));
    EXPECT_EQ (line.sysexCount, 0);
}

TEST (LatencyLine, WantedLatency)
{
    // Taken as milliseconds, 10 at 44100 Hz is 441 samples, and 15 percent more is 507.15, rounded
    // up to 508. In the next case 25 at 48000 Hz is 1200 samples, which becomes 1380.
    EXPECT_EQ (wantedLatency (true, true, 10.0, 44100.0), 508);
    EXPECT_EQ (wantedLatency (true, true, 25.0, 0.0), 1380); // 48 kHz while there is no rate
    EXPECT_EQ (wantedLatency (false, true, 30.0, 48000.0), 0);
    EXPECT_EQ (wantedLatency (true, false, 30.0, 48000.0), 0);
}

TEST (EventRing, HoldsOneLessThanItsSizeAndReadsAcrossTheWrap)
{
    EventRing<int, 8> ring;
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE (ring.push (i));
    // One slot stays free, which keeps a full ring distinct from an empty one. A push into a full
    // ring returns false and leaves the stored items as they were.
    EXPECT_FALSE (ring.push (99));
    std::vector<int> got;
    EXPECT_EQ (ring.drain ([&] (int v) { got.push_back (v); }), 7);
    // Seven slots are used up by now, so these five take the last slot and then go on from the
    // first.
    for (int i = 7; i < 12; ++i)
        ring.push (i);
    ring.drain ([&] (int v) { got.push_back (v); });
    EXPECT_EQ (got, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }));

    LogRing big;
    for (int i = 0; i < 511; ++i)
        big.push ({});
    EXPECT_FALSE (big.push ({}));
    auto takes = std::make_unique<RecRing>();
    for (int i = 0; i < 4095; ++i)
        EXPECT_TRUE (takes->push ({}));
    EXPECT_FALSE (takes->push ({}));
    EXPECT_EQ (takes->ready(), 4095);
}

namespace
{
// A book at 48 kHz, where the 480-sample gap before a note is struck again lasts 10 ms.
OutputBook bookAt (int64_t blockStart)
{
    OutputBook book;
    book.blockStart = blockStart;
    book.sampleRate = 48000.0;
    return book;
}
} // namespace

TEST (OutputBook, ADueNoteOnWhoseNoteSoundsIsStruckAgainAfterTheGap)
{
    auto book = bookAt (1000);
    ScriptSink sink;
    book.sounding[60] = true;
    // The fields are note, velocity, due time and lead; velocity 0 means a note-off.
    book.pushPending ({ 60, 90, 1010, 0 });
    book.flushPending (1256, sink);
    EXPECT_EQ (sink.calls, (std::vector<std::string> { "off 60 @10" }));
    ASSERT_EQ (book.pendingCount, 1);
    // The strike turns into a note-off now and a new entry 480 samples later. Its lead of -1 marks
    // it as deferred, and it goes out through the plain noteOn.
    EXPECT_EQ (book.pending[0].time, 1010 + 480);
    EXPECT_EQ (book.pending[0].lead, -1);

    book.blockStart = 1256;
    book.flushPending (1256 + 512, sink);
    // 1490 - 1256 = 234.
    EXPECT_EQ (sink.calls.back(), "on 60 90 @234");
    EXPECT_TRUE (book.sounding[60]);
}

TEST (OutputBook, ANoteOffOfASilentNoteCancelsItsDeferredStrike)
{
    auto book = bookAt (0);
    ScriptSink sink;
    book.lastOff[64] = 10000 - 192; // stopped 4 ms before
    // False means that the note was not sent now. The gap counts from the last note-off, so the
    // strike waits until 9808 + 480 = 10288, not a full 480 samples from now.
    EXPECT_FALSE (book.strike (64, 80, 10000, sink));
    ASSERT_EQ (book.pendingCount, 1);
    EXPECT_EQ (book.pending[0].time, 10000 - 192 + 480);

    // This note-off is due at 10100, before the deferred strike at 10288. Had the strike survived,
    // it would sound with no note-off left to end it.
    book.pushPending ({ 64, 0, 10100, 0 });
    book.blockStart = 10000;
    book.flushPending (10200, sink); // the note-off falls due first, while the note is silent
    book.flushPending (20000, sink);
    EXPECT_TRUE (sink.calls.empty());
    EXPECT_FALSE (book.sounding[64]);
    EXPECT_EQ (book.pendingCount, 0);
}

TEST (OutputBook, EarlyEntriesGoOutAtOffsetZeroAndLeadsMoveTheirTimes)
{
    auto book = bookAt (5000);
    ScriptSink sink;
    // Due 1000 samples before the block, so it goes out at offset 0 instead of a negative one.
    book.pushPending ({ 50, 70, 4000, 0 });
    book.pushPending ({ 52, 70, 5100, 40 });
    book.pushPending ({ 52, 0, 5200, 40 });
    book.pushPending ({ 55, 70, 9000, 0 });
    book.flushPending (6000, sink);
    EXPECT_EQ (sink.calls, (std::vector<std::string> { "on 50 70 @0", "onLead 52 70 @100 -40", "offLead 52 @200 -40" }));
    // The book remembers when the note really sounds: 5100 less the lead of 40.
    EXPECT_EQ (book.lastOn[52], 5060);
    EXPECT_EQ (book.lastOff[52], 5160);
    ASSERT_EQ (book.pendingCount, 1);
    EXPECT_EQ (book.pending[0].note, 55);
}

TEST (OutputBook, AFullQueueDropsPushesAndDeferralsOfAFullWalk)
{
    auto book = bookAt (0);
    ScriptSink sink;
    for (int i = 0; i < 64; ++i)
        EXPECT_TRUE (book.pushPending ({ i, 0, 100000, 0 }));
    EXPECT_FALSE (book.pushPending ({ 100, 90, 0, 0 }));

    // The first entry is due and needs a deferral: the walk still counts 64, so it is dropped.
    book.pending[0] = { 70, 90, 10, 0 };
    book.sounding[70] = true;
    book.flushPending (20, sink);
    EXPECT_EQ (sink.calls, (std::vector<std::string> { "off 70 @10" }));
    // The due entry has left the queue and its deferral found no room, so the other 63 remain.
    EXPECT_EQ (book.pendingCount, 63);
}

TEST (EngineOutput, SendingAndFlushingAllocateNothing)
{
    SinkRig rig;
    rig.latency.latencyApplied = 256;
    auto book = bookAt (1000);
    // Forty entries fit the queue of 64. They mix note-ons, note-offs, leads and plain notes, and
    // all fall due before 2000, so one flush takes every branch of that choice.
    for (int i = 0; i < 40; ++i)
        book.pushPending ({ 40 + i, i % 2 ? 0 : 90, 1000 + i * 5, i % 3 ? 0 : 30 });
    // Starts after the queue is filled, so the setup is not counted.
    zevo::test::AllocationGuard guard;
    book.flushPending (2000, rig.sink);
    rig.sink.pedal (true, 3);
    rig.latency.blockEnd (rig.writer, 1000, 512, 256);
    EXPECT_EQ (guard.counts().total(), 0);
}
