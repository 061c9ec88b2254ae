#include "shell/LineBreaks.h"

namespace zevo::text
{
namespace
{
bool isSpace (juce::juce_wchar c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Characters a line never starts with: closing brackets and punctuation, small kana, the
// long vowel mark, and the Latin marks that follow a word.
bool closing (juce::juce_wchar c)
{
    static const juce::String set = juce::String::fromUTF8 (
        u8"、。，．・：；？！‼⁇⁈⁉）」』】〕〉》〗〙〛］｝＞ゝゞヽヾーぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々〻‐゠–〜"
        u8"),.:;?!]}%…‥");
    return set.containsChar (c);
}

// Characters a line never ends with: opening brackets.
bool opening (juce::juce_wchar c)
{
    static const juce::String set = juce::String::fromUTF8 (u8"（「『【〔〈《〖〘〚［｛＜([{");
    return set.containsChar (c);
}
} // namespace

bool breaksWithoutSpace (juce::juce_wchar c)
{
    return (c >= 0x2e80 && c <= 0x9fff)      // CJK radicals, punctuation, kana, unified ideographs
        || (c >= 0xac00 && c <= 0xd7af)      // Hangul syllables
        || (c >= 0x1100 && c <= 0x11ff)      // Hangul jamo
        || (c >= 0xf900 && c <= 0xfaff)      // compatibility ideographs
        || (c >= 0xff00 && c <= 0xffef)      // full- and half-width forms
        || (c >= 0x20000 && c <= 0x2fa1f);   // supplementary ideographs
}

bool hasCjk (const juce::String& text)
{
    for (auto t = text.getCharPointer(); ! t.isEmpty(); ++t)
        if (breaksWithoutSpace (*t))
            return true;
    return false;
}

juce::StringArray wrapLines (const juce::String& text, const juce::Font& font, float maxWidth)
{
    juce::StringArray lines;
    juce::Array<juce::juce_wchar> chars;
    for (auto t = text.getCharPointer(); ! t.isEmpty(); ++t)
        chars.add (*t == '\r' ? (juce::juce_wchar) ' ' : *t);

    // Pen positions of every character, measured once over the whole text (kerning kept).
    juce::Array<int> glyphs;
    juce::Array<float> x;
    font.getGlyphPositions (text.replaceCharacter ('\r', ' '), glyphs, x);
    if (x.size() != chars.size() + 1)
        x.clear();
    auto widthOf = [&] (int from, int to) // [from, to), trailing spaces left out
    {
        while (to > from && isSpace (chars[to - 1]))
            --to;
        if (to <= from)
            return 0.0f;
        if (! x.isEmpty())
            return x[to] - x[from];
        juce::String piece;
        for (int i = from; i < to; ++i)
            piece += juce::String::charToString (chars[i]);
        return font.getStringWidthFloat (piece);
    };
    auto lineOf = [&] (int from, int to)
    {
        juce::String line;
        for (int i = from; i < to; ++i)
            line += juce::String::charToString (chars[i]);
        return line.trimEnd();
    };
    // A break is allowed before index i (between chars[i - 1] and chars[i]).
    auto canBreakBefore = [&] (int i)
    {
        const auto before = chars[i - 1], after = chars[i];
        if (isSpace (after) || closing (after) || opening (before))
            return false;
        return isSpace (before) || breaksWithoutSpace (before) || breaksWithoutSpace (after);
    };

    int start = 0;
    const int n = chars.size();
    while (start < n)
    {
        int end = start;
        int lastBreak = -1;
        bool newline = false;
        while (end < n)
        {
            if (chars[end] == '\n')
            {
                newline = true;
                break;
            }
            if (end > start && canBreakBefore (end))
                lastBreak = end;
            if (widthOf (start, end + 1) > maxWidth && end > start)
                break;
            ++end;
        }

        if (newline || end >= n)
        {
            lines.add (lineOf (start, end));
            start = end + (newline ? 1 : 0);
            if (newline && start >= n)
                lines.add ({});
            continue;
        }
        // Past the width: break at the last place allowed, else (one piece wider than the
        // line) at the next allowed place, else between characters.
        int cut = lastBreak;
        if (cut <= start)
        {
            cut = end;
            while (cut < n && chars[cut] != '\n' && ! canBreakBefore (cut))
                ++cut;
            if (cut >= n || chars[cut] == '\n')
                cut = end;
        }
        lines.add (lineOf (start, cut));
        start = cut;
        while (start < n && isSpace (chars[start]))
            ++start;
    }
    return lines;
}

juce::StringArray balancedLines (const juce::String& text, const juce::Font& font, float maxWidth)
{
    auto lines = wrapLines (text, font, maxWidth);
    if (lines.size() < 2)
        return lines;

    float low = 0.0f, high = maxWidth;
    for (int step = 0; step < 14 && high - low > 0.5f; ++step)
    {
        const float mid = 0.5f * (low + high);
        if (wrapLines (text, font, mid).size() <= lines.size())
            high = mid;
        else
            low = mid;
    }
    return wrapLines (text, font, high);
}
} // namespace zevo::text
