/*
 * Drives a processor as a host does: a play head reports tempo and position, and BlockRunner
 * prepares the processor, then feeds it one block at a time and hands back a copy of the MIDI it
 * leaves. The free functions set and read parameters in plain units and build saved states to
 * load.
 */
#include "tests/plugin/ProcessorFixture.h"

namespace zevo::test
{
juce::Optional<juce::AudioPlayHead::PositionInfo> TestPlayHead::getPosition() const
{
    PositionInfo info;
    info.setBpm (bpm);
    info.setPpqPosition (ppq);
    info.setIsPlaying (playing);
    info.setTimeSignature (TimeSignature { 4, 4 });
    return info;
}

BlockRunner::BlockRunner (TolvaneChordsProcessor& p, double sr, int maxBlock)
    : processor (p), audio (2, maxBlock), sampleRate (sr)
{
    // The processor keeps only this pointer, so it must run no block once the runner is destroyed.
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (sr, maxBlock);
    midi.ensureSize (2048);
}

juce::MidiBuffer BlockRunner::run (const juce::MidiBuffer& in, int numSamples)
{
    midi.clear();
    midi.addEvents (in, 0, -1, 0);
    audio.setSize (audio.getNumChannels(), std::max (numSamples, 0), false, false, true);
    for (int c = 0; c < audio.getNumChannels(); ++c)
        juce::FloatVectorOperations::fill (audio.getWritePointer (c), 0.5f, audio.getNumSamples());

    {
        AllocationGuard guard;
        processor.processBlock (audio, midi);
        lastCounts = guard.counts();
    }

    // Moved on after the block, so the callback sees its start: 48000 samples at 48000 Hz and 120
    // bpm add 2 quarter notes.
    if (playHead.playing)
        playHead.ppq += numSamples / sampleRate * playHead.bpm / 60.0;
    return midi;
}

void setPlain (TolvaneChordsProcessor& p, const char* id, float value)
{
    auto* param = p.apvts.getParameter (id);
    ASSERT_NE (param, nullptr) << id;
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

float plainValue (TolvaneChordsProcessor& p, const char* id)
{
    auto* raw = p.apvts.getRawParameterValue (id);
    return raw == nullptr ? -12345.0f : raw->load();
}

juce::MemoryBlock saveState (TolvaneChordsProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

juce::MemoryBlock stateWithXml (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    auto xml = juce::parseXML (xmlText);
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block;
}

juce::MemoryBlock stateWithText (const std::string& text)
{
    juce::MemoryOutputStream out;
    out.writeString ("VC2!");
    // writeString also wrote a zero; from position 4 the length overwrites it. The length counts
    // the closing zero: "abc" gives 4, in a block of 12 bytes.
    out.setPosition (4);
    out.writeInt ((int) text.size() + 1);
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace zevo::test
