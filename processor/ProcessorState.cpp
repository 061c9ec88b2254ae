#include "processor/PluginProcessor.h"
#include "platform/XmlGuard.h"

#include <algorithm>
#include <cmath>

// The saved state: the parameter tree as XML in JUCE's binary XML block. Both
// calls may come on a host thread; they touch the tree only through its own
// lock (copyState, replaceState) and the followers' memory through atomics.

void TolvaneChordsProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = apvts.copyState();
    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void TolvaneChordsProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    songSeen.store (-1);

    if (data == nullptr || sizeInBytes <= 8)
        return;
    // JUCE's binary XML: a magic number, the text's length, the text. Text the
    // parser cannot take (nested deep enough to overflow its stack, or that makes
    // it loop) is refused unread; only the bytes the parser would read are scanned.
    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != 0x21324356)
        return;
    const auto textLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (textLength <= 0 || ! tolvane::xmlSafeToParse (bytes + 8, (size_t) std::min (sizeInBytes - 8, textLength)))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (apvts.state.getType().toString()))
        return;

    // Start from the values we hold now so that a PARAM missing from the block
    // keeps its value (the tree would reset it to its default), and give the tree
    // our type so that a root saved in another letter case saves back as ours.
    const auto restored = juce::ValueTree::fromXml (*xml);
    auto tree = apvts.copyState();
    static const juce::Identifier paramType ("PARAM"), idKey ("id"), valueKey ("value");

    for (int i = 0; i < restored.getNumProperties(); ++i)
        tree.setProperty (restored.getPropertyName (i), restored.getProperty (restored.getPropertyName (i)), nullptr);

    for (const auto& child : restored)
    {
        if (! child.hasType (paramType))
        {
            tree.appendChild (child.createCopy(), nullptr);
            continue;
        }
        // JUCE reads "nan" and "inf" as numbers and a parameter would keep a NaN:
        // a value that is not finite leaves the parameter as it is.
        auto mine = tree.getChildWithProperty (idKey, child.getProperty (idKey));
        if (mine.isValid() && child.hasProperty (valueKey) && std::isfinite ((double) child.getProperty (valueKey)))
            mine.setProperty (valueKey, child.getProperty (valueKey), nullptr);
    }
    apvts.replaceState (tree);
}
