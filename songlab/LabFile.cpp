#include "songlab/LabFile.h"

#include "platform/CheckedRead.h"
#include "platform/XmlGuard.h"
#include "songlab/LabNames.h"

#include <algorithm>
#include <climits>
#include <limits>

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
    const int64_t limit = negative ? -(int64_t) INT32_MIN : INT32_MAX;
    while (*p >= '0' && *p <= '9')
        v = std::min<int64_t> (v * 10 + (p.getAndAdvance() - '0'), limit);
    return (int32_t) (negative ? -v : v);
}

bool yes (const juce::String& text)
{
    auto p = text.getCharPointer();
    while (isSpace (*p))
        ++p;
    const auto c = *p;
    return c == '1' || c == 't' || c == 'T' || c == 'y' || c == 'Y';
}

bool readSong (const juce::XmlElement& e, LabSong& song)
{
    if (! GenProg::fromText (e.getStringAttribute ("verse").toStdString(), song.verse)
        || ! GenProg::fromText (e.getStringAttribute ("chorus").toStdString(), song.chorus))
        return false;
    const auto name = cleanReadName (e.getStringAttribute ("name"));
    if (name.isEmpty())
        return false;
    song.name = name.toStdString();
    song.pre = std::clamp<int32_t> (leadingWhole (e.getStringAttribute ("pre")), 0, 3);
    song.bridge = std::clamp<int32_t> (leadingWhole (e.getStringAttribute ("bridge")), 0, 3);
    song.parallel = yes (e.getStringAttribute ("parallel"));
    song.number = leadingWhole (e.getStringAttribute ("number"));
    return true;
}

bool isXmlCharacter (juce::juce_wchar c) noexcept
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

juce::String xmlText (const juce::String& text)
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (! isXmlCharacter (p.getAndAdvance()))
        {
            juce::String out;
            for (auto q = text.getCharPointer(); ! q.isEmpty();)
                if (const auto c = q.getAndAdvance(); isXmlCharacter (c))
                    out += c;
            return out;
        }
    return text;
}

// A kept element as the reader saw it, in a form XML 1.0 allows: JUCE's parser
// takes "&#1;" and the like, a repeated attribute (the reader uses the first) and
// names XML forbids, which its writer would write back as they are.
juce::XmlElement writableCopy (const juce::XmlElement& e)
{
    juce::XmlElement out (e.getTagName());
    for (int i = 0; i < e.getNumAttributes(); ++i)
    {
        const auto& name = e.getAttributeName (i);
        if (juce::XmlElement::isValidXmlName (name) && ! out.hasAttribute (name))
            out.setAttribute (name, xmlText (e.getAttributeValue (i)));
    }
    // Text as the parser reads it back: runs joined, line ends as '\n', blank runs gone.
    juce::String text;
    const auto flushText = [&]
    {
        if (text.containsNonWhitespaceChars())
            out.addTextElement (text);
        text.clear();
    };
    for (auto* child = e.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        if (child->isTextElement())
        {
            text += xmlText (child->getText()).replace ("\r\n", "\n").replaceCharacter ('\r', '\n');
        }
        else if (juce::XmlElement::isValidXmlName (child->getTagName()))
        {
            flushText();
            out.addChildElement (new juce::XmlElement (writableCopy (*child)));
        }
    }
    flushText();
    return out;
}
} // namespace

juce::File labFileIn (const juce::File& folder) { return folder.getChildFile ("Song Lab.xml"); }

LabFileContents readLabDocument (const juce::XmlElement& root)
{
    LabFileContents out;
    if (! root.getTagName().equalsIgnoreCase (kRootTag))
    {
        out.state = LabFileContents::State::unreadable;
        return out;
    }
    out.state = LabFileContents::State::read;
    for (auto* e = root.getFirstChildElement(); e != nullptr; e = e->getNextElement())
    {
        if (e->isTextElement())
            continue;
        LabSong song;
        if (e->getTagName().equalsIgnoreCase (kSongTag) && readSong (*e, song))
        {
            out.songs.push_back (std::move (song));
            continue;
        }
        if (! juce::XmlElement::isValidXmlName (e->getTagName()))
            continue;
        out.kept.push_back (writableCopy (*e));
    }
    return out;
}

LabFileContents readLabFile (const juce::File& file)
{
    LabFileContents out;
    juce::MemoryBlock bytes;
    // Only a plain file is read: a folder cannot be, and a pipe would never end.
    switch (readRegularFile (file, bytes, std::numeric_limits<int>::max()))
    {
        case FileRead::read: return readLabBytes (bytes.getData(), bytes.getSize());
        case FileRead::missing: out.state = LabFileContents::State::missing; break;
        case FileRead::notAFile: out.state = LabFileContents::State::notAFile; break;
        case FileRead::tooLarge:
        case FileRead::failed: out.state = LabFileContents::State::unreadable; break;
    }
    return out;
}

LabFileContents readLabBytes (const void* data, size_t numBytes)
{
    LabFileContents out;
    out.state = LabFileContents::State::unreadable;
    if (numBytes > (size_t) std::numeric_limits<int>::max() || ! utf8WellFormed (static_cast<const char*> (data), numBytes))
        return out;
    const auto text = juce::String::createStringFromData (data, (int) numBytes);
    const auto root = parseXmlGuarded (text);
    if (root == nullptr)
        return out;
    return readLabDocument (*root);
}

std::unique_ptr<juce::XmlElement> labDocument (const std::vector<LabSong>& songs, const std::vector<juce::XmlElement>& kept)
{
    auto root = std::make_unique<juce::XmlElement> (kRootTag);
    root->setAttribute ("version", "1");
    for (const auto& s : songs)
    {
        auto* e = root->createNewChildElement (kSongTag);
        e->setAttribute ("name", juce::String::fromUTF8 (s.name.data(), (int) s.name.size()));
        e->setAttribute ("number", (int) s.number);
        e->setAttribute ("pre", (int) s.pre);
        e->setAttribute ("bridge", (int) s.bridge);
        e->setAttribute ("parallel", s.parallel ? 1 : 0);
        const auto verse = s.verse.toText(), chorus = s.chorus.toText();
        e->setAttribute ("verse", juce::String::fromUTF8 (verse.data(), (int) verse.size()));
        e->setAttribute ("chorus", juce::String::fromUTF8 (chorus.data(), (int) chorus.size()));
    }
    for (const auto& k : kept)
        root->addChildElement (new juce::XmlElement (k));
    return root;
}

juce::String labDocumentText (const juce::XmlElement& document) { return document.toString(); }
} // namespace tolvane
