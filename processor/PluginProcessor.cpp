#include "processor/PluginProcessor.h"
#include "processor/ParameterTable.h"
#include "platform/CheckedWrite.h"
#include "platform/UserFolders.h"
#include "shell/Settings.h"
#include "shell/ZevoShell.h"
#include "songlab/LabFile.h"
#include "engine/thru/ThruChords.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace
{
// Once a process: what a save killed part-way (a host that crashed) left beside our
// files. Only files of our naming whose writer is gone are removed.
void removeStaleTemporaryFiles()
{
    static std::once_flag once;
    std::call_once (once, [] {
        const auto data = tolvane::dataFolder();
        for (const auto& folder : { data, TolvaneChordsProcessor::takeFolder(), TolvaneChordsProcessor::songFolder(),
                                    tolvane::settingsFile().getParentDirectory(),
                                    // A linked file is saved beside the file the link leads to.
                                    tolvane::linkTarget (tolvane::labFileIn (data)).getParentDirectory(),
                                    tolvane::linkTarget (tolvane::settingsFile()).getParentDirectory() })
            tolvane::removeStaleTemporaryFiles (folder);
    });
}
} // namespace

TolvaneChordsProcessor::TolvaneChordsProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      apvts (*this, nullptr, "TolvaneChords", createLayout())
{
    for (int i = 0; i < tolvane::kNumMadeSlots; ++i)
        madeView.slot[i] = &madeParts[i].prog;
    madeHandOver.pointAtFronts (madeSlots);
    removeStaleTemporaryFiles();
    readLabSongs();
    drawVariation();
    cacheParameterHandles();
    linkChordKeys();
    // Last, so that no tick can meet a half-built processor.
    startTimer (tickMs);
}

// Where the chord keys publish: the processor's words, the take queue and the harp
// key's pedal, and the board between instances.
void TolvaneChordsProcessor::linkChordKeys()
{
    auto& links = engine.keys.links;
    links.words = static_cast<tolvane::PublishedState*> (this);
    links.recFifo = &recFifo;
    links.recArmed = &recArmed;
    links.harpPedal = &harpPedal;
    links.hostPlaying = &hostPlaying;
    links.boardOwner = this;
    links.writeBoard = &TolvaneChordsProcessor::writeBoard;
    // A made slot's labels live in copies a later restore or Song Lab song rewrites:
    // they reach the window by value.
    engine.keys.labels.changeable (madeHandOver.slots, sizeof madeHandOver.slots);
}

void TolvaneChordsProcessor::writeBoard (void* owner, const tolvane::BoardChord& chord)
{
    auto* self = static_cast<TolvaneChordsProcessor*> (owner);
    if (self->boardMsBlock != self->sampleClock)
    {
        self->boardMs = self->msClock();
        self->boardMsBlock = self->sampleClock;
    }
    tolvane::writeBoardChord (tolvane::melodyLink::board, self, chord.root, chord.quality, chord.key, chord.minor,
                              chord.part, self->boardMs);
}

TolvaneChordsProcessor::~TolvaneChordsProcessor()
{
    // First, so that no tick runs while members go away; then every take asked to
    // be stored is written.
    stopTimer();
    takeStores.reset();
    labReader.reset();
    for (int i = 0; i < tolvane::kNumParams; ++i)
        apvts.removeParameterListener (tolvane::kParamTable[i].id, &paramsMoved);
}

const juce::String TolvaneChordsProcessor::getName() const { return "Orvanto Rava - ZEVO"; }

void TolvaneChordsProcessor::prepareToPlay (double newSampleRate, int maximumBlockSize)
{
    engine.sampleRate = newSampleRate;
    sampleRate.exchange (newSampleRate);
    preparedSamples.store (std::max (maximumBlockSize, 0));
    // Room for a host that calls with more samples than it prepared (twice as
    // many, and at least 8192): see silence().
    silentAudio.setSize (std::max (getTotalNumOutputChannels(), 1), std::max (2 * maximumBlockSize, 8192));
    silentAudio.clear();

    // ensureSize leaves a buffer that already has the room untouched.
    engineOutput.ensureSize (midiBufferBytes);
    outputCopy.ensureSize (midiBufferBytes);
    // The storage the output is written into from now on: the first block hands it
    // to the host's buffer (which may be a new one since the last prepare).
    outputStorage = outputCopy.data.begin();
}

void TolvaneChordsProcessor::releaseResources() {}

double TolvaneChordsProcessor::getTailLengthSeconds() const { return 0.0; }
bool TolvaneChordsProcessor::acceptsMidi() const { return true; }
bool TolvaneChordsProcessor::producesMidi() const { return true; }
bool TolvaneChordsProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorParameter* TolvaneChordsProcessor::getBypassParameter() const
{
    // The host's wrapper asks every block, inside its callback lock: no lookup by name.
    return bypassParam;
}

juce::AudioProcessorEditor* TolvaneChordsProcessor::createEditor()
{
    auto* shell = new ZevoShell (*this);
    shell->build (0);
    return shell;
}

