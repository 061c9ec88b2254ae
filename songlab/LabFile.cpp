/*
 * Converts between the Song Lab file and lists of songs. A read goes from file to bytes to guarded
 * XML to document, each step handing on to the next or ending with a state that says why it
 * stopped. Elements and attributes it does not understand are collected beside the songs, and
 * labDocument puts them back when the file is written. The optional cancel flag is looked at
 * between the steps and before each child element.
 */
#include "songlab/LabFile.h"

#include "platform/CheckedRead.h"
#include "platform/XmlGuard.h"
#include "songlab/LabNames.h"
#include "platform/WritableXml.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <set>

namespace tolvane
{
namespace
{
const char* const kRootTag = "ZEVOSongLab";
const char* const kSongTag = "SONG";

bool isSpace (juce::juce_wchar c) noexcept { return c == ' ' || (c >= 9 && c <= 13); }

// The leading whole number of a text (white space, a sign, digits), saturated to
// int32; 0 when it has none.
int32_t leadingWhole (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (isSpace (*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = p.getAndAdvance() == '-';
    int64_t v = 0;
    // One more on the negative side, so that the lowest int32 can be reached; clamping at each
    // digit keeps v from overflowing however long the number is.
    const int64_t limit = negative ? -(int64_t) INT32_MIN : INT32_MAX;
    while (*p >= '0' && *p <= '9')
        v = std::min<int64_t> (v * 10 + (p.getAndAdvance() - '0'), limit);
    return (int32_t) (negative ? -v : v);
}

// Only the first character after white space decides: "true", "Yes" and "1" are yes, while "on"
// and "01" are no.
bool yes (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (isSpace (*p))
        ++p;
    const auto c = *p;
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

// These are the attributes labDocument writes from the song's own fields, and the two lists must
// agree: a name missing here would be stored as an extra as well. The match is case-sensitive, so
// "Name" counts as an extra.
bool isSongAttribute (const juce::String& attribute)
{
    for (const char* known : { "name", "number", "pre", "bridge", "parallel", "verse", "chorus" })
        if (attribute == known)
            return true;
    return false;
}

// Fills a fresh song: extras are appended, not replaced. On false the song may be half filled, for
// instance with a verse but no chorus, and must be dropped; the caller then keeps the element
// itself.
bool readSong (const juce::XmlElement& e, LabSong& song)
{
    if (! GenProg::fromText (e.getStringAttribute ("verse").toStdString(), song.verse)
        || ! GenProg::fromText (e.getStringAttribute ("chorus").toStdString(), song.chorus))
        return false;
    const auto name = cleanReadName (e.getStringAttribute ("name"));
    if (name.isEmpty())
        return false;
    song.name = name.toStdString();
    // Out-of-range values are pulled in rather than refused, so "7" becomes 3 and the song still
    // loads.
    song.pre = std::clamp<int32_t> (leadingWhole (e.getStringAttribute ("pre")), 0, 3);
    song.bridge = std::clamp<int32_t> (leadingWhole (e.getStringAttribute ("bridge")), 0, 3);
    song.parallel = yes (e.getStringAttribute ("parallel"));
    song.number = leadingWhole (e.getStringAttribute ("number"));
    // Every other attribute, as a newer version wrote it, goes back with the song
    // (a repeated one once, as the reader takes the first).
    const int count = e.getNumAttributes();
    for (int i = 0; i < count; ++i)
    {
        const auto& attribute = e.getAttributeName (i);
        // A name that is not valid XML could not be written back, so it is left out here.
        if (isSongAttribute (attribute) || ! juce::XmlElement::isValidXmlName (attribute))
            continue;
        const auto name = attribute.toStdString();
        if (std::any_of (song.extra.begin(), song.extra.end(), [&name] (const auto& x) { return x.first == name; }))
            continue;
        song.extra.emplace_back (name, xmlCharactersOnly (e.getAttributeValue (i)).toStdString());
    }
    return true;
}

// The root's attributes but "version", and the version to write back: the file's
// own when it is a newer one (a whole number above 1), so that a newer version
// still knows the file for its own.
LabFileRoot rootOf (const juce::XmlElement& root)
{
    LabFileRoot out;
    const auto version = root.getStringAttribute ("version").trim();
    // At most nine digits keep the value inside an int. "12" is kept, "007" becomes "7", and "1.5"
    // or "0" leaves the default "1".
    if (version.containsOnly ("0123456789") && version.length() <= 9 && version.getIntValue() > 1)
        out.version = juce::String (version.getIntValue());
    std::set<juce::String> seen;
    for (int i = 0; i < root.getNumAttributes(); ++i)
    {
        const auto& attribute = root.getAttributeName (i);
        // insert reports false for a name already seen, so the first of several equal attributes
        // is the one that stays.
        if (attribute == "version" || ! juce::XmlElement::isValidXmlName (attribute) || ! seen.insert (attribute).second)
            continue;
        out.extra.emplace_back (attribute, xmlCharactersOnly (root.getAttributeValue (i)));
    }
    return out;
}

} // namespace

juce::File labFileIn (const juce::File& folder) { return folder.getChildFile ("Song Lab.xml"); }

LabFileContents readLabDocument (const juce::XmlElement& root, const std::atomic<bool>* cancel)
{
    LabFileContents out;
    if (! root.getTagName().equalsIgnoreCase (kRootTag))
    {
        out.state = LabFileContents::State::unreadable;
        return out;
    }
    out.state = LabFileContents::State::read;
    out.root = rootOf (root);
    // Counts every child, so it may reserve more than there are songs, but the large records are
    // never moved by a growing vector.
    out.songs.reserve ((size_t) root.getNumChildElements());
    for (auto* e = root.getFirstChildElement(); e != nullptr; e = e->getNextElement())
    {
        // The flag only asks for an early end and guards no other data, so a relaxed load is
        // enough. The result given back has the default state `missing`; only the flag tells it
        // from an absent file.
        if (cancel != nullptr && cancel->load (std::memory_order_relaxed))
            return {};
        // Loose text between the elements is not kept.
        if (e->isTextElement())
            continue;
        LabSong song;
        // A SONG that readSong refuses falls through to the kept elements below instead of being
        // lost.
        if (e->getTagName().equalsIgnoreCase (kSongTag) && readSong (*e, song))
        {
            out.songs.push_back (std::move (song));
            continue;
        }
        if (! juce::XmlElement::isValidXmlName (e->getTagName()))
            continue;
        out.kept.push_back (writableXmlCopy (*e));
    }
    return out;
}

LabFileContents readLabFile (const juce::File& file, const std::atomic<bool>* cancel)
{
    LabFileContents out;
    juce::MemoryBlock bytes;
    // Only a plain file is read: a folder cannot be, and a pipe would never end.
    switch (readRegularFile (file, bytes, std::numeric_limits<int>::max()))
    {
        case FileRead::read:
            if (cancel != nullptr && cancel->load())
                return {};
            return readLabBytes (bytes.getData(), bytes.getSize(), cancel);
        case FileRead::missing: out.state = LabFileContents::State::missing; break;
        case FileRead::notAFile: out.state = LabFileContents::State::notAFile; break;
        case FileRead::tooLarge:
        case FileRead::failed: out.state = LabFileContents::State::unreadable; break;
    }
    return out;
}

LabFileContents readLabBytes (const void* data, size_t numBytes, const std::atomic<bool>* cancel)
{
    LabFileContents out;
    // Set first, so that the returns for bad bytes and refused XML need no state of their own.
    out.state = LabFileContents::State::unreadable;
    // Checked on the raw bytes, because createStringFromData would take ill-formed UTF-8 for
    // another encoding and give wrong names instead of an error.
    if (numBytes > (size_t) std::numeric_limits<int>::max() || ! utf8WellFormed (static_cast<const char*> (data), numBytes))
        return out;
    const auto text = juce::String::createStringFromData (data, (int) numBytes);
    if (cancel != nullptr && cancel->load())
        return {};
    const auto root = parseXmlGuarded (text);
    if (root == nullptr || (cancel != nullptr && cancel->load()))
        return out;
    return readLabDocument (*root, cancel);
}

// Kept elements go in before the songs, as each one put in front pushes the earlier ones back:
// songs A and B with kept K are added as K, B, A and read A, B, K. The caller owns the tree.
std::unique_ptr<juce::XmlElement> labDocument (const std::vector<LabSong>& songs, const std::vector<juce::XmlElement>& kept,
                                               const LabFileRoot& frame)
{
    auto root = std::make_unique<juce::XmlElement> (kRootTag);
    root->setAttribute ("version", frame.version);
    for (const auto& [attribute, value] : frame.extra)
        if (! root->hasAttribute (attribute))
            root->setAttribute (attribute, value);
    // The children are put in front one by one from the last: JUCE appends by
    // walking its list, which would make a long list take time by its square.
    for (auto k = kept.rbegin(); k != kept.rend(); ++k)
        root->prependChildElement (new juce::XmlElement (*k));
    for (auto it = songs.rbegin(); it != songs.rend(); ++it)
    {
        const auto& s = *it;
        auto* e = new juce::XmlElement (kSongTag);
        // The song holds UTF-8 bytes, so the length passed is in bytes, not characters.
        e->setAttribute ("name", juce::String::fromUTF8 (s.name.data(), (int) s.name.size()));
        e->setAttribute ("number", (int) s.number);
        e->setAttribute ("pre", (int) s.pre);
        e->setAttribute ("bridge", (int) s.bridge);
        e->setAttribute ("parallel", s.parallel ? 1 : 0);
        const auto verse = s.verse.toText(), chorus = s.chorus.toText();
        e->setAttribute ("verse", juce::String::fromUTF8 (verse.data(), (int) verse.size()));
        e->setAttribute ("chorus", juce::String::fromUTF8 (chorus.data(), (int) chorus.size()));
        for (const auto& [attribute, value] : s.extra)
        {
            const auto name = juce::String::fromUTF8 (attribute.data(), (int) attribute.size());
            // Extras come after the song's own seven attributes and never override them. The name
            // is checked again because a song in this list need not have come from readSong.
            if (juce::XmlElement::isValidXmlName (name) && ! e->hasAttribute (name))
                e->setAttribute (name, juce::String::fromUTF8 (value.data(), (int) value.size()));
        }
        root->prependChildElement (e);
    }
    return root;
}

juce::String labDocumentText (const juce::XmlElement& document) { return document.toString(); }
} // namespace tolvane
