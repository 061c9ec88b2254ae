#include "processor/PluginProcessor.h"

#include "engine/frame/Audition.h"
#include "engine/frame/EventWalk.h"
#include "engine/frame/HostClock.h"
#include "engine/frame/OutputStep.h"
#include "engine/frame/Publish.h"
#include "engine/frame/SongRecords.h"
#include "engine/frame/ThruBlock.h"
#include "engine/thru/ThruChords.h"
#include "engine/form/FormCopy.h"

#include <algorithm>
#include <cmath>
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

} // namespace

// Recognition over the keys held in Thru, then the link between instances, over
// the chord log's copy this block took.
void TolvaneChordsProcessor::followThruChords() noexcept
{
    tolvane::followThru (engine, *this, shownChords.heldCopy(), tolvane::melodyLink::board, this,
                         { engine.curKey, engine.curMinor }, msClock());
}

// In Thru the window's mask of sounding notes shows the keys held.
void TolvaneChordsProcessor::publishThruKeys() noexcept
{
    for (int word = 0; word < 2; ++word)
    {
        uint64_t bits = 0;
        for (int i = 0; i < 64; ++i)
            bits |= engine.thruHeld[word * 64 + i] > 0 ? uint64_t { 1 } << i : 0;
        soundingMask[word].store (bits, std::memory_order_relaxed);
    }
}