bool TolvaneChordsProcessor::hasEditor() const { return true; }
int TolvaneChordsProcessor::getNumPrograms() { return 1; }
int TolvaneChordsProcessor::getCurrentProgram() { return 0; }
void TolvaneChordsProcessor::setCurrentProgram (int) {}
// The one program carries the plug-in's name: JUCE's VST3 wrapper lists it as a
// program list, and VST3 validators refuse a program without a name.
const juce::String TolvaneChordsProcessor::getProgramName (int) { return getName(); }
void TolvaneChordsProcessor::changeProgramName (int, const juce::String&) {}

bool TolvaneChordsProcessor::isBusesLayoutSupported (const BusesLayout&) const { return true; }

void TolvaneChordsProcessor::setPlainParameter (int value)
{
    setPlainParameter (tolvane::pid::chorusSong, (float) value);
}

void TolvaneChordsProcessor::setPlainParameter (const char* id, float plainValue)
{
    if (auto* param = apvts.getParameter (id))
        param->setValueNotifyingHost (param->convertTo0to1 (plainValue));
}

void TolvaneChordsProcessor::setUserFlag (const juce::String& key, bool value)
{
    auto& settings = zevoSettings();
    settings.setValue (key, value);
    settings.saveIfNeeded();
}

void TolvaneChordsProcessor::timerCallback()
{
    drainRec();
    takeLabRead();
    followSound();
    followSong();
    announceFeelParams();
    applyLatency();
}

void TolvaneChordsProcessor::announceFeelParams()
{
    // From the audio thread a parameter change reaches the host only as the block's
    // output change, which some hosts (JUCE's own among them) hand to the edit
    // controller without updating their own view. Told again from here, every host
    // sees the value the keyboard set.
    // The echo this brings back is known by its value (keepKeyboardValues).
    const uint32_t set = feelParamsSet.exchange (0);
    for (int i = 0; i < 6; ++i)
        if ((set & (1u << i)) != 0 && feelParams[i] != nullptr)
        {
            const float value = feelParams[i]->getValue();
            toldHost (i, feelParams[i]->convertFrom0to1 (value), toldClock.load (std::memory_order_relaxed));
            feelParams[i]->setValueNotifyingHost (value);
        }
}

void TolvaneChordsProcessor::applyLatency()
{
    // The host hears of a latency only when it changes.
    const int32_t wanted = latencyWanted.load (std::memory_order_relaxed);
    if (wanted == latencySet)
        return;
    latencySet = wanted;
    setLatencySamples (wanted);
}

void TolvaneChordsProcessor::drawVariation()
{
    const int drawn = 1 + juce::Random::getSystemRandom().nextInt (999);
    setPlainParameter (tolvane::pid::variation, (float) drawn);
}

void TolvaneChordsProcessor::cacheParameterHandles()
{
    auto raw = [this] (const char* id) { return apvts.getRawParameterValue (id); };
    namespace p = tolvane::pid;

    keyParam = raw (p::key);
    modeParam = raw (p::mode);
    styleParam = raw (p::style);
    soloColourParam = raw (p::soloColour);
    cadenceLenParam = raw (p::cadenceLen);
    cadenceEndingParam = raw (p::cadenceEnding);
    graceOnParam = raw (p::graceOn);
    graceAmountParam = raw (p::graceAmount);
    wheelVoicingParam = raw (p::wheelVoicing);
    progressionParam = raw (p::progression);
    registerParam = raw (p::registerChoice);
    openParam = raw (p::open);
    autoFingersParam = raw (p::autoFingers);
    holdCommonParam = raw (p::holdCommon);
    bassModeParam = raw (p::bassMode);
    velTopParam = raw (p::velTop);
    velInnerParam = raw (p::velInner);
    velBassParam = raw (p::velBass);
    timingParam = raw (p::timing);
    rollMsParam = raw (p::rollMs);
    velTimingParam = raw (p::velTiming);
    keyswitchesParam = raw (p::keyswitches);

    // The block reads every parameter at its row's place in the parameter table,
    // which is the order of the settings block.
    static std::atomic<float> missing { 0.0f };
    for (int i = 0; i < tolvane::kNumParams; ++i)
    {
        if ((rawValues[i] = raw (tolvane::kParamTable[i].id)) == nullptr)
            rawValues[i] = &missing;
        apvts.addParameterListener (tolvane::kParamTable[i].id, &paramsMoved);
    }
    // The block's copy starts from the defaults: a value that is not finite keeps it.
    for (int i = 0; i < tolvane::kNumParams; ++i)
        this->raw.value[i] = rawValues[i]->load();

    const char* const feelIds[6] = { p::timing, p::bassRing, p::autoFingers, p::bassMode, p::registerChoice, p::open };
    for (int i = 0; i < 6; ++i)
    {
        feelParams[i] = apvts.getParameter (feelIds[i]);
        for (int row = 0; row < tolvane::kNumParams; ++row)
            if (std::strcmp (tolvane::kParamTable[row].id, feelIds[i]) == 0)
                feelRows[i] = (tolvane::Param) row;
    }
    bypassParam = apvts.getParameter (p::bypass);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TolvaneChordsProcessor();
}
