/*
 * Copies text into a caller's buffer one UTF-8 character at a time, leaving out broken sequences
 * and the bytes a rule bars. charLength measures each character, dropped judges the one-byte ones,
 * and copyCleanText stops at the byte limit between two characters.
 */
#include "songlab/TextCut.h"

namespace tolvane
{
namespace
{
bool isSpace (unsigned char c) noexcept { return c == ' ' || (c >= 9 && c <= 13); }

// Bytes of the well-formed character at the start of s, or 0 when the first byte
// does not start one.
size_t charLength (const unsigned char* s, size_t n) noexcept
{
    const unsigned char c = s[0];
    if (c < 0x80)
        return 1;
    size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    // C0 and C1 start nothing, as they could only begin overlong forms. The narrowed bounds bar
    // overlong forms after E0 and F0, and anything above U+10FFFF after F4.
    if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c == 0xE0) { len = 3; lo = 0xA0; }
    else if (c >= 0xE1 && c <= 0xEC) len = 3;
    else if (c == 0xED) { len = 3; hi = 0x9F; } // no surrogates
    else if (c >= 0xEE && c <= 0xEF) len = 3;
    else if (c == 0xF0) { len = 4; lo = 0x90; }
    else if (c >= 0xF1 && c <= 0xF3) len = 4;
    else if (c == 0xF4) { len = 4; hi = 0x8F; }
    else return 0;
    // The length test comes first, so a character cut off by the end of the text is refused before
    // s[1] is read.
    if (n < len || s[1] < lo || s[1] > hi)
        return 0;
    for (size_t k = 2; k < len; ++k)
        if (s[k] < 0x80 || s[k] > 0xBF)
            return 0;
    return len;
}

bool dropped (unsigned char c, TextRule rule) noexcept
{
    if (c < 32)
        return true;
    switch (rule)
    {
        case TextRule::title: return c == '"' || c == ';' || c == '|';
        case TextRule::label: return c == ';' || c == '|';
        case TextRule::textTitle: return false;
    }
    return false;
}
} // namespace

size_t copyCleanText (std::string_view in, char* dst, size_t maxBytes, TextRule rule) noexcept
{
    const auto* s = reinterpret_cast<const unsigned char*> (in.data());
    size_t n = in.size();
    if (rule == TextRule::label)
        for (size_t k = 0; k < n; ++k)
            if (isSpace (s[k]))
            {
                n = k;
                break;
            }
    size_t out = 0;
    for (size_t i = 0; i < n;)
    {
        const size_t len = charLength (s + i, n - i);
        if (len == 0 || (len == 1 && dropped (s[i], rule)))
        {
            // One byte is skipped, not a whole sequence, so the next good character survives: C3
            // 41 loses C3 and keeps "A".
            ++i;
            continue;
        }
        if (out + len > maxBytes)
            break;
        for (size_t k = 0; k < len; ++k)
            dst[out++] = (char) s[i + k];
        i += len;
    }
    dst[out] = '\0';
    return out;
}
} // namespace tolvane
