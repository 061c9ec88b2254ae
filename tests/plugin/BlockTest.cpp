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

std::vector<std::pair<int, std::vector<juce::uint8>>> events (const juce::MidiBuffer& b)
{
    std::vector<std::pair<int, std::vector<juce::uint8>>> v;
    for (const auto m : b)
        v.emplace_back (m.samplePosition, std::vector<juce::uint8> (m.data, m.data + m.numBytes));
    return v;
}

// Counts the parameter changes that reach listeners, and on which thread.
struct ChangeCounter : juce::AudioProcessorParameter::Listener
{
    int changes = 0;
    void parameterValueChanged (int, float) override { ++changes; }
    void parameterGestureChanged (int, bool) override {}
};

struct LatencyCounter : juce::AudioProcessorListener
{
    std::vector<int> reported;
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor* p, const ChangeDetails& d) override
    {
        if (d.latencyChanged)
            reported.push_back (p->getLatencySamples());
    }
};
} // namespace

TEST (Block, TheTempoReachesTheEngineOneBlockLate)
{
    TolvaneChordsProcessor p;
    BlockRunner run (p);
    run.playHead.bpm = 90.0;
    run.run (512);
    EXPECT_FLOAT_EQ (p.engine.params.msPerBeat, 500.0f); // 120 before the first block
    EXPECT_EQ (p.bpm.load(), 90.0);
    run.run (512);
    EXPECT_FLOAT_EQ (p.engine.params.msPerBeat, 60000.0f / 90.0f);
    run.playHead.bpm = 10.0;
    run.run (512);
    run.run (512);
    EXPECT_FLOAT_EQ (p.engine.params.msPerBeat, 2000.0f); // below 30 counts as 30
    EXPECT_EQ (run.lastCounts.total(), 0);
}

TEST (Block, KeyswitchesAndFeelKeysSetTheirParametersFromTheAudioThread)
{
    TolvaneChordsProcessor p;
    BlockRunner run (p);
    ChangeCounter counter;
    for (const char* id : { pid::bassMode, pid::registerChoice, pid::open, pid::autoFingers, pid::timing, pid::bassRing })
        p.apvts.getParameter (id)->addListener (&counter);

    juce::MidiBuffer in;
    in.addEvent (M::noteOn (1, 26, (juce::uint8) 90), 0);   // D0: both octaves
    in.addEvent (M::noteOn (1, 35, (juce::uint8) 90), 1);   // B0: high
    in.addEvent (M::noteOn (1, 34, (juce::uint8) 64), 2);   // A#0 at 64: open
    in.addEvent (M::noteOn (1, 96, (juce::uint8) 31), 3);   // C6 at 31: auto fingers off
    in.addEvent (M::noteOn (1, 97, (juce::uint8) 60), 400); // C#6 late in the block: Relaxed
    in.addEvent (M::noteOn (1, 98, (juce::uint8) 100), 401); // D6 at 100: 1/2
    const auto out = run.run (in, 512);
    EXPECT_TRUE (out.isEmpty());
    EXPECT_EQ (run.lastCounts.total(), 0);
    EXPECT_EQ (plainValue (p, pid::bassMode), 2.0f);
    EXPECT_EQ (plainValue (p, pid::registerChoice), 2.0f);
    EXPECT_EQ (plainValue (p, pid::open), 1.0f);
    EXPECT_EQ (plainValue (p, pid::autoFingers), 0.0f);
    EXPECT_EQ (plainValue (p, pid::timing), 3.0f);
    EXPECT_EQ (plainValue (p, pid::bassRing), 3.0f);
    EXPECT_EQ (counter.changes, 6);
    EXPECT_EQ (p.keyswitchCount.load(), 3);
    EXPECT_EQ (p.keyswitchNote.load(), 34);
    EXPECT_EQ (p.timingNoteCount.load(), 1);
    EXPECT_EQ (p.ringNoteCount.load(), 1);

    // The next block reads the same values back.
    run.run (64);
    EXPECT_EQ (p.engine.params.bassMode, 2);
    EXPECT_EQ (p.engine.params.registerIndex, 2);
    EXPECT_TRUE (p.engine.params.open);
    EXPECT_FALSE (p.engine.params.autoFingers);
    EXPECT_EQ (p.engine.params.timingProfile, 4);
    EXPECT_EQ (p.engine.params.bassRingBeats, 2.0f);
    for (const char* id : { pid::bassMode, pid::registerChoice, pid::open, pid::autoFingers, pid::timing, pid::bassRing })
        p.apvts.getParameter (id)->removeListener (&counter);
}

