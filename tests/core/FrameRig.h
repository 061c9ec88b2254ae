#pragma once

#include "engine/frame/EventWalk.h"
#include "engine/frame/HostClock.h"
#include "engine/frame/KeyboardMap.h"
#include "engine/frame/OutputStep.h"
#include "engine/frame/ThruBlock.h"
#include "tests/support/MidiCheck.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The block's engine half without a processor: the engine, the frame memory, the
// published words, the sink and its queues, and the parameter writes it asks for.
namespace zevo::test
{
struct FrameRig
{
    tolvane::ChordEngine engine;
    tolvane::BlockFrame frame;
    tolvane::PublishedState words;
    juce::MidiBuffer buffer;
    tolvane::MidiWriter out;
    tolvane::LogRing log;
    std::unique_ptr<tolvane::RecRing> rec = std::make_unique<tolvane::RecRing>();
    std::atomic<bool> recArmed { false };
    std::unique_ptr<tolvane::LatencyLine> line = std::make_unique<tolvane::LatencyLine>();
    tolvane::BufferSink sink;
    std::vector<std::pair<tolvane::FeelParam, float>> paramSets;
    bool keyswitchesOn = true;
    bool wheelVoicingOn = false;

    FrameRig()
    {
        buffer.ensureSize (1 << 16);
        out.attach (&buffer);
        sink.out = &out;
        sink.targets = { &log, rec.get(), &recArmed, line.get(), &engine };
    }

    tolvane::FrameContext context()
    {
        return { engine, frame, words, out, sink, { this, &FrameRig::record }, keyswitchesOn, wheelVoicingOn };
    }

    // One block of n samples through the clock and the event walk (no latency step,
    // no output step): what the engine's buffer holds afterwards.
    std::vector<std::string> block (const juce::MidiBuffer& in, int n, tolvane::HostPosition pos = {})
    {
        out.clear();
        sink.blockStart = frame.sampleClock;
        sink.channel = frame.engineChannel;
        auto f = context();
        tolvane::beginBlock (f, pos, n, 48000.0);
        tolvane::walkEvents (f, in, n);
        frame.sampleClock += n;
        return lines (buffer);
    }

    // The whole road of a block: the event walk, the latency line and the output step
    // (with `thru`, the Thru block instead of the first two).
    // The engine's log goes to `lengths` and the output to `pairing` and `lengths`.
    NotePairing pairing;
    NoteLengths lengths;
    bool thru = false;
    juce::MidiBuffer road (const juce::MidiBuffer& in, int n, tolvane::HostPosition pos = {})
    {
        const int64_t start = frame.sampleClock;
        const int64_t latency = line->latencyApplied;
        if (thru)
        {
            out.clear();
            tolvane::thruBlock (engine, frame, *line, out, in, n, 1000);
        }
        else
        {
            block (in, n, pos);
            line->blockEnd (out, start, n, tolvane::graceLatencySamples (engine.params, 48000.0));
        }
        juce::MidiBuffer host, spare;
        frame.sampleClock = start;
        tolvane::writeOutput (buffer, host, spare, frame, words, n, thru);
        frame.sampleClock = start + n;
        log.drain ([&] (const tolvane::LogEvent& e) { lengths.logged (e.kind, e.channel, e.note, e.time, latency); });
        lengths.take (host, start);
        pairing.take (host, thru);
        return host;
    }

    std::vector<tolvane::RecEvent> takes()
    {
        std::vector<tolvane::RecEvent> v;
        rec->drain ([&] (const tolvane::RecEvent& e) { v.push_back (e); });
        return v;
    }

    static std::vector<std::string> lines (const juce::MidiBuffer& b) { return zevo::test::midiLines (b); }

    static void record (void* owner, tolvane::FeelParam which, float value)
    {
        static_cast<FrameRig*> (owner)->paramSets.emplace_back (which, value);
    }
};

inline juce::MidiBuffer midiOf (std::initializer_list<std::pair<int, juce::MidiMessage>> events)
{
    juce::MidiBuffer b;
    for (const auto& [pos, m] : events)
        b.addEvent (m, pos);
    return b;
}

inline juce::MidiMessage on (int channel, int note, int velocity) { return juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity); }
inline juce::MidiMessage off (int channel, int note) { return juce::MidiMessage::noteOff (channel, note, (juce::uint8) 0); }
inline juce::MidiMessage cc (int channel, int number, int value) { return juce::MidiMessage::controllerEvent (channel, number, value); }
} // namespace zevo::test
