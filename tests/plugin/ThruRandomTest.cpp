#include "editor/PluginEditor.h"
#include "processor/ParameterIds.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/support/MidiCheck.h"
#include "tests/support/TestScale.h"

#include <random>

using namespace zevo::test;
namespace pid = tolvane::pid;

namespace
{
using M = juce::MidiMessage;

uint32_t fakeNow = 3'000'000;
uint32_t fakeClock() { return fakeNow; }

std::vector<juce::uint8> sysexOf (size_t size, juce::uint8 fill)
{
    std::vector<juce::uint8> bytes (size, fill & 0x7F);
    bytes.front() = 0xF0;
    if (size > 1)
        bytes.back() = 0xF7;
    return bytes;
}

bool inThru (TolvaneChordsProcessor& p) { return plainValue (p, pid::bypass) > 0.5f; }
} // namespace

TEST (ThruRandom, RecAndTheHostsBypassSwitchedAtRandomLeaveNothingOn)
{
    // Random playing on every channel with grace notes before the beat (the latency
    // line in use, its length moving), while the Rec button and the host's bypass
    // switch at random block boundaries and the take is drained as the timer would:
    // every note-off at the output ends a note (also for an instrument that ignores
    // all notes off, which comes ahead of releases at their sample), Thru passes no
    // release of a key the engine had taken, and at the end nothing is left on.
    TolvaneChordsProcessor p;
    p.msClock = &fakeClock;
    BlockRunner run (p, 48000.0, 1024);
    TolvaneChordsEditor window (p);
    setPlain (p, pid::graceLands, 1.0f);
    setPlain (p, pid::liveGrace, 3.0f);
    setPlain (p, pid::graceMs, 70.0f);
    run.playHead.playing = true;
    setPlain (p, pid::variation, 77.0f);

    std::mt19937 rng (181818);
    NotePairing output, ignoring;
    ignoring.ignoresAllOff = true;
    bool held[16][128] {};
    int thruBlocks = 0, recClicks = 0, bypassFlips = 0;

    const int blocks = scaled (12000);
    for (int b = 0; b < blocks; ++b)
    {
        if (rng() % 40 == 0)
        {
            window.recButton.setToggleState (! window.recButton.getToggleState(), juce::dontSendNotification);
            window.onRecStop();
            ++recClicks;
        }
        if (rng() % 30 == 0)
        {
            setPlain (p, pid::bypass, inThru (p) ? 0.0f : 1.0f);
            ++bypassFlips;
        }
        if (rng() % 300 == 0)
            run.playHead.ppq = std::max (0.0, run.playHead.ppq - 4.0); // a loop: the take restarts
        if (rng() % 90 == 0)
            setPlain (p, pid::graceMs, (float) (5 + rng() % 116)); // the latency moves while chords sound

        const int n = (int[]) { 0, 1, 64, 256, 512, 1024 }[rng() % 6];
        juce::MidiBuffer in;
        const int count = (int) (rng() % 12);
        std::vector<int> positions;
        for (int i = 0; i < count; ++i)
            positions.push_back ((int) (rng() % (uint32_t) std::max (n, 1)));
        std::sort (positions.begin(), positions.end());
        size_t sysexBytes = 0;
        for (const int pos : positions)
        {
            const int ch = 1 + (int) (rng() % 16);
            const int note = (int) (rng() % 128);
            switch (rng() % 13)
            {
                case 0: in.addEvent (M::controllerEvent (ch, (int[]) { 1, 64, 120, 123 }[rng() % 4], (int) (rng() % 128)), pos); break;
                case 12:
                    // All notes off with the releases of its time, ahead of them as a VST3 wrapper puts it.
                    in.addEvent (M::controllerEvent (ch, rng() % 2 == 0 ? 120 : 123, 0), pos);
                    for (int key = 0; key < 128; ++key)
                        if (held[ch - 1][key] && rng() % 2 == 0)
                            in.addEvent (M::noteOff (ch, key, (juce::uint8) 0), pos), held[ch - 1][key] = false;
                    break;
                case 1: in.addEvent (M::pitchWheel (ch, (int) (rng() % 16384)), pos); break;
                case 2:
                {
                    // At most 64 KiB of SysEx in one block.
                    const size_t size = std::min<size_t> (1 + rng() % 20000, 64 * 1024 - sysexBytes);
                    if (size < 2)
                        break;
                    const auto dump = sysexOf (size, (juce::uint8) rng());
                    in.addEvent (dump.data(), (int) dump.size(), pos);
                    sysexBytes += size;
                    break;
                }
                default:
                    if (held[ch - 1][note])
                        in.addEvent (M::noteOff (ch, note, (juce::uint8) 0), pos);
                    else
                        in.addEvent (M::noteOn (ch, note, (juce::uint8) (1 + rng() % 127)), pos);
                    held[ch - 1][note] = ! held[ch - 1][note];
                    break;
            }
        }
        const bool thru = inThru (p);
        thruBlocks += thru ? 1 : 0;
        const auto out = run.run (in, n);
        ASSERT_EQ (run.lastCounts.total(), 0) << "block " << b << (thru ? " in Thru" : "");
        output.take (out, thru);
        ignoring.take (out, thru);
        if (b % 5 == 0)
            p.drainRec();
        p.logFifo.drain ([] (const TolvaneChordsProcessor::LogEvent&) {});
        fakeNow += 7;
    }

    // The player lets go of everything; the engine finishes out of Thru.
    juce::MidiBuffer releases;
    for (int ch = 0; ch < 16; ++ch)
        for (int note = 0; note < 128; ++note)
            if (held[ch][note])
                releases.addEvent (M::noteOff (ch + 1, note, (juce::uint8) 0), 0);
    for (int ch = 1; ch <= 16; ++ch)
        releases.addEvent (M::controllerEvent (ch, 64, 0), 1);
    const bool thruAtEnd = inThru (p);
    const auto last = run.run (releases, 512);
    output.take (last, thruAtEnd);
    ignoring.take (last, thruAtEnd);
    setPlain (p, pid::bypass, 0.0f);
    setPlain (p, pid::graceLands, 0.0f);
    for (int i = 0; i < 400; ++i)
    {
        const auto out = run.run (512);
        output.take (out);
        ignoring.take (out);
    }

    p.drainRec();
    for (int i = 1; i < p.takeSequence.getNumEvents(); ++i)
        ASSERT_LE (p.takeSequence.getEventTime (i - 1), p.takeSequence.getEventTime (i));

    EXPECT_GT (thruBlocks, blocks / 10);
    EXPECT_GT (recClicks, 20);
    EXPECT_GT (bypassFlips, 20);
    EXPECT_EQ (p.latency.latencyLineCount, 0);
    EXPECT_EQ (output.doubleOns, 0);
    EXPECT_EQ (output.strayOffs + output.thruStrays, 0) << output.firstStray;
    EXPECT_EQ (output.stillOn(), 0);
    EXPECT_EQ (ignoring.doubleOns, 0);
    EXPECT_EQ (ignoring.strayOffs + ignoring.thruStrays, 0) << ignoring.firstStray;
    EXPECT_EQ (ignoring.stillOn(), 0);
}

