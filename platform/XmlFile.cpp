#include "platform/XmlFile.h"
#include "platform/XmlGuard.h"

namespace tolvane
{
std::unique_ptr<juce::XmlElement> readXmlFileGuarded (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > kMaxXmlFileBytes)
        return nullptr;
    juce::MemoryBlock bytes;
    if (! file.loadFileAsData (bytes) || bytes.getSize() == 0 || (int64_t) bytes.getSize() > kMaxXmlFileBytes)
        return nullptr;
    const auto* data = static_cast<const unsigned char*> (bytes.getData());
    size_t n = bytes.getSize();
    // The text ends at its first zero byte, as the string it becomes would.
    for (size_t i = 0; i < n; ++i)
        if (data[i] == 0)
        {
            n = i;
            break;
        }
    if (n == 0 || ! utf8WellFormed (reinterpret_cast<const char*> (data), n) || ! xmlSafeToParse (reinterpret_cast<const char*> (data), n))
        return nullptr;
    return parseXmlGuarded (juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) n));
}

namespace
{
bool xmlCharacter (juce::juce_wchar c) noexcept
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}
} // namespace

juce::String xmlCleanText (const juce::String& text)
{
    juce::String out;
    out.preallocateBytes (text.getNumBytesAsUTF8());
    // Tabs and line ends too: a name is one line.
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (const auto c = p.getAndAdvance(); xmlCharacter (c) && c >= 0x20)
            out += c;
    return out;
}

bool replaceFileWith (const juce::File& target, const juce::String& text)
{
    // A short name of its own: JUCE's would add "_temp" and 8 digits to the target's name,
    // and a target whose name fills a Linux file name's 255 bytes could never be written.
    const auto tempName = ".~" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()) + ".tmp";
    juce::TemporaryFile temp (target, target.getSiblingFile (tempName));
    {
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk())
            return false;
        if (! out.write (text.toRawUTF8(), text.getNumBytesAsUTF8()))
            return false;
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}
} // namespace tolvane
