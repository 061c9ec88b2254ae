/*
 * Turns an XML file into an element tree only after its raw bytes pass the checks, and holds the
 * character rules for text that goes into XML. The short readXmlFileGuarded calls the long one
 * with the default cap and drops the outcome.
 */
#include "platform/XmlFile.h"
#include "platform/CheckedRead.h"
#include "platform/CheckedWrite.h"
#include "platform/XmlGuard.h"

namespace tolvane
{
std::unique_ptr<juce::XmlElement> readXmlFileGuarded (const juce::File& file)
{
    FileRead outcome;
    return readXmlFileGuarded (file, kMaxXmlFileBytes, outcome);
}

std::unique_ptr<juce::XmlElement> readXmlFileGuarded (const juce::File& file, int64_t maxBytes, FileRead& outcome)
{
    juce::MemoryBlock bytes;
    // An empty file gives null while outcome stays FileRead::read.
    if ((outcome = readRegularFile (file, bytes, maxBytes)) != FileRead::read || bytes.getSize() == 0)
        return nullptr;
    const auto* data = static_cast<const unsigned char*> (bytes.getData());
    size_t n = bytes.getSize();
    // The text ends at its first zero byte, as the string it becomes would.
    for (size_t i = 0; i < n; ++i)
        if (data[i] == 0)
        {
            // Ten bytes with a zero at index 6 leave n = 6.
            n = i;
            break;
        }
    // The order matters: the UTF-8 check must pass before a String is made from the bytes.
    if (n == 0 || ! utf8WellFormed (reinterpret_cast<const char*> (data), n) || ! xmlSafeToParse (reinterpret_cast<const char*> (data), n))
        return nullptr;
    return parseXmlGuarded (juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) n));
}

bool isXmlCharacter (juce::juce_wchar c) noexcept
{
    // Left out are most control characters, the surrogates 0xD800 to 0xDFFF, 0xFFFE and 0xFFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

juce::String xmlCleanText (const juce::String& text)
{
    // Characters are dropped, not replaced by a space: "A", tab, "B" becomes "AB".
    juce::String out;
    out.preallocateBytes (text.getNumBytesAsUTF8());
    // Tabs and line ends too: a name is one line.
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (const auto c = p.getAndAdvance(); isXmlCharacter (c) && c >= 0x20)
            out += c;
    return out;
}

bool replaceFileWith (const juce::File& target, const juce::String& text)
{
    return writeFileChecked (target, text).wasOk();
}
} // namespace tolvane
