#include "processor/PluginProcessor.h"

#include "engine/frame/Audition.h"
#include "engine/frame/EventWalk.h"
#include "engine/frame/HostClock.h"
#include "engine/frame/OutputStep.h"
#include "engine/frame/Publish.h"
#include "engine/frame/SongRecords.h"
#include "engine/frame/ThruBlock.h"
#include "engine/form/FormCopy.h"

#include <algorithm>
#include <cstring>

// The block callback: the processor's glue around the engine's steps. It takes no
// lock of its own and allocates nothing; the framework's locks it meets are those
// of setting a parameter (the keyswitches and feel keys do) and the host wrapper's
// callback lock around the whole call.

namespace
{
double hostRate (double rate) noexcept
{
    return rate > 0.0 ? rate : 48000.0;
}

// Thru's chord recognition and the link between instances come with Thru, and so
// do the keys held in Thru as the window's mask of sounding notes.
void followThruChords() noexcept {}
void publishThruKeys() noexcept {}
} // namespace

void TolvaneChordsProcessor::setFeelParam (void* owner, tolvane::FeelParam which, float plainValue)
{
    auto* self = static_cast<TolvaneChordsProcessor*> (owner);
    if (auto* param = self->feelParams[(int) which])
    {
        param->setValueNotifyingHost (param->convertTo0to1 (plainValue));
        self->feelParamsSet.fetch_or (1u << (unsigned) which);
    }
}

tolvane::FrameContext TolvaneChordsProcessor::frameContext (tolvane::BufferSink& sink, tolvane::MidiWriter& out) noexcept
{
    return { engine, *this, *this, out, sink, { this, &TolvaneChordsProcessor::setFeelParam },
             raw[tolvane::Param::keyswitches] > 0.5f, raw[tolvane::Param::wheelVoicing] > 0.5f };
}

void TolvaneChordsProcessor::readParams()
{
    const double rate = sampleRate.load (std::memory_order_relaxed);

    // Most blocks move nothing: with no parameter moved, the same rate and a settings
    // block no key wrote into since it was made, making it again gives what it holds.
    // The tempo field is the block's own (set after this from the host), not a parameter's.
    paramsLastMade.msPerBeat = engine.params.msPerBeat;
    const bool moved = paramsMoved.moved.load (std::memory_order_relaxed);
    if (paramsMade && ! moved && rate == paramsRate && std::memcmp (&engine.params, &paramsLastMade, sizeof paramsLastMade) == 0)
        return;

    // Cleared before the values are read: a value moved meanwhile is read again next block.
    if (moved)
        paramsMoved.moved.exchange (false, std::memory_order_acquire);
    for (int i = 0; i < tolvane::kNumParams; ++i)
        raw.value[i] = rawValues[i]->load (std::memory_order_relaxed);
    tolvane::readParams (raw, engine.params);
    engine.setVariation ((int) raw[tolvane::Param::variation]);
    const int32_t latency = tolvane::graceLatencySamples (engine.params, rate);
    if (latency != latencyWanted.load (std::memory_order_relaxed))
        latencyWanted.store (latency, std::memory_order_relaxed);
    std::memcpy (&paramsLastMade, &engine.params, sizeof paramsLastMade);
    paramsRate = rate;
    paramsMade = true;
}

void TolvaneChordsProcessor::publishState()
{
    tolvane::publishState (engine, *this, *this);
}

void TolvaneChordsProcessor::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    if (const auto* thru = rawValues[(int) tolvane::Param::bypass]; thru != nullptr && thru->load() > 0.5f)
    {
        processBlockBypassed (audio, midi);
        return;
    }

    if (! audio.hasBeenCleared())
        audio.clear();

    const int n = std::max (audio.getNumSamples(), 0);
    if (n == 0)
    {
        // Nothing moves in an empty block; what came in goes on at offset 0.
        tolvane::passEmptyBlock (midi, engineOutput, *this);
        return;
    }
    const double sr = hostRate (sampleRate.load());

    readParams();
    tolvane::loadSongRecords (engine, *this, *this, raw, madeSongs);

    engine.params.msPerBeat = (float) (60000.0 / std::max (bpm.load(), 30.0));
    engineOutput.clear();
    tolvane::MidiWriter out (&engineOutput);
    tolvane::BufferSink sink;
    sink.out = &out;
    sink.targets = { &logFifo, &recFifo, &recArmed, &latency, &engine };
    sink.blockStart = sampleClock;
    sink.channel = engineChannel;
    auto f = frameContext (sink, out);

    tolvane::copyFormSteps (*this, formVersionSeen, engine);
    tolvane::beginBlock (f, tolvane::readHostPosition (getPlayHead()), n, sr);
    tolvane::walkEvents (f, midi, n);
    tolvane::playAudition (f, sr);
    latency.blockEnd (out, sampleClock, n, latencyWanted.load (std::memory_order_relaxed));
    tolvane::writeOutput (engineOutput, midi, outputCopy, *this, *this, n, false);

    sampleClock += n;
    publishState();
}

void TolvaneChordsProcessor::processBlockBypassed (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    if (! audio.hasBeenCleared())
        audio.clear();

    const int n = std::max (audio.getNumSamples(), 0);
    if (n == 0)
    {
        // Thru holds nothing back: what came in goes on as it came.
        for (const auto m : midi)
            tolvane::markPassed (*this, m.data, m.numBytes);
        return;
    }

    engineOutput.clear();
    tolvane::MidiWriter out (&engineOutput);
    tolvane::thruBlock (engine, *this, latency, out, midi, n);
    tolvane::writeOutput (engineOutput, midi, outputCopy, *this, *this, n, true);
    followThruChords();

    sampleClock += n;
    publishState();
    publishThruKeys();
}
