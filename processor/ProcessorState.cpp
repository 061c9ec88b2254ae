#include "processor/PluginProcessor.h"
#include "processor/ParameterIds.h"
#include "platform/XmlGuard.h"

#include "engine/library/SongLibrary.h"
#include "engine/library/StyleGroups.h"

#include <algorithm>
#include <cmath>

// The saved state: the parameter tree as XML in JUCE's binary XML block, with the
// message side's own state (form, made songs, counter, song name, clean snapshot,
// view flags) as the tree's properties. Both calls may come on a host thread; the
// message side's state is touched under stateLock, the tree also through its own
// lock (copyState, replaceState), the followers' memory through atomics.

namespace
{
const juce::Identifier songSavedKey ("songSaved"), madeCountKey ("madeCount");
const juce::Identifier madeKeys[tolvane::kNumMadeSlots] = { "made1", "made2", "made3", "made4" };
constexpr int64_t kMaxMadeCount = 1000000; // the panel numbers one above, a chorus adds 1000

bool xmlCharacter (juce::juce_wchar c) noexcept
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// A text from the block without characters XML cannot carry (control characters,
// what a cut UTF-8 sequence decodes to): saved again, it is well-formed XML.
juce::var cleanText (const juce::var& value)
{
    if (! value.isString())
        return value;
    const auto text = value.toString();
    bool clean = true;
    for (auto p = text.getCharPointer(); clean && ! p.isEmpty();)
        clean = xmlCharacter (p.getAndAdvance());
    if (clean)
        return value;
    juce::String out;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (const auto c = p.getAndAdvance(); xmlCharacter (c))
            out += c;
    return out;
}

void cleanTexts (juce::ValueTree tree)
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        tree.setProperty (name, cleanText (tree.getProperty (name)), nullptr);
    }
    for (auto child : tree)
        cleanTexts (child);
}

// "madeCount" as the block holds it: a whole number, 0 when it is none or not
// finite, at most kMaxMadeCount.
int32_t madeCountIn (const juce::var& value)
{
    const double d = value.toString().trim().getDoubleValue();
    if (! std::isfinite (d) || d <= 0.0)
        return 0;
    return (int32_t) std::min<double> (std::floor (d), (double) kMaxMadeCount);
}

bool isOurState (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return false;
    // JUCE's binary XML: a magic number, the text's length, the text. Text the
    // parser cannot take (nested deep enough to overflow its stack, or that makes
    // it loop), or that is not well-formed UTF-8 (the parser reads past a cut sequence), is
    // refused unread; only the bytes the parser would read are scanned.
    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != 0x21324356)
        return false;
    const auto textLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);
    if (textLength <= 0)
        return false;
    const auto scanned = (size_t) std::min (sizeInBytes - 8, textLength);
    return tolvane::utf8WellFormed (bytes + 8, scanned) && tolvane::xmlSafeToParse (bytes + 8, scanned);
}
} // namespace

void TolvaneChordsProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // The copy is saved, never the live tree: this may be a host thread while the
    // window reads the tree on the message thread.
    juce::ValueTree state;
    {
        const juce::ScopedLock held (stateLock);
        state = apvts.copyState();
        state.setProperty (songSavedKey, cleanSnapshot, nullptr);
        writeMadeState (state);
    }
    if (auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void TolvaneChordsProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    songSeen.store (-1);
    if (! isOurState (data, sizeInBytes))
        return;
    const auto xml = getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (apvts.state.getType().toString()))
        return;

    auto restored = juce::ValueTree::fromXml (*xml);
    cleanTexts (restored);
    static const juce::Identifier paramType ("PARAM"), idKey ("id"), valueKey ("value");

    const juce::ScopedLock held (stateLock);
    // Start from the values we hold now so that a PARAM missing from the block
    // keeps its value (the tree would reset it to its default), and give the tree
    // our type so that a root saved in another letter case saves back as ours.
    // The state's properties and other children come from the block alone, in its
    // order: kept from before, the song name, form and made songs would outlive an
    // untitled project, and children would pile up restore after restore.
    auto tree = apvts.copyState();
    tree.removeAllProperties (nullptr);
    for (int i = tree.getNumChildren(); --i >= 0;)
        if (! tree.getChild (i).hasType (paramType))
            tree.removeChild (i, nullptr);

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

    // Each made slot from its text alone; one that does not parse is emptied.
    for (int i = 0; i < tolvane::kNumMadeSlots; ++i)
    {
        tolvane::GenProg part;
        if (tolvane::GenProg::fromText (tree.getProperty (madeKeys[i]).toString().toStdString(), part))
        {
            setMadeSlot (i, part);
            progGen.remember (part);
        }
        else
        {
            setMadeSlot (i, tolvane::GenProg {});
        }
    }
    madeCount = std::max (madeCount, madeCountIn (tree.getProperty (madeCountKey)));

    // The slots are handed over first, then the request to load the song records.
    madeHandOver.requestReload();
    songsVersion.fetch_add (1);
    setForm (getForm());
    cleanSnapshot = tree.getProperty (songSavedKey).toString();

    // A restored project plays what it saved: neither follower acts on it at the
    // next tick (set again here, as a tick may have come since the first store).
    songSeen.store (-1);
    styleSeen.store (-1);
}

void TolvaneChordsProcessor::setMadeSlot (int index, const tolvane::GenProg& part)
{
    if (index < 0 || index >= tolvane::kNumMadeSlots)
        return;
    const juce::ScopedLock held (stateLock);
    madeParts[index] = part;
    madeHandOver.put (index, madeParts[index]);
}

void TolvaneChordsProcessor::writeMadeState (juce::ValueTree& target)
{
    const juce::ScopedLock held (stateLock);
    for (int i = 0; i < tolvane::kNumMadeSlots; ++i)
        target.setProperty (madeKeys[i], juce::String (madeParts[i].toText()), nullptr);
    target.setProperty (madeCountKey, madeCount, nullptr);
}

namespace
{
int plainOf (const std::atomic<float>* value) noexcept
{
    const float v = value != nullptr ? value->load() : 0.0f;
    return std::isfinite (v) ? (int) v : 0;
}
} // namespace

void TolvaneChordsProcessor::followSound()
{
    // Decided under the lock (a restore may be resetting styleSeen); the parameter
    // is set after it.
    int moveTo = -1;
    {
        const juce::ScopedLock held (stateLock);
        const int s = std::clamp (plainOf (styleParam), 0, 9);
        const int old = styleSeen.load();
        if (old < 0)
        {
            styleSeen.store (s);
            return;
        }
        if (s == old)
            return;
        styleSeen.store (s);

        const int n = plainOf (progressionParam);
        if (n < 1 || n > tolvane::kNumSongs)
            return;
        const int g = tolvane::groupForSound (old);
        if (n == tolvane::kDefaultProgression[g] || tolvane::kProgressions[n - 1].group == g)
            moveTo = tolvane::kDefaultProgression[tolvane::groupForSound (s)];
    }
    if (moveTo > 0)
        setPlainParameter (tolvane::pid::progression, (float) moveTo);
}

void TolvaneChordsProcessor::followSong()
{
    int key = -1, mode = -1;
    {
        const juce::ScopedLock held (stateLock);
        const int n = plainOf (progressionParam);
        const int p = songSeen.exchange (n);
        if (p < 0 || n == p || n < 1 || n > tolvane::kLastSongNumber)
            return;
        const auto* r = songRecord (n);
        if (r == nullptr)
            return;
        const bool minorNow = (modeParam != nullptr ? modeParam->load() : 0.0f) > 0.5f;
        if (r->minor == minorNow)
            return;
        const int k = ((plainOf (keyParam) % 12) + 12) % 12;
        key = r->minor ? (k + 9) % 12 : (k + 3) % 12;
        mode = r->minor ? 1 : 0;
    }
    // "key" first, then "mode": the engine and window see both from the next block.
    setPlainParameter (tolvane::pid::key, (float) key);
    setPlainParameter (tolvane::pid::mode, (float) mode);
}
