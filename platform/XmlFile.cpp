#include "platform/XmlFile.h"
#include "platform/XmlGuard.h"

namespace tolvane
{
bool wellFormedUtf8 (const unsigned char* s, size_t n) noexcept
{
    for (size_t i = 0; i < n && s[i] != 0;)
    {
        const unsigned char c = s[i];
        size_t len = 1;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c < 0x80) len = 1;
        else if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c == 0xE0) { len = 3; lo = 0xA0; }
        else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) len = 3;
        else if (c == 0xED) { len = 3; hi = 0x9F; }
        else if (c == 0xF0) { len = 4; lo = 0x90; }
        else if (c >= 0xF1 && c <= 0xF3) len = 4;
        else if (c == 0xF4) { len = 4; hi = 0x8F; }
        else return false;
        if (len > 1)
        {
            if (n - i < len || s[i + 1] < lo || s[i + 1] > hi)
                return false;
            for (size_t k = 2; k < len; ++k)
                if (s[i + k] < 0x80 || s[i + k] > 0xBF)
                    return false;
        }
        i += len;
    }
    return true;
}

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
    if (n == 0 || ! wellFormedUtf8 (data, n) || ! xmlSafeToParse (reinterpret_cast<const char*> (data), n))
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
    juce::TemporaryFile temp (target);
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
