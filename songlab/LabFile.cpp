#include "songlab/LabFile.h"

#include "platform/XmlGuard.h"
#include "songlab/LabNames.h"
#include "songlab/WritableXml.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <limits>
#include <sys/stat.h>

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
        out.kept.push_back (writableXmlCopy (*e));
    }
    return out;
}

LabFileContents readLabFile (const juce::File& file)
{
    LabFileContents out;
    struct stat st {};
    if (::stat (file.getFullPathName().toRawUTF8(), &st) != 0)
    {
        // Missing, or a link to nothing; anything else in the way is unreadable.
        out.state = errno == ENOENT ? LabFileContents::State::missing : LabFileContents::State::unreadable;
        return out;
    }
    // Only a plain file is read: a folder cannot be, and a pipe would never end.
    if (! S_ISREG (st.st_mode))
    {
        out.state = LabFileContents::State::notAFile;
        return out;
    }
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes))
    {
        out.state = LabFileContents::State::unreadable;
        return out;
    }
    return readLabBytes (bytes.getData(), bytes.getSize());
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