TEST (ThruRandom, AnyMidiAndAnyTakeInThruPassAndLeaveNothingOn)
{
    // Whatever arrives in Thru passes as it came and nothing breaks: every status
    // byte with any data bytes, SysEx of 1 byte to 100 KiB, a flood of one key, and a
    // take whose records hold any values, its chords shown to Thru.
    TolvaneChordsProcessor p;
    p.msClock = &fakeClock;
    BlockRunner run (p, 48000.0, 512);
    std::mt19937 rng (99);
    NotePairing output;
    auto block = [&] (const juce::MidiBuffer& in, int n = 512) {
        output.take (run.run (in, n), true);
        fakeNow += 11;
    };

    p.recArmed.exchange (true);
    for (int i = 0; i < 6000; ++i)
    {
        TolvaneChordsProcessor::RecEvent r;
        r.type = (uint8_t) rng();
        r.note = (uint8_t) rng();
        r.velocity = (uint8_t) rng();
        r.channel = (uint8_t) rng();
        r.time = (double) (int32_t) rng() / 1000.0;
        r.ctrl = (int8_t) (rng() % 3 == 0 ? -5 : (int) (rng() % 256) - 128);
        r.chordNote = (int8_t) rng();
        p.recFifo.push (r); // the ring overflows: the rest are dropped
        if (i % 2000 == 1999)
            p.drainRec();
    }
    p.drainRec();
    setPlain (p, pid::bypass, 1.0f);
    block ({});
    ASSERT_GT (p.shownChords.heldCopy().count, 0);

    for (int status = 0x80; status <= 0xFF; ++status)
    {
        juce::MidiBuffer in;
        for (int i = 0; i < 8; ++i)
        {
            const juce::uint8 bytes[3] = { (juce::uint8) status, (juce::uint8) rng(), (juce::uint8) rng() };
            in.addEvent (bytes, 3, (int) (rng() % 512));
        }
        block (in);
    }
    for (const size_t size : { 1, 2, 3, 8, 9, 1000, 64 * 1024, 100 * 1024 })
    {
        const auto dump = sysexOf (size, 0x33);
        juce::MidiBuffer in;
        in.addEvent (dump.data(), (int) size, 17);
        in.addEvent (M::noteOn (1 + (int) size % 16, 60, (juce::uint8) 99), 18);
        block (in);
    }
    {
        juce::MidiBuffer flood;
        for (int i = 0; i < 1500; ++i)
            flood.addEvent (M::noteOn (1 + i % 16, 64, (juce::uint8) (1 + i % 127)), i % 512);
        flood.addEvent (M::noteOn (1, 67, (juce::uint8) 90), 511);
        flood.addEvent (M::noteOn (1, 71, (juce::uint8) 90), 511);
        block (flood);
    }
    EXPECT_EQ (p.engine.thruHeld[64], 255);

    // Held chords over the wild take's chords: whatever it showed is in range.
    for (int i = 0; i < 200; ++i)
    {
        juce::MidiBuffer in;
        for (int k = 0; k < 4; ++k)
            in.addEvent (M::noteOn (1, 48 + (int) (rng() % 36), (juce::uint8) 80), k);
        block (in);
        ASSERT_GE (p.thruRoot.load(), -1);
        ASSERT_LE (p.thruRoot.load(), 11);
        ASSERT_GE (p.thruQuality.load(), 0);
        ASSERT_LE (p.thruQuality.load(), 23);
        ASSERT_GE (p.thruKey.load(), 0);
        ASSERT_LE (p.thruKey.load(), 11);
        ASSERT_GE (p.thruPart.load(), -1);
        ASSERT_LE (p.thruPart.load(), 3);
        ASSERT_GE (p.thruNote.load(), -1);
        ASSERT_LE (p.thruNote.load(), 127);
    }
    EXPECT_GT (p.thruVersion.load(), 0);

    // The player lets go of every key on every channel: nothing stays on.
    juce::MidiBuffer releases;
    for (int ch = 1; ch <= 16; ++ch)
        for (int note = 0; note < 128; ++note)
            releases.addEvent (M::noteOff (ch, note, (juce::uint8) 0), 0);
    block (releases);
    EXPECT_EQ (output.stillOn(), 0);
    // The flood's counts outlast one release a channel; all notes off ends them.
    EXPECT_GT (p.engine.thruHeld[64], 0);
    juce::MidiBuffer allOff;
    allOff.addEvent (M::controllerEvent (9, 123, 0), 0);
    block (allOff);
    for (const auto count : p.engine.thruHeld)
        ASSERT_EQ (count, 0);
}
