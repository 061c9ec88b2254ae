/*
 * Turns form text into steps and steps back into text. Decoding finds a kind letter, then tries
 * the optional fields once each in a fixed order: way digit, bars, octave, variation, key shift. A
 * byte that fits no field at its place ends the step and is skipped unless it is a kind letter
 * itself. Writing uses the same order and clamps, so decoding can read its output without
 * separators.
 */
#include "engine/form/FormText.h"

#include <algorithm>

namespace tolvane
{
namespace
{
constexpr char kKindLetter[7] = { 'A', 'B', 'C', 'I', 'O', 'P', 'S' };
constexpr char kOctaveLetter[4] = { 'A', 'P', 'B', 'C' };
// Far above every clamp, far below overflow: a long run of digits stays here.
constexpr int32_t kSaturated = 1000000;

char upper (char c) noexcept
{
    return c >= 'a' && c <= 'z' ? (char) (c - 'a' + 'A') : c;
}

bool isDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

int kindOf (char c) noexcept
{
    for (int k = 0; k < 7; ++k)
        if (kKindLetter[k] == c)
            return k;
    return -1;
}

int octaveOf (char c) noexcept
{
    for (int k = 0; k < 4; ++k)
        if (kOctaveLetter[k] == c)
            return k;
    return -1;
}

struct Reader
{
    std::string_view t;

    // Past the end this gives NUL, which matches no letter, digit or mark, so look-ahead needs no
    // bounds check.
    char at (size_t i) const noexcept { return i < t.size() ? upper (t[i]) : '\0'; }

    // The digits from i on; i moves past them.
    int32_t number (size_t& i) const noexcept
    {
        int32_t v = 0;
        while (i < t.size() && isDigit (t[i]))
        {
            // With v capped at 1000000, the largest product is 10000009, which fits in 32 bits.
            v = std::min (v * 10 + (t[i] - '0'), kSaturated);
            ++i;
        }
        return v;
    }
};

void append (FormText& out, char c) noexcept
{
    // The last byte stays free for the closing NUL; characters beyond that are dropped.
    if (out.length < (int32_t) sizeof (out.text) - 1)
        out.text[out.length++] = c;
}

void appendNumber (FormText& out, int v) noexcept
{
    char digits[12];
    int n = 0;
    // Needs v >= 0. Digits come out lowest first, 64 as 4 then 6, and the second loop reverses
    // them.
    do
    {
        digits[n++] = (char) ('0' + v % 10);
        v /= 10;
    } while (v > 0 && n < 12);
    while (n > 0)
        append (out, digits[--n]);
}
} // namespace

FormSteps decodeForm (std::string_view text) noexcept
{
    FormSteps f;
    const Reader r { text };
    size_t i = 0;
    while (i < text.size() && f.count < kMaxFormSteps)
    {
        const int kind = kindOf (r.at (i));
        if (kind < 0)
        {
            ++i;
            continue;
        }

        FormStep s;
        s.kind = kind;
        s.playsOn = kind == 6 ? 0 : 2;
        size_t j = i + 1;

        // One digit only: in "A12" the way is 1 and the 2 is skipped as filler.
        const char way = r.at (j);
        if (way >= '1' && way <= '8')
        {
            s.wayChords = way - '0';
            ++j;
        }
        if (r.at (j) == ':')
        {
            ++j;
            s.bars = std::clamp (r.number (j), 0, 64);
        }
        // An unknown octave letter leaves j on the '@', which ends the step: "A@S" gives an A step
        // and then an S step.
        if (r.at (j) == '@' && j + 1 < text.size())
        {
            const int octave = octaveOf (r.at (j + 1));
            if (octave >= 0)
            {
                s.playsOn = octave;
                j += 2;
            }
        }
        if (r.at (j) == '#')
        {
            ++j;
            s.variation = std::clamp (r.number (j), 0, 999);
        }
        const char sign = r.at (j);
        // Without a digit after it the sign is not taken, and the shift stays 0.
        if ((sign == '+' || sign == '-') && isDigit (r.at (j + 1)))
        {
            ++j;
            const int32_t v = r.number (j);
            // The limits differ by sign: "+12" becomes 7, "-9" becomes -6.
            s.keyShift = sign == '+' ? std::min (v, 7) : -std::min (v, 6);
        }
        i = j;
        f.step[f.count++] = s;
    }
    return f;
}

FormText writeForm (const FormSteps& steps) noexcept
{
    FormText out;
    const int n = std::clamp<int> (steps.count, 0, kMaxFormSteps);
    for (int k = 0; k < n; ++k)
    {
        const auto& s = steps.step[k];
        const int kind = std::clamp<int> (s.kind, 0, 6);
        append (out, kKindLetter[kind]);
        const int way = std::clamp<int> (s.wayChords, 0, 8);
        if (way > 0)
            append (out, (char) ('0' + way));
        const int bars = std::clamp<int> (s.bars, 0, 64);
        if (bars > 0)
        {
            append (out, ':');
            appendNumber (out, bars);
        }
        // For the other kinds playsOn is not written, so it reads back as the default 2.
        if (kind == 3 || kind == 4 || kind == 6)
        {
            append (out, '@');
            append (out, kOctaveLetter[std::clamp<int> (s.playsOn, 0, 3)]);
        }
        const int variation = std::clamp<int> (s.variation, 0, 999);
        if (variation > 0)
        {
            append (out, '#');
            appendNumber (out, variation);
        }
        const int shift = std::clamp<int> (s.keyShift, -6, 7);
        if (shift != 0)
        {
            append (out, shift > 0 ? '+' : '-');
            appendNumber (out, shift > 0 ? shift : -shift);
        }
    }
    out.text[out.length] = '\0';
    return out;
}
} // namespace tolvane