void TolvaneChordsProcessor::setFeelParam (void* owner, tolvane::FeelParam which, float plainValue)
{
    auto* self = static_cast<TolvaneChordsProcessor*> (owner);
    if (auto* param = self->feelParams[(int) which])
    {
        self->feelKeyboard[(int) which] = self->feelSeen[(int) which] = plainValue;
        self->toldHost ((int) which, plainValue, self->sampleClock);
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
    // A host can set a parameter to NaN: such a value keeps the block's last one,
    // so that song numbers and variations are never cast from it either.
    for (int i = 0; i < tolvane::kNumParams; ++i)
        if (const float v = rawValues[i]->load (std::memory_order_relaxed); std::isfinite (v))
            raw.value[i] = v;
    keepKeyboardValues();
    tolvane::readParams (raw, engine.params);
    engine.setVariation ((int) raw[tolvane::Param::variation]);
    const int32_t latency = tolvane::graceLatencySamples (engine.params, rate);
    if (latency != latencyWanted.load (std::memory_order_relaxed))
        latencyWanted.store (latency, std::memory_order_relaxed);
    std::memcpy (&paramsLastMade, &engine.params, sizeof paramsLastMade);
    paramsRate = rate;
    paramsMade = true;
}

void TolvaneChordsProcessor::toldHost (int which, float plainValue, int64_t at) noexcept
{
    const long value = std::clamp (std::lround (plainValue), 0L, 7L);
    feelToldAt[which][value].store (at + 1, std::memory_order_relaxed); // 0: never told
}

// What a keyswitch set stays until the next keyswitch or a move of the host's own.
// A value that arrives for a feel parameter while the keyboard holds another, and
// that the plug-in told the host itself a moment of the music before (two blocks, and
// 50 ms more while the transport stands), is the host sending it back: the keyboard's value is kept and told to the
// host again. Any other value is the host's. (A host's own move to such a value in
// that moment is taken for an echo.)
void TolvaneChordsProcessor::keepKeyboardValues() noexcept
{
    // A host's echo comes with its next block or two, or while the transport stands
    // also from its message thread soon after (as JUCE's does).
    const double rate = hostRate (sampleRate.load (std::memory_order_relaxed));
    const auto window = 2 * (int64_t) std::max (preparedSamples.load (std::memory_order_relaxed), 0)
                      + (hostPlaying ? 0 : (int64_t) (kEchoSeconds * rate));
    for (int i = 0; i < 6; ++i)
    {
        float& value = raw[feelRows[i]];
        if (value == feelSeen[i])
            continue;
        feelSeen[i] = value;
        if (feelKeyboard[i] < 0.0f || std::lround (value) == std::lround (feelKeyboard[i]))
            continue;
        const int64_t told = feelToldAt[i][std::clamp (std::lround (value), 0L, 7L)].load (std::memory_order_relaxed);
        if (told != 0 && sampleClock - (told - 1) < window)
        {
            value = feelKeyboard[i];
            setFeelParam (this, (tolvane::FeelParam) i, value);
        }
        else
        {
            feelKeyboard[i] = -1.0f;
        }
    }
}

void TolvaneChordsProcessor::publishState()
{
    tolvane::publishState (engine, *this, *this);
}

// A host may call with more samples than it prepared, against the VST3 rules.
// JUCE's wrapper then hands us channels of its scratch buffer, sized at the
// prepared length, labelled with the host's longer one: clearing the whole label
// wrote past the scratch, and after the call the wrapper copies that length from
// the scratch to the host. So a longer buffer that refers to storage not its own
// (its channel list lies inside the buffer object, as JUCE keeps it for fewer
// than 32 channels) is pointed at our own silence, which is long enough for
// twice the prepared size; beyond that only the prepared length is cleared. A
// buffer that owns its storage is as long as it says and is cleared whole. The
// block's MIDI always runs over all its samples.
void TolvaneChordsProcessor::silence (juce::AudioBuffer<float>& audio) noexcept
{
    const int n = audio.getNumSamples();
    const int prepared = preparedSamples.load();
    if (n <= prepared)
    {
        if (! audio.hasBeenCleared())
            audio.clear();
        return;
    }

    const int channels = audio.getNumChannels();
    const auto list = reinterpret_cast<uintptr_t> (audio.getArrayOfReadPointers());
    const auto self = reinterpret_cast<uintptr_t> (&audio);
    const bool refers = list >= self && list < self + sizeof (audio);
    if (! refers)
        audio.clear();
    else if (n <= silentAudio.getNumSamples() && channels <= silentAudio.getNumChannels())
        audio.setDataToReferTo (silentAudio.getArrayOfWritePointers(), channels, n);
    else if (prepared > 0)
        audio.clear (0, prepared);
}

void TolvaneChordsProcessor::processBlock (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    if (const auto* thru = rawValues[(int) tolvane::Param::bypass]; thru != nullptr && thru->load() > 0.5f)
    {
        processBlockBypassed (audio, midi);
        return;
    }

    silence (audio);

    const int n = std::max (audio.getNumSamples(), 0);
    if (n == 0)
    {
        // Nothing moves in an empty block; what came in goes on at offset 0.
        tolvane::passEmptyBlock (midi, engineOutput, *this);
        return;
    }
    const double sr = hostRate (sampleRate.load());

    readParams();
    madeHandOver.take (madeSlots, *this);
    tolvane::loadSongRecords (engine, *this, *this, raw, madeSlots);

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
    toldClock.store (sampleClock, std::memory_order_relaxed);
    publishState();
}

void TolvaneChordsProcessor::processBlockBypassed (juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi)
{
    silence (audio);

    // A block of 0 samples runs the same steps: what Thru's start sends and what came
    // in go out at offset 0, so nothing the engine still owes the output follows a
    // note the player passes now.
    const int n = std::max (audio.getNumSamples(), 0);

    // The newest published chord log, held for the whole block.
    shownChords.readCopy();
    engineOutput.clear();
    tolvane::MidiWriter out (&engineOutput);
    tolvane::endAuditionInThru (*this, *this, out, &logFifo);
    tolvane::thruBlock (engine, *this, latency, out, midi, n, msClock(), &logFifo);
    tolvane::writeOutput (engineOutput, midi, outputCopy, *this, *this, n, true);
    followThruChords();

    sampleClock += n;
    toldClock.store (sampleClock, std::memory_order_relaxed);
    publishState();
    publishThruKeys();
}
