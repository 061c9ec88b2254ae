#include "platform/XmlGuard.h"

#include <cstring>

namespace tolvane
{
namespace
{
bool isSpace (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The parser's name characters, in ASCII.
bool isNameChar (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
           || c == ':' || c == '.';
}

bool isDigit (char c) noexcept { return c >= '0' && c <= '9'; }
bool isHexDigit (char c) noexcept { return isDigit (c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The scan reads markup as JUCE's parser does: comments and CDATA open nothing,
// a quoted value hides its '>' and "/>", a close tag ends whatever element is
// open, and a tag the parser gives up on has no children.
struct Scan
{
    const char* p;
    const char* end;

    bool at (const char* word) const noexcept
    {
        const auto n = std::strlen (word);
        return (size_t) (end - p) >= n && std::memcmp (p, word, n) == 0;
    }

    bool atIgnoringCase (const char* word) const noexcept
    {
        const auto n = std::strlen (word);
        if ((size_t) (end - p) < n)
            return false;
        for (size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != word[i])
                return false;
        return true;
    }

    // Moves past the next occurrence of word, or to the end when there is none.
    void skipPast (const char* word) noexcept
    {
        const auto n = std::strlen (word);
        for (; (size_t) (end - p) >= n; ++p)
            if (std::memcmp (p, word, n) == 0)
            {
                p += n;
                return;
            }
        p = end;
    }

    // At '&': moves past one of the entities the parser expands to a single
    // character; false for any other.
    bool skipEntity() noexcept
    {
        ++p;
        for (const char* named : { "amp;", "lt;", "gt;", "quot;", "apos;" })
            if (atIgnoringCase (named))
            {
                p += std::strlen (named);
                return true;
            }
        if (p == end || *p != '#')
            return false;
        ++p;
        const bool hex = p < end && (*p == 'x' || *p == 'X');
        p += hex ? 1 : 0;
        int digits = 0;
        while (p < end && (hex ? isHexDigit (*p) : isDigit (*p)))
            ++p, ++digits;
        if (digits == 0 || digits > (hex ? 8 : 12) || p == end || *p != ';')
            return false;
        ++p;
        return true;
    }

    // Space between the parts of a tag, where the parser also skips comments.
    // False at what the check refuses there: an instruction, or a byte outside
    // printable ASCII.
    bool skipSpace() noexcept
    {
        for (;;)
        {
            while (p < end && isSpace (*p))
                ++p;
            if (at ("<!--"))
            {
                p += 4;
                skipPast ("-->");
                continue;
            }
            if (at ("<?"))
                return false;
            return p == end || (*p >= 0x20 && *p < 0x7f);
        }
    }

    void skipName() noexcept
    {
        while (p < end && isNameChar (*p))
            ++p;
    }

    // At a quote: moves past the quoted value; false at an entity the check refuses.
    bool skipQuoted() noexcept
    {
        const char quote = *p++;
        while (p < end && *p != quote)
        {
            if (*p == '&')
            {
                if (! skipEntity())
                    return false;
            }
            else
            {
                ++p;
            }
        }
        p += p < end ? 1 : 0;
        return true;
    }

    enum class Tag { opens, empty, refused };

    // After '<': the tag's name and attributes as the parser reads them, and
    // whether it opens an element.
    Tag readTag() noexcept
    {
        const auto* nameStart = p;
        skipName();
        if (p == nameStart)
        {
            // The parser allows a gap after '<'.
            if (! skipSpace())
                return Tag::refused;
            nameStart = p;
            skipName();
            if (p == nameStart)
                return Tag::empty;
        }
        for (;;)
        {
            if (! skipSpace())
                return Tag::refused;
            if (at ("/>"))
            {
                p += 2;
                return Tag::empty;
            }
            if (p < end && *p == '>')
            {
                ++p;
                return Tag::opens;
            }
            if (p == end || ! isNameChar (*p))
                return Tag::empty;
            skipName();
            if (! skipSpace())
                return Tag::refused;
            if (p == end || *p != '=')
            {
                p += p < end ? 1 : 0;
                return Tag::empty;
            }
            ++p;
            if (! skipSpace())
                return Tag::refused;
            if (p == end || (*p != '"' && *p != '\''))
                return Tag::empty;
            if (! skipQuoted())
                return Tag::refused;
        }
    }
};
} // namespace

bool xmlSafeToParse (const char* text, size_t numBytes, int maxDepth) noexcept
{
    if (text == nullptr)
        return true;

    Scan s { text, text + numBytes };
    int depth = 0;
    bool inRoot = false;
    while (s.p < s.end)
    {
        const char c = *s.p;
        if (c == '&')
        {
            if (! s.skipEntity())
                return false;
            continue;
        }
        if (c != '<')
        {
            ++s.p;
            continue;
        }

        if (s.at ("<!--"))
        {
            s.p += 4;
            s.skipPast ("-->");
        }
        else if (s.at ("<![CDATA["))
        {
            s.p += 9;
            s.skipPast ("]]>");
        }
        else if (s.at ("<?"))
        {
            if (inRoot)
                return false;
            s.p += 2;
            s.skipPast ("?>");
        }
        else if (s.at ("<!"))
        {
            return false; // a document type declaration, or a stray one
        }
        else if (s.at ("</"))
        {
            depth = depth > 0 ? depth - 1 : 0;
            s.skipPast (">");
        }
        else
        {
            ++s.p;
            inRoot = true;
            // Every element is a level, a leaf too; only one that opens holds the next.
            const auto tag = s.readTag();
            if (tag == Scan::Tag::refused || depth + 1 > maxDepth)
                return false;
            depth += tag == Scan::Tag::opens ? 1 : 0;
        }
    }
    return true;
}

bool utf8WellFormed (const char* text, size_t numBytes) noexcept
{
    const auto* s = reinterpret_cast<const unsigned char*> (text);
    for (size_t i = 0; i < numBytes && s[i] != 0;)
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
            if (numBytes - i < len || s[i + 1] < lo || s[i + 1] > hi)
                return false;
            for (size_t k = 2; k < len; ++k)
                if (s[i + k] < 0x80 || s[i + k] > 0xBF)
                    return false;
        }
        i += len;
    }
    return true;
}

std::unique_ptr<juce::XmlElement> parseXmlGuarded (const juce::String& text, int maxDepth)
{
    const auto* utf8 = text.toRawUTF8();
    if (! xmlSafeToParse (utf8, std::strlen (utf8), maxDepth))
        return nullptr;
    return juce::parseXML (text);
}
} // namespace tolvane