TEST (Block, AHostsEchoOfWhatTheKeysSetLeavesTheLastKeyInForceAndItsOwnMovesWin)
{
    // C0 then D0: the bass is "both". What the host sends next: a value the plug-in
    // told it a moment ago (an echo, undone, and the host is told "both" again); the
    // same value half a second of music later (the host's own move); a value never told.
    struct Case
    {
        const char* name;
        float hostValue;
        int after; // samples
        int bassMode;
    };
    for (const Case c : { Case { "echo of C0", 1.0f, 512, 2 }, Case { "the host moves it later", 1.0f, 24000, 1 },
                          Case { "a value never told", 3.0f, 512, 3 } })
    {
        TolvaneChordsProcessor p;
        BlockRunner run (p);
        juce::MidiBuffer in;
        in.addEvent (M::noteOn (1, 24, (juce::uint8) 90), 0);
        in.addEvent (M::noteOn (1, 26, (juce::uint8) 90), 10);
        run.run (in, 512);
        for (int left = c.after; left > 0; left -= 512)
            run.run (512);
        setPlain (p, pid::bassMode, c.hostValue);
        run.run (64);
        EXPECT_EQ (run.lastCounts.total(), 0) << c.name;
        EXPECT_EQ (p.engine.params.bassMode, c.bassMode) << c.name;
        EXPECT_EQ (plainValue (p, pid::bassMode), (float) c.bassMode) << c.name;
        run.run (64);
        EXPECT_EQ (p.engine.params.bassMode, c.bassMode) << c.name;
    }
}

TEST (Block, GraceNotesBeforeTheBeatDelayTheOutputAndTheHostHearsOfItOnce)
{
    TolvaneChordsProcessor p;
    LatencyCounter latency;
    p.addListener (&latency);
    BlockRunner run (p, 48000.0, 512);
    setPlain (p, pid::graceLands, 1.0f);
    setPlain (p, pid::liveGrace, 2.0f);
    setPlain (p, pid::graceMs, 30.0f);
    const int wanted = (int) std::ceil ((double) 30.0f * 1.15 * 0.001 * 48000.0);

    run.run (512); // asks for the latency; the line takes it from the next block on
    EXPECT_EQ (p.latencyWanted.load(), wanted);
    juce::MidiBuffer in;
    in.addEvent (M::noteOn (2, 10, (juce::uint8) 90), 10);
    EXPECT_TRUE (run.run (in, 512).isEmpty());
    juce::MidiBuffer out;
    int block = 1;
    for (; block < 8 && out.isEmpty(); ++block)
        out = run.run (512);
    EXPECT_EQ (block - 1, (10 + wanted) / 512);
    juce::MidiBuffer delayed;
    delayed.addEvent (M::noteOn (2, 10, (juce::uint8) 90), (10 + wanted) % 512);
    EXPECT_EQ (events (out), events (delayed));

    pumpMessages (150);
    pumpMessages (150);
    EXPECT_EQ (p.getLatencySamples(), wanted);
    EXPECT_EQ (latency.reported, (std::vector<int> { wanted }));

    setPlain (p, pid::graceLands, 0.0f);
    run.run (512);
    pumpMessages (150);
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_EQ (latency.reported, (std::vector<int> { wanted, 0 }));
    p.removeListener (&latency);
}

