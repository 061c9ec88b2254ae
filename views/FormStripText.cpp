/*
 * Converts between the form text and items through the engine's decoder and writer, and holds the
 * ready forms and the reading of the variation field. parse maps the engine's kind numbers to
 * letters and toText maps them back, both through kKindLetter, so the order of that table must
 * match the engine's numbering.
 */
#include "views/FormStrip.h"

#include "engine/form/FormText.h"

#include <climits>

// The strip's form text is the engine's: the processor, the saved state, song files and
// the strip can never read one text two ways.
namespace
{
// The engine numbers the kinds in the letters' alphabetical order.
constexpr char kKindLetter[7] = { 'A', 'B', 'C', 'I', 'O', 'P', 'S' };

int kindOfLetter (int letter) noexcept
{
    for (int k = 0; k < 7; ++k)
        if (kKindLetter[k] == letter)
            return k;
    return 4; // any other letter is drawn and kept as an outro
}

bool isFormLetter (juce::juce_wchar c) noexcept
{
    return c == 'A' || c == 'B' || c == 'C' || c == 'I' || c == 'O' || c == 'P' || c == 'S';
}

bool isCSpace (juce::juce_wchar c) noexcept
{
    // The range from tab to carriage return covers the five control codes 9 to 13 that C counts as
    // white space.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
} // namespace

// The row count must match numReadyForms: a missing row would leave null pointers at the end.
// Group and name are marked for translation, while the form is grammar text and must stay as it
// is.
const FormStrip::ReadyForm FormStrip::forms[FormStrip::numReadyForms] = {
    { NEEDS_TRANS ("Classic"), NEEDS_TRANS ("32-bar standard"), "A:8 A:8 C:8 A:8" },
    { NEEDS_TRANS ("Classic"), NEEDS_TRANS ("Standard, two choruses"), "I:4 A:8 A:8 C:8 A:8 A:8 A:8 C:8 A:8 O:4" },
    { NEEDS_TRANS ("Classic"), NEEDS_TRANS ("Ballad, bridge twice"), "A:8 A:8 C:8 A:8 C:8 A:8" },
    { NEEDS_TRANS ("Pop"), NEEDS_TRANS ("Verse and chorus"), "I:4 A:16 B:8 A:16 B:8 B:8 O:4" },
    { NEEDS_TRANS ("Pop"), NEEDS_TRANS ("Radio pop"), "I:4 A:8 P:4 B:8 A:8 P:4 B:8 C:8 B:8 B:8 O:4" },
    { NEEDS_TRANS ("Pop"), NEEDS_TRANS ("Radio pop, last chorus up"), "I:4 A:8 P:4 B:8 A:8 P:4 B:8 C:8 B:8+1 B:8+1 O:4" },
    { NEEDS_TRANS ("Pop"), NEEDS_TRANS ("Hook first"), "B:8 A:8 P:4 B:8 A:8 P:4 B:8 B:8" },
    { NEEDS_TRANS ("Modern Pop"), NEEDS_TRANS ("With post-chorus"), "A:8 P:4 B:8 B:4 A:8 P:4 B:8 B:4 B:8 B:4" },
    { NEEDS_TRANS ("Modern Pop"), NEEDS_TRANS ("No bridge"), "I:4 A:8 B:8 A:8 B:8 B:8 B:8" },
    { NEEDS_TRANS ("Modern Pop"), NEEDS_TRANS ("One loop"), "I:4 A:8 A:8 A:8 A:8 A:8 A:8 A:8 A:8 O:4" },
    { NEEDS_TRANS ("K-pop"), NEEDS_TRANS ("K-pop single"), "I:4 A:8 P:8 B:8 B:4 A:8 P:8 B:8 B:4 C:8 B:8 B:8+1 O:4" },
    { NEEDS_TRANS ("K-pop"), NEEDS_TRANS ("K-pop, dance break"), "I:4 A:8 P:8 B:8 A:8 P:8 B:8 B:8 C:8 B:8+1 B:4+1 O:4" },
    { NEEDS_TRANS ("Groove and dance"), NEEDS_TRANS ("Build and drop"), "I:8 A:16 P:8 B:16 A:8 P:8 B:16 O:8" },
    { NEEDS_TRANS ("Groove and dance"), NEEDS_TRANS ("Soul vamp-out"), "I:4 A:8 B:8 A:8 B:8 C:8 B:8 B:8 B:8" },
    { NEEDS_TRANS ("Rock"), NEEDS_TRANS ("Rock with a solo"), "I:4 A:8 B:8 A:8 B:8 C:8 B:8 B:8 O:4" },
    { NEEDS_TRANS ("Jazz-Funk"), NEEDS_TRANS ("Fusion with a solo"), "I:4 A:8 B:8 A:8 B:8 S:16@A C:8 B:8 B:8+1 O:4" },
    { NEEDS_TRANS ("Jazz-Funk"), NEEDS_TRANS ("Head, solo, head"), "I:4 A:8 A:8 C:8 A:8 S:32@A A:8 A:8 C:8 A:8 O:4" },
};

juce::String FormStrip::lettersOf (const char* form)
{
    juce::String letters;
    for (const char* c = form; c != nullptr && *c != 0; ++c)
        if (isFormLetter ((juce::juce_wchar) *c))
            letters += juce::String::charToString ((juce::juce_wchar) *c);
    return letters;
}

void FormStrip::parse (const juce::String& text)
{
    // The length is in bytes because the pointer is to UTF-8; a count of characters would cut off
    // a text with multi-byte ones. A text that decodes to no steps leaves the strip empty.
    const auto steps = tolvane::decodeForm ({ text.toRawUTF8(), text.getNumBytesAsUTF8() });
    items.clearQuick();
    items.minimiseStorageOverheads();
    for (int i = 0; i < steps.count; ++i)
    {
        const auto& s = steps.step[i];
        items.add ({ kKindLetter[s.kind], s.wayChords, s.bars, s.playsOn, s.variation, s.keyShift });
    }
}

juce::String FormStrip::toText() const
{
    tolvane::FormSteps steps;
    for (const auto& item : items)
    {
        // Stops before the fixed step array would overflow; parts beyond the engine's limit do not
        // reach the text.
        if (steps.count == tolvane::kMaxFormSteps)
            break;
        steps.step[steps.count++] = { kindOfLetter (item.letter), item.wayChords, item.bars,
                                      item.playsOn, item.variation, item.keyShift };
    }
    return juce::String (tolvane::writeForm (steps).text);
}

// Text without a leading number counts as 0 and becomes 1, as does "-5"; "12abc" gives 12 and
// "5000" gives 999.
int FormStrip::variationFromText (const juce::String& text)
{
    // atoi's reading (white space, a sign, digits), saturating where atoi would overflow.
    auto c = text.getCharPointer();
    while (isCSpace (*c))
        ++c;
    bool negative = false;
    if (*c == '+' || *c == '-')
        negative = *c++ == '-';
    int64_t value = 0;
    while (*c >= '0' && *c <= '9')
    {
        // Capping at every digit keeps value * 10 far inside 64 bits however long the input is.
        // The cap is INT_MAX + 1 because that is the magnitude of the lowest int; the positive
        // side loses the extra 1 below.
        value = juce::jmin<int64_t> (value * 10 + (*c - '0'), (int64_t) INT_MAX + 1);
        ++c;
    }
    value = negative ? -value : juce::jmin<int64_t> (value, INT_MAX);
    return (int) juce::jlimit<int64_t> (1, 999, value);
}
