#include "processor/PluginProcessor.h"
#include "processor/ParameterIds.h"
#include "platform/XmlGuard.h"
#include "platform/WritableXml.h"

#include "engine/library/SongLibrary.h"
#include "engine/library/StyleGroups.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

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

const juce::Identifier paramType ("PARAM"), idKey ("id"), valueKey ("value");

juce::RangedAudioParameter* parameterOf (juce::AudioProcessorValueTreeState& apvts, const juce::ValueTree& child)
{
    if (! child.hasType (paramType) || ! child.hasProperty (idKey))
        return nullptr;
    return apvts.getParameter (child.getProperty (idKey).toString());
}

// A saved value as a plain number: the whole text one decimal number (white space
// around it allowed) and finite. "abc", "1/2", "nan" and a number too large for a
// double are none.
bool plainNumber (const juce::var& value, double& out)
{
    if (value.isDouble() || value.isInt() || value.isInt64())
    {
        out = (double) value;
        return std::isfinite (out);
    }
    const auto text = value.toString().trim().toStdString();
    if (text.empty())
        return false;
    const char* first = text.data();
    if (*first == '+')
        ++first;
    double v = 0.0;
    const auto r = std::from_chars (first, text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || ! std::isfinite (v))
        return false;
    out = v;
    return true;
}

// The value a parameter takes from its saved entry: the default when the entry has
// no value, the saved number clamped and snapped into the parameter's range, or
// the value in force when the entry holds no usable number.
juce::var valueInForce (const juce::RangedAudioParameter& param, const juce::ValueTree& saved, const juce::var& current)
{
    if (! saved.hasProperty (valueKey))
        return (double) param.convertFrom0to1 (param.getDefaultValue());
    double v = 0.0;
    if (! plainNumber (saved.getProperty (valueKey), v))
        return current;
    const float clamped = (float) std::clamp (v, (double) -std::numeric_limits<float>::max(), (double) std::numeric_limits<float>::max());
    return (double) param.convertFrom0to1 (param.convertTo0to1 (clamped));
}

// The tree a restore puts in place: the saved properties in their order, and one
// PARAM per parameter holding the value in force after the restore, so that what
// is saved next is always a number the parameter holds. Nothing of the tree before
// stays but the values of parameters the block does not name.
juce::ValueTree restoredTree (juce::AudioProcessorValueTreeState& apvts, const juce::ValueTree& restored)
{
    const auto current = apvts.copyState();
    // Our type, so that a root saved in another letter case saves back as ours.
    juce::ValueTree tree (current.getType());
    for (int i = 0; i < restored.getNumProperties(); ++i)
        tree.setProperty (restored.getPropertyName (i), restored.getProperty (restored.getPropertyName (i)), nullptr);
    for (const auto& child : current)
        if (parameterOf (apvts, child) != nullptr && ! tree.getChildWithProperty (idKey, child.getProperty (idKey)).isValid())
            tree.appendChild (child.createCopy(), nullptr);
    for (const auto& child : restored)
        if (auto* param = parameterOf (apvts, child))
            if (auto mine = tree.getChildWithProperty (idKey, child.getProperty (idKey)); mine.isValid())
                mine.setProperty (valueKey, valueInForce (*param, child, mine.getProperty (valueKey)), nullptr);
    return tree;
}

// Every child of the block but the PARAMs of our parameters, as it came (a PARAM
// of a parameter this version lacks among them): a newer version's data survives
// a save here. Kept as XML, as a tree would lose their text.
std::vector<juce::XmlElement> keptChildren (juce::AudioProcessorValueTreeState& apvts, const juce::XmlElement& xml)
{
    std::vector<juce::XmlElement> kept;
    for (auto* child = xml.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        if (child->isTextElement() || ! juce::XmlElement::isValidXmlName (child->getTagName()))
            continue;
        if (child->hasTagName (paramType.toString()) && child->hasAttribute (idKey.toString())
            && apvts.getParameter (child->getStringAttribute (idKey.toString())) != nullptr)
            continue;
        kept.push_back (tolvane::writableXmlCopy (*child));
    }
    return kept;
}

// After a restore every parameter reads exactly the value restored. JUCE's
// parameters can hold a value the host set between two legal ones (a boolean at
// 0.75, a whole-number parameter between two steps): the tree then sees the same
// plain value, sets nothing, and the host would read its own raw value back.
void settleParameters (juce::AudioProcessorValueTreeState& apvts)
{
    for (const auto& child : apvts.state)
        if (auto* param = parameterOf (apvts, child))
        {
            const float wanted = param->convertTo0to1 ((float) (double) child.getProperty (valueKey));
            if (param->getValue() != wanted)
                param->setValueNotifyingHost (wanted);
        }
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
    auto xml = state.createXml();
    if (xml == nullptr)
        return;
    {
        // Our PARAMs, then the kept children in the block's order. Taken off the
        // front and put back in front from the last: JUCE appends by walking its
        // list, which would make a block of many kept children take time by the
        // square of their number.
        std::vector<juce::XmlElement*> children;
        while (auto* first = xml->getFirstChildElement())
        {
            xml->removeChildElement (first, false);
            children.push_back (first);
        }
        const juce::ScopedLock held (stateLock);
        for (const auto& k : keptStateChildren)
            children.push_back (new juce::XmlElement (k));
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            xml->prependChildElement (*it);
    }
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

    auto kept = keptChildren (apvts, *xml);

    const juce::ScopedLock held (stateLock);
    keptStateChildren = std::move (kept);
    apvts.replaceState (restoredTree (apvts, restored));
    settleParameters (apvts);
    const auto tree = apvts.state;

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