TEST (Block, ThruReleasesTheEngineAndLeavingItKeepsTheNotesItPassed)
{
    TolvaneChordsProcessor p;
    BlockRunner run (p);
    run.run (64);
    p.engine.sounding[55] = true;
    p.engine.noteChannel[55] = 4;
    p.harpPedal = true;
    p.harpChannel = 2;
    setPlain (p, pid::bypass, 1.0f);

    juce::MidiBuffer in;
    in.addEvent (M::noteOn (1, 60, (juce::uint8) 100), 5); // a chord key, played through
    const auto first = run.run (in, 64);
    EXPECT_EQ (events (first), events ([] {
        juce::MidiBuffer b;
        b.addEvent (M::noteOff (4, 55, (juce::uint8) 0), 0);
        b.addEvent (M::controllerEvent (2, 64, 0), 0);
        b.addEvent (M::noteOn (1, 60, (juce::uint8) 100), 5);
        return b;
    }()));
    EXPECT_EQ (run.lastCounts.total(), 0);

    setPlain (p, pid::bypass, 0.0f);
    juce::MidiBuffer release;
    release.addEvent (M::noteOff (1, 60, (juce::uint8) 0), 7);
    EXPECT_EQ (run.run (release, 64).getNumEvents(), 1); // the instrument hears the end of its note
}

