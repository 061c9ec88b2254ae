/*
 * Cleans, compares and orders song names. Both cleaners pass characters through one shared filter;
 * the one for typed names also drops separators, trims and cuts. Sameness comes from a lower-case
 * key, order from a natural comparison with a byte-wise tie-break. Sorting decodes each name once,
 * sorts positions by those strings, then moves the songs into that order.
 */
#include "songlab/LabNames.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace tolvane
{
namespace
{
bool isControl (juce::juce_wchar c) noexcept { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The gaps leave out the surrogate range 0xD800 to 0xDFFF and also 0xFFFE and 0xFFFF.
bool isXmlCharacter (juce::juce_wchar c) noexcept
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

template <class Keep>
juce::String filtered (const juce::String& text, Keep keep)
{
    juce::String out;
    out.preallocateBytes (text.getNumBytesAsUTF8());
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (const auto c = p.getAndAdvance(); keep (c))
            out += c;
    return out;
}

// Bottom-up merge sort of positions: every index it reads is within the list by
// construction, whatever `less` answers.
template <class Less>
void mergeSort (std::vector<size_t>& order, Less less)
{
    const size_t n = order.size();
    std::vector<size_t> merged (n);
    for (size_t width = 1; width < n; width *= 2)
    {
        for (size_t lo = 0; lo < n; lo += 2 * width)
        {
            // Both bounds stop at n: with five positions and width 2, the run at lo 4 gets mid and
            // hi 5, so its right half is empty and the left is copied as it is.
            const size_t mid = std::min (lo + width, n), hi = std::min (lo + 2 * width, n);
            size_t i = lo, j = mid, k = lo;
            // The right entry goes first only when strictly less; taking it on a tie would lose
            // stability.
            while (i < mid && j < hi)
                merged[k++] = less (order[j], order[i]) ? order[j++] : order[i++];
            while (i < mid)
                merged[k++] = order[i++];
            while (j < hi)
                merged[k++] = order[j++];
        }
        order.swap (merged);
    }
}
} // namespace

juce::String cleanLabName (const juce::String& name)
{
    const auto kept = filtered (name, [] (juce::juce_wchar c) {
        return c != ';' && c != '|' && c != '"' && ! isControl (c) && isXmlCharacter (c);
    });
    // Trimmed before the cut, so leading white space uses up none of the 30 characters.
    return kept.trim().substring (0, kMaxLabNameChars);
}

juce::String cleanReadName (const juce::String& name)
{
    return filtered (name, [] (juce::juce_wchar c) { return ! isControl (c) && isXmlCharacter (c); });
}

std::string labNameKey (const std::string& name)
{
    // ASCII names (most) lowered byte by byte, as JUCE lowers them.
    if (std::all_of (name.begin(), name.end(), [] (char c) { return (unsigned char) c < 0x80; }))
    {
        std::string key (name);
        for (auto& c : key)
            if (c >= 'A' && c <= 'Z')
                c = (char) (c - 'A' + 'a');
        return key;
    }
    return juce::String::fromUTF8 (name.data(), (int) name.size()).toLowerCase().toStdString();
}

bool labNameBefore (const juce::String& a, const juce::String& b)
{
    if (const int c = a.compareNatural (b, false); c != 0)
        return c < 0;
    // "Verse" and "verse" tie above; 'V' (0x56) is below 'v' (0x76), so "Verse" comes first.
    return std::strcmp (a.toRawUTF8(), b.toRawUTF8()) < 0;
}

void sortLabSongs (std::vector<LabSong>& songs)
{
    std::vector<juce::String> names;
    names.reserve (songs.size());
    for (const auto& s : songs)
        names.push_back (juce::String::fromUTF8 (s.name.data(), (int) s.name.size()));
    std::vector<size_t> order (songs.size());
    std::iota (order.begin(), order.end(), size_t { 0 });
    mergeSort (order, [&] (size_t x, size_t y) { return labNameBefore (names[x], names[y]); });

    // The order holds each position once, so no song is moved from twice.
    std::vector<LabSong> sorted;
    sorted.reserve (songs.size());
    for (const size_t i : order)
        sorted.push_back (std::move (songs[i]));
    songs.swap (sorted);
}
} // namespace tolvane
