/*
 * Plays the part of a host: it scans the bundle, creates the one plug-in in it, feeds it blocks
 * and reads its parameters and state. The constructor leaves either a prepared instance or an
 * error text, so a test must check for loading before it calls the rest. MIDI goes through
 * process, one block at a time, and play cuts a longer timeline into such blocks. Both move the
 * shared play head on. Values can be read from the host's parameters or from the plug-in's own
 * state, unpacked from the host's.
 */
#include "tests/host/HostFixture.h"
#include "tests/support/ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zevo::test
{
namespace
{
const ParameterRow* rowFor (const char* identifier)
{
    for (const auto& row : parameterTable())
        if (juce::String (row.id) == identifier)
            return &row;
    return nullptr;
}

// Pitch wheel and channel pressure count too: VST3 carries all three as parameter changes, not as
// events.
bool isController (const juce::MidiMessage& m)
{
    return m.isController() || m.isPitchWheel() || m.isChannelPressure();
}
} // namespace

juce::File bundleFile()
{
    return juce::File (ZEVO_TEST_BUNDLE);
}

juce::OwnedArray<juce::PluginDescription> scanBundle()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundleFile().getFullPathName());
    return found;
}

// Works out the numeric id by which the host knows a parameter, from its text identifier. "ab"
// gives 97 * 31 + 98 = 3105. The sum may wrap round, and the mask then clears the top bit, which
// keeps the id within 31 bits.
juce::uint32 vst3ParamId (const char* identifier)
{
    juce::uint32 hash = 0;
    for (auto* c = identifier; *c != 0; ++c)
        hash = hash * 31u + (juce::uint32) (unsigned char) *c;
    return hash & 0x7fffffffu;
}

bool isMidiCcParameter (const juce::AudioProcessorParameter& p)
{
    return p.getName (64).startsWith ("MIDI CC ");
}

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

void closeEditor (std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    if (editor == nullptr)
        return;
    // Messages still waiting are handled while the editor exists.
    pumpMessages (200);
    editor.reset();
}

juce::Optional<juce::AudioPlayHead::PositionInfo> HostPlayHead::getPosition() const
{
    PositionInfo info;
    info.setBpm (bpm);
    info.setPpqPosition (ppq);
    // In 4/4 a bar is four quarter notes: at 9.5 the last bar started at 8.
    info.setPpqPositionOfLastBarStart (std::floor (ppq / 4.0) * 4.0);
    info.setTimeInSamples (samples);
    info.setIsPlaying (playing);
    info.setTimeSignature (TimeSignature { 4, 4 });
    return info;
}

void HostPlayHead::advance (int numSamples, double sampleRate)
{
    if (! playing)
        return;
    samples += numSamples;
    // Samples to seconds to quarter notes: 24000 samples at 48000 Hz and 120 bpm add 1.0.
    ppq += numSamples / sampleRate * bpm / 60.0;
}

HostFixture::HostFixture (double sr, int block)
    : sampleRate (sr), maxBlock (block)
{
    auto found = scanBundle();
    // None or several would leave it open which plug-in is under test.
    if (found.size() != 1)
    {
        error = "the scan found " + juce::String (found.size()) + " plug-ins in " + bundleFile().getFullPathName();
        return;
    }

    juce::AudioPluginFormatManager formats;
    formats.addFormat (new juce::VST3PluginFormat());
    instance = formats.createPluginInstance (*found[0], sampleRate, maxBlock, error);
    if (instance == nullptr)
        return;

    instance->setPlayHead (&playHead);
    instance->prepareToPlay (sampleRate, maxBlock);
    // At least one channel, and room for the largest block, so that process can shrink the buffer
    // without allocating again.
    audio.setSize (juce::jmax (1, instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels()), maxBlock);
}

HostFixture::~HostFixture()
{
    if (instance == nullptr)
        return;
    // A host closes the window before it lets the plug-in go.
    delete instance->getActiveEditor();
    instance->releaseResources();
    // Reset here, while the play head it points to is still alive.
    instance.reset();
}

// Runs one block and returns what the plug-in sent. The input is copied because processBlock
// writes its output into the same buffer. The play head moves only afterwards, so the plug-in sees
// the time at which the block starts.
juce::MidiBuffer HostFixture::process (const juce::MidiBuffer& in, int numSamples)
{
    if (in.getNumEvents() > maxEventsPerBlock)
        ADD_FAILURE() << in.getNumEvents() << " events in one block: JUCE's host drops all past " << maxEventsPerBlock;

    numSamples = juce::jlimit (0, maxBlock, numSamples);
    juce::MidiBuffer midi (in);
    audio.setSize (audio.getNumChannels(), numSamples, false, false, true);
    audio.clear();
    instance->processBlock (audio, midi);
    playHead.advance (numSamples, sampleRate);
    return midi;
}