TEST (Block, NothingAllocatesOverDenseBlocksAndEverySizeAndRate)
{
    TolvaneChordsProcessor p;
    std::mt19937 rng (20260101);
    const uint8_t sysex[8] = { 0xF0, 0x7D, 1, 2, 3, 4, 5, 0xF7 };

    const auto randomBlock = [&] (int n, int count) {
        juce::MidiBuffer in;
        for (int i = 0; i < count; ++i)
        {
            const int pos = (int) (rng() % (uint32_t) std::max (n, 1));
            const int ch = 1 + (int) (rng() % 16);
            switch (rng() % 8)
            {
                case 0: in.addEvent (M::controllerEvent (ch, (int[]) { 1, 64, 120, 123, 7 }[rng() % 5], (int) (rng() % 128)), pos); break;
                case 1: in.addEvent (M::pitchWheel (ch, (int) (rng() % 16384)), pos); break;
                case 2: if (rng() % 64 == 0) in.addEvent (sysex, 8, pos); break;
                case 3: case 4: in.addEvent (M::noteOff (ch, (int) (rng() % 128)), pos); break;
                default: in.addEvent (M::noteOn (ch, (int) (rng() % 128), (juce::uint8) (1 + rng() % 127)), pos); break;
            }
        }
        return in;
    };

    // Dense: up to 2048 events a block at 256..4096 samples, with the latency line,
    // the take queue and Thru in play now and then.
    {
        BlockRunner run (p, 48000.0, 4096);
        p.recArmed = true;
        const int sizes[] = { 256, 4096, 512, 1024, 2048, 333 };
        for (int b = 0; b < scaled (120); ++b)
        {
            setPlain (p, pid::graceLands, b % 40 < 20 ? 1.0f : 0.0f);
            setPlain (p, pid::bypass, b % 50 == 49 ? 1.0f : 0.0f);
            setPlain (p, pid::keyswitches, b % 7 == 3 ? 0.0f : 1.0f);
            const int n = sizes[b % 6];
            const auto in = randomBlock (n, b % 3 == 0 ? 2048 : (int) (rng() % 2048));
            run.run (in, n);
            ASSERT_EQ (run.lastCounts.total(), 0) << "block " << b << " of " << n << " samples";
            p.logFifo.drain ([] (const TolvaneChordsProcessor::LogEvent&) {});
            p.recFifo.drain ([] (const TolvaneChordsProcessor::RecEvent&) {});
        }
        p.recArmed = false;
    }

    // Every block size 0..4096 at the rates a host may run, at ordinary density.
    for (double rate : { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
    {
        BlockRunner run (p, rate, 4096);
        const int step = std::max (1, 4097 / scaled (400));
        for (int n = 0;; n = std::min (n + step, 4096))
        {
            run.run (randomBlock (n, (int) (rng() % 12)), n);
            ASSERT_EQ (run.lastCounts.total(), 0) << n << " samples at " << rate;
            if (n == 4096)
                break;
        }
    }
}

TEST (Block, ALongRandomRunPairsEveryNoteOffAndCutsNoNoteShort)
{
    // Random MIDI on every channel over changing settings of the touch: SysEx among
    // it, all notes off ahead of releases at their sample, keys pressed twice before
    // their releases, the latency coming, going and moving. Every note-off at the
    // output ends a sounding note (also for an instrument that ignores all notes off),
    // no note of the engine ends before the engine meant it to (its log says when),
    // and nothing is left on.
    TolvaneChordsProcessor p;
    BlockRunner run (p, 96000.0, 2048);
    std::mt19937 rng (424242);
    NotePairing output, ignoring;
    ignoring.ignoresAllOff = true;
    NoteLengths lengths;
    uint8_t held[16][128] {}; // presses not yet released
    const uint8_t sysex[6] = { 0xF0, 0x7D, 9, 8, 7, 0xF7 };
    int64_t clock = 0;
    int sysexIn = 0, sysexOut = 0;

    const int blocks = scaled (20000);
    for (int b = 0; b < blocks; ++b)
    {
        if (b % 200 == 0)
        {
            const int k = b / 200;
            setPlain (p, pid::keyswitches, k % 3 == 2 ? 0.0f : 1.0f);
            setPlain (p, pid::liveGrace, (float) (k % 4));
            setPlain (p, pid::graceLands, (k / 4) % 2 == 1 ? 1.0f : 0.0f);
            setPlain (p, pid::timing, (float) (k % 5));
            setPlain (p, pid::bassRing, (float) ((k / 2) % 5));
            setPlain (p, pid::registerChoice, (float) ((k / 3) % 3));
            setPlain (p, "arpOn", k % 7 == 6 ? 1.0f : 0.0f);
        }
        run.playHead.playing = (b / 500) % 2 == 0;
        if (b % 70 == 35)
            setPlain (p, pid::graceMs, (float) (5 + rng() % 116)); // the latency moves while chords sound

        const int n = (int[]) { 0, 1, 64, 128, 256, 999, 2048 }[rng() % 7];
        juce::MidiBuffer in;
        const int count = (int) (rng() % 10);
        std::vector<int> positions;
        for (int i = 0; i < count; ++i)
            positions.push_back ((int) (rng() % (uint32_t) std::max (n, 1)));
        std::sort (positions.begin(), positions.end()); // a key's press comes before its release
        for (int i = 0; i < count; ++i)
        {
            const int pos = positions[(size_t) i];
            const int ch = 1 + (int) (rng() % 16);
            const int note = (int) (rng() % 128);
            switch (rng() % 11)
            {
                case 0: in.addEvent (M::controllerEvent (ch, (int[]) { 1, 64, 120, 123 }[rng() % 4], (int) (rng() % 128)), pos); break;
                case 1: in.addEvent (M::pitchWheel (ch, (int) (rng() % 16384)), pos); break;
                case 2: in.addEvent (sysex, 6, pos); break;
                case 3:
                    // All notes off with the releases of its time, ahead of them as a VST3 wrapper puts it.
                    in.addEvent (M::controllerEvent (ch, rng() % 2 == 0 ? 120 : 123, 0), pos);
                    for (int key = 0; key < 128; ++key)
                        for (; held[ch - 1][key] > 0 && rng() % 2 == 0; --held[ch - 1][key])
                            in.addEvent (M::noteOff (ch, key, (juce::uint8) 0), pos);
                    break;
                default:
                    // Each key is pressed and released in turn, like a player's, now and
                    // then pressed again before its release (DAW regions overlapping).
                    if (held[ch - 1][note] == 0 || (held[ch - 1][note] == 1 && rng() % 6 == 0))
                    {
                        in.addEvent (M::noteOn (ch, note, (juce::uint8) (1 + rng() % 127)), pos);
                        ++held[ch - 1][note];
                    }
                    else
                    {
                        in.addEvent (M::noteOff (ch, note, (juce::uint8) 0), pos);
                        --held[ch - 1][note];
                    }
                    break;
            }
        }
        const int64_t latency = p.latency.latencyApplied;
        for (const auto m : in)
            sysexIn += m.data[0] == 0xF0 ? 1 : 0;
        const auto out = run.run (in, n);
        ASSERT_EQ (run.lastCounts.total(), 0) << b;
        for (const auto m : out)
            sysexOut += m.data[0] == 0xF0 ? 1 : 0;
        p.logFifo.drain ([&] (const TolvaneChordsProcessor::LogEvent& e) { lengths.logged (e.kind, e.channel, e.note, e.time, latency); });
        p.recFifo.drain ([] (const TolvaneChordsProcessor::RecEvent&) {});
        output.take (out);
        ignoring.take (out);
        lengths.take (out, clock);
        clock += n;
    }

    juce::MidiBuffer releases;
    for (int ch = 0; ch < 16; ++ch)
        for (int note = 0; note < 128; ++note)
            for (; held[ch][note] > 0; --held[ch][note])
                releases.addEvent (M::noteOff (ch + 1, note, (juce::uint8) 0), 0);
    for (int ch = 1; ch <= 16; ++ch)
        releases.addEvent (M::controllerEvent (ch, 64, 0), 1);
    const auto last = run.run (releases, 512);
    output.take (last);
    ignoring.take (last);
    setPlain (p, pid::graceLands, 0.0f);
    for (int i = 0; i < 400; ++i)
    {
        const auto out = run.run (512); // the rings end and the latency line drains
        output.take (out);
        ignoring.take (out);
    }
    EXPECT_EQ (p.latency.latencyLineCount, 0);
    // Every SysEx left, late by the latency of its block (none was lost here).
    EXPECT_EQ (sysexOut, sysexIn);

    EXPECT_EQ (output.doubleOns, 0);
    EXPECT_EQ (output.strayOffs, 0) << output.firstStray;
    EXPECT_EQ (output.stillOn(), 0);
    EXPECT_EQ (ignoring.doubleOns, 0);
    EXPECT_EQ (ignoring.strayOffs, 0) << ignoring.firstStray;
    EXPECT_EQ (ignoring.stillOn(), 0);
    EXPECT_EQ (lengths.cutShort, 0) << lengths.firstCut;
}

TEST (Block, SysExWaitsItsPlaceWhileGraceNotesBeforeTheBeatDelayTheOutput)
{
    // Before the beat the whole output runs through the latency line, SysEx too:
    // dumps of up to 64 KiB a block leave the latency later, in their order among the
    // notes, without allocating. Thru lets out what waits at once, ahead of its own.
    TolvaneChordsProcessor p;
    BlockRunner run (p, 48000.0, 512);
    setPlain (p, pid::liveGrace, 3.0f);
    setPlain (p, pid::graceLands, 1.0f);
    run.run (512);
    run.run (512);
    const int latency = p.latency.latencyApplied;
    ASSERT_GT (latency, 0);

    std::vector<juce::uint8> dump (30000, 0x22);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    const juce::uint8 small[6] = { 0xF0, 0x7D, 4, 5, 6, 0xF7 };
    juce::MidiBuffer in;
    in.addEvent (M::noteOn (1, 10, (juce::uint8) 90), 3);
    in.addEvent (small, 6, 7);
    in.addEvent (dump.data(), (int) dump.size(), 8);
    in.addEvent (dump.data(), (int) dump.size(), 9);
    in.addEvent (M::noteOff (1, 10, (juce::uint8) 0), 9);
    std::vector<std::pair<int64_t, size_t>> came; // sample clock, size
    int64_t clock = 1024;
    for (int b = 0; b * 512 < latency + 1024; ++b, clock += 512)
    {
        const auto out = run.run (b == 0 ? in : juce::MidiBuffer(), 512);
        EXPECT_EQ (run.lastCounts.total(), 0) << b;
        for (const auto m : out)
            if (m.data[0] == 0xF0 || (m.data[0] & 0xF0) == 0x90 || (m.data[0] & 0xF0) == 0x80)
                came.emplace_back (clock + m.samplePosition, (size_t) m.numBytes);
    }
    const int64_t at = 1024 + latency;
    EXPECT_EQ (came, (std::vector<std::pair<int64_t, size_t>> {
                         { at + 3, 3u }, { at + 7, 6u }, { at + 8, dump.size() }, { at + 9, dump.size() }, { at + 9, 3u } }));
    EXPECT_EQ (p.latency.sysexDropped, 0u);

    run.run (in, 512);
    setPlain (p, pid::bypass, 1.0f);
    juce::MidiBuffer thruIn;
    thruIn.addEvent (small, 6, 7);
    thruIn.addEvent (dump.data(), (int) dump.size(), 8);
    const auto out = run.run (thruIn, 512);
    EXPECT_EQ (run.lastCounts.total(), 0);
    std::vector<std::pair<int, size_t>> sysex;
    for (const auto m : out)
        if (m.data[0] == 0xF0)
            sysex.emplace_back (m.samplePosition, (size_t) m.numBytes);
    EXPECT_EQ (sysex, (std::vector<std::pair<int, size_t>> {
                          { 0, 6u }, { 0, dump.size() }, { 0, dump.size() }, { 7, 6u }, { 8, dump.size() } }));
}

TEST (Block, APlayersNoteAndTheEnginesOnOneKeyEachEndOnlyTheirOwn)
{
    // The player holds a key passed on unchanged while the engine strikes and
    // releases the same key (a chord's bass in the low register with the keyswitches
    // off; a G#0 glide up to the held note): the player's note sounds until the
    // player lets go, and every note-off ends a note.
    struct Case
    {
        const char* name;
        int played;
        bool keyswitches;
        bool glide;
    };
    for (const Case c : { Case { "bass on the played note", 31, false, false },
                          Case { "bass above a note below C0", 28, false, false },
                          Case { "glide through the played note", 100, true, true } })
    {
        bool shared = false;
        for (int key = 36; key < 84 && ! shared; ++key)
        {
            TolvaneChordsProcessor p;
            BlockRunner run (p, 48000.0, 512);
            setPlain (p, pid::keyswitches, c.keyswitches ? 1.0f : 0.0f);
            setPlain (p, pid::registerChoice, c.glide ? 2.0f : 0.0f);
            setPlain (p, pid::bassMode, 2.0f); // both octaves: a bass low enough
            NotePairing pairing;
            int playedOffsEarly = 0, playedOffsAfter = 0, engineStrikes = 0;
            bool released = false;
            for (int b = 0; b < 400; ++b)
            {
                juce::MidiBuffer in;
                if (b == 0)
                    in.addEvent (M::noteOn (1, c.played, (juce::uint8) 90), 0);
                if (b == 2)
                    in.addEvent (M::noteOn (1, key, (juce::uint8) 100), 0);
                if (c.glide && b == 10)
                    in.addEvent (M::noteOn (1, 32, (juce::uint8) 127), 0);
                if (c.glide && b == 150)
                    in.addEvent (M::noteOff (1, 32, (juce::uint8) 0), 0);
                if (b == 200)
                    in.addEvent (M::noteOff (1, key, (juce::uint8) 0), 0);
                if (b == 300)
                    in.addEvent (M::noteOff (1, c.played, (juce::uint8) 0), 0), released = true;
                const auto out = run.run (in, 512);
                pairing.take (out);
                for (const auto m : out)
                {
                    if (m.numBytes != 3 || m.data[1] != c.played)
                        continue;
                    const bool isOn = (m.data[0] & 0xF0) == 0x90 && m.data[2] > 0;
                    if (isOn && b > 0)
                        ++engineStrikes;
                    if (! isOn && (m.data[0] & 0xF0) != 0x90)
                        ++(released ? playedOffsAfter : playedOffsEarly);
                }
                if (b == 250 && engineStrikes > 0)
                    shared = true;
            }
            if (engineStrikes == 0)
                continue;
            // The engine's strike re-strikes the key (one note-off before it); its
            // release leaves the player's note sounding.
            EXPECT_EQ (playedOffsEarly, engineStrikes) << c.name << " key " << key;
            EXPECT_EQ (playedOffsAfter, 1) << c.name << " key " << key;
            EXPECT_EQ (pairing.strayOffs, 0) << c.name << " key " << key << ": " << pairing.firstStray;
            EXPECT_EQ (pairing.stillOn(), 0) << c.name << " key " << key;
        }
        EXPECT_TRUE (shared) << c.name << ": no chord key struck the played note";
    }
}
