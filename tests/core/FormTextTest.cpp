#include "engine/form/FormText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace
{
using tolvane::decodeForm;
using tolvane::FormStep;
using tolvane::writeForm;

std::string kept (std::string_view text)
{
    return std::string (writeForm (decodeForm (text)).view());
}

struct KeptRow
{
    const char* text;
    const char* kept;
};

TEST (FormText, KeepsTheCanonicalText)
{
    const KeptRow rows[] = {
        { "a4:16#12-2", "A4:16#12-2" },
        { "S ; I", "S@A I@B" },
        { "I:4 A:8 P:4 B:8 A:8 P:4 B:8 C:8 B:8+1 B:8+1 O:4", "I:4@BA:8P:4B:8A:8P:4B:8C:8B:8+1B:8+1O:4@B" },
        { "s:16@a ; I@X ; I@S:8 ; I@", "S:16@A I@B I@BS:8@A I@B" },
        { "A@C", "A" },
        { "B:99 ; B:0 ; B+9 ; B-9", "B:64 B B+7 B-6" },
        { "A12 ; A9 ; A0:8 ; A- ; A:+1", "A1 A A A A+1" },
        { "A:99999999999999999999#99999999999+99999999999", "A:64#999+7" },
        { "AAAAAAAAAAAAAAAAA", "AAAAAAAAAAAAAAAA" },
        { "xyz", "" },
        { "", "" },
        { "i@c o@p s@b p@a", "I@CO@PS@BP" },
        { "é A\xff\xfe" "B", "AB" },
    };
    for (const auto& row : rows)
    {
        // The table writes each text's steps apart; the kept text joins them.
        std::string want;
        for (const char* c = row.kept; *c != 0; ++c)
            if (*c != ' ')
                want += *c;
        EXPECT_EQ (kept (row.text), want) << row.text;
    }
}

TEST (FormText, DecodesTheSixFields)
{
    const auto f = decodeForm ("a4:16#12-2 S I A@C B:0 C+9 O@Pz");
    ASSERT_EQ (f.count, 7);
    const FormStep want[] = {
        { 0, 4, 16, 2, 12, -2 }, // verse, way 4, 16 bars, variation 12, shift -2
        { 6, 0, 0, 0, 0, 0 },    // a solo plays on the verse octave
        { 3, 0, 0, 2, 0, 0 },    // an intro on the chorus octave
        { 0, 0, 0, 3, 0, 0 },    // read into playsOn, not kept
        { 1, 0, 0, 2, 0, 0 },
        { 2, 0, 0, 2, 0, 7 },
        { 4, 0, 0, 1, 0, 0 },
    };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ (f.step[i], want[i]) << "step " << i;
    EXPECT_EQ (decodeForm ("AAAAAAAAAAAAAAAAAB").count, 16);
}

TEST (FormText, TheKeptTextIsAFixedPoint)
{
    // "A@C" reads as playsOn 3; its kept text "A" as 2, and so on from then.
    const auto first = decodeForm ("A@C");
    const auto second = decodeForm (writeForm (first).view());
    EXPECT_EQ (first.step[0].playsOn, 3);
    EXPECT_EQ (second.step[0].playsOn, 2);

    // Texts drawn mostly from the grammar's own characters, where the mistakes hide.
    const std::string alphabet = "ABCIOPSabcipsxZ0123456789:::@@##++--  ;\t\x80";
    std::mt19937 random (16);
    for (int n = 0; n < 20000; ++n)
    {
        std::string text (random() % 40, ' ');
        for (auto& c : text)
            c = alphabet[random() % alphabet.size()];
        const auto k1 = writeForm (decodeForm (text));
        const auto d2 = decodeForm (k1.view());
        const auto k2 = writeForm (d2);
        const auto d3 = decodeForm (k2.view());
        ASSERT_EQ (k1.view(), k2.view()) << text;
        ASSERT_EQ (d2.count, d3.count) << text;
        for (int i = 0; i < d2.count; ++i)
            ASSERT_EQ (d2.step[i], d3.step[i]) << text;
    }
}

TEST (FormText, HostileTextsEndQuickly)
{
    // A megabyte of digits after a colon, of NUL bytes and of invalid UTF-8.
    std::string digits = "A:" + std::string (1 << 20, '9') + "#" + std::string (1 << 20, '7') + "-" + std::string (1 << 20, '8');
    EXPECT_EQ (kept (digits), "A:64#999-6");
    std::string nuls (1 << 20, '\0');
    nuls += "B";
    EXPECT_EQ (kept (nuls), "B");
    std::string bytes (1 << 20, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (char) (0x80 + i % 0x80);
    EXPECT_EQ (kept (bytes), "");
    EXPECT_EQ (kept (std::string (1 << 20, 'a')), std::string (16, 'A'));
}
} // namespace