// Plays a timeline in blocks and returns the output at timeline offsets. Controllers lose their
// offset inside a block, so a block is cut short to let each one fall on a block's first sample.
// Events at or past totalSamples are not sent.
juce::MidiBuffer HostFixture::play (const juce::MidiBuffer& timeline, int totalSamples, int blockSize)
{
    blockSize = juce::jlimit (1, maxBlock, blockSize);
    const std::vector<juce::MidiMessageMetadata> events (timeline.cbegin(), timeline.cend());
    juce::MidiBuffer out;
    size_t next = 0;
    int pos = 0;

    auto collect = [&out] (const juce::MidiBuffer& sent, int start)
    {
        for (const auto m : sent)
            out.addEvent (m.data, m.numBytes, start + m.samplePosition);
    };

    while (pos < totalSamples)
    {
        // The block ends where the next controller starts its own.
        int length = juce::jmin (blockSize, totalSamples - pos);
        // With blocks of 256 and a controller at 100, the first block is 100 long and the next
        // starts at the controller. One lying exactly at pos makes no cut, so the length stays
        // above zero and the loop moves on.
        for (size_t k = next; k < events.size() && events[k].samplePosition < pos + length; ++k)
            if (events[k].samplePosition > pos && isController (events[k].getMessage()))
            {
                length = events[k].samplePosition - pos;
                break;
            }

        std::vector<juce::MidiMessageMetadata> controllers;
        juce::MidiBuffer others;
        for (; next < events.size() && events[next].samplePosition < pos + length; ++next)
        {
            const auto& e = events[next];
            if (isController (e.getMessage()))
                controllers.push_back (e);
            else
                others.addEvent (e.data, e.numBytes, juce::jmax (0, e.samplePosition - pos));
        }

        // Several controllers at one time: all but the last in blocks of no samples.
        for (size_t c = 0; c + 1 < controllers.size(); ++c)
        {
            // Three controllers at one time become two empty blocks and one real block led by the
            // third; empty blocks take no time.
            juce::MidiBuffer single;
            single.addEvent (controllers[c].data, controllers[c].numBytes, 0);
            collect (process (single, 0), pos);
        }

        juce::MidiBuffer block;
        if (! controllers.empty())
            block.addEvent (controllers.back().data, controllers.back().numBytes, 0);
        // Added after the controller, so a note at offset 0 follows it.
        block.addEvents (others, 0, -1, 0);
        collect (process (block, length), pos);
        pos += length;
    }
    return out;
}

juce::Array<juce::AudioProcessorParameter*> HostFixture::parameters() const
{
    juce::Array<juce::AudioProcessorParameter*> ours;
    for (auto* p : instance->getParameters())
        if (! isMidiCcParameter (*p))
            ours.add (p);
    return ours;
}

juce::AudioProcessorParameter* HostFixture::parameter (const char* identifier) const
{
    // The host's parameter ID is the hashed number written as decimal text.
    const juce::String wanted (vst3ParamId (identifier));
    for (auto* p : instance->getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            if (hosted->getParameterID() == wanted)
                return p;
    return nullptr;
}

float HostFixture::plainValue (const char* identifier) const
{
    const auto* row = rowFor (identifier);
    auto* p = parameter (identifier);
    if (row == nullptr || p == nullptr)
    {
        ADD_FAILURE() << "no parameter " << identifier;
        return std::nanf ("");
    }
    const float plain = row->lo + p->getValue() * (row->hi - row->lo);
    if (row->kind != ParamKind::real)
        return std::round (plain);
    return row->lo + std::round ((plain - row->lo) / row->step) * row->step;
}

void HostFixture::setPlainValue (const char* identifier, float plain)
{
    const auto* row = rowFor (identifier);
    auto* p = parameter (identifier);
    if (row == nullptr || p == nullptr)
    {
        ADD_FAILURE() << "no parameter " << identifier;
        return;
    }
    // In a range of 1 to 5, 2 becomes 0.25; 9 is held at 1.
    p->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, (plain - row->lo) / (row->hi - row->lo)));
}

juce::MemoryBlock HostFixture::saveState()
{
    juce::MemoryBlock block;
    instance->getStateInformation (block);
    return block;
}

void HostFixture::restoreState (const juce::MemoryBlock& block)
{
    instance->setStateInformation (block.getData(), (int) block.getSize());
}

std::unique_ptr<juce::XmlElement> HostFixture::pluginState()
{
    return pluginStateFromHostState (saveState());
}

// Reads the value the plug-in itself would save, which shows whether a change made on the host's
// side has arrived there.
float HostFixture::pluginValue (const char* identifier)
{
    if (auto xml = pluginState())
        for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
            if (param->getStringAttribute ("id") == identifier && param->hasAttribute ("value"))
                return (float) param->getDoubleAttribute ("value");
    ADD_FAILURE() << "the plug-in's state holds no " << identifier;
    return std::nanf ("");
}

// Unpacks the component's part of the host's state into the plug-in's own XML. The result is null
// when the outer XML, the component's entry, the base64 text or the inner XML can't be read.
std::unique_ptr<juce::XmlElement> pluginStateFromHostState (const juce::MemoryBlock& block)
{
    // JUCE's host keeps each VST3 side's state as base64 text under its interface's name.
    auto host = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    if (host == nullptr)
        return {};
    auto* component = host->getChildByName ("IComponent");
    juce::MemoryBlock inner;
    if (component == nullptr || ! inner.fromBase64Encoding (component->getAllSubText()))
        return {};
    return juce::AudioProcessor::getXmlFromBinary (inner.getData(), (int) inner.getSize());
}
} // namespace zevo::test
