/*
 * Checks that a GenProg built from chords, read from text, renamed or copied keeps its data and
 * points only into itself. partOf fills the chord arrays and calls build, while parsed goes
 * through fromText. expectSelfReferences then follows the pointers a part keeps into its own
 * buffers, which have to be redirected when a part is copied or moved. Tables cover the limits of
 * the fields, and seeded random runs cover combinations of them.
 */
#include "engine/library/SongLibrary.h"
#include "songlab/GenProg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace tolvane;

namespace
{
struct Chord
{
    int root, quality, bass;
    const char* label;
};

// Skips the parser, so chords reach build exactly as given. Callers must pass no more than
// kMaxChords chords, because the loop fills fixed arrays without checking the count.
GenProg partOf (const std::vector<Chord>& chords, int group = 0, bool minor = false, int number = 0)
{
    GenProg p;
    p.number = number;
    p.length = (int32_t) chords.size();
    for (size_t i = 0; i < chords.size(); ++i)
    {
        // The label pointer starts as an empty literal. The text goes into labels[i], and after
        // build the pointer is expected to lead there.
        p.chords[i] = { chords[i].root, chords[i].quality, chords[i].bass, "" };
        std::snprintf (p.labels[i], sizeof (p.labels[i]), "%s", chords[i].label);
    }
    p.build (group, minor);
    return p;
}

// Every pointer of the part into itself, as the engine and the window follow them.
void expectSelfReferences (const GenProg& p)
{
    // EXPECT_EQ on character pointers compares addresses, not text. A copy still pointing at its
    // source's buffer would show the right characters and yet fail here.
    EXPECT_EQ (p.prog.name, p.nameBuf);
    for (int i = 0; i < GenProg::kMaxChords; ++i)
        EXPECT_EQ (p.chords[i].label, p.labels[i]) << i;
    for (const auto& entry : p.prog.chords)
    {
        if (entry.fill != kFillOwn)
            continue;
        const auto* first = std::find_if (p.chords, p.chords + p.length, [&] (const GenChord& c) {
            return c.root == entry.root && c.quality == entry.quality && c.bass == entry.bass;
        });
        ASSERT_NE (first, p.chords + p.length);
        EXPECT_EQ (entry.label, p.labels[first - p.chords]);
    }
}

GenProg parsed (const std::string& text)
{
    GenProg p;
    EXPECT_TRUE (GenProg::fromText (text, p)) << text;
    return p;
}
} // namespace

TEST (GenProg, DefaultPartIsEmptyAndPointsAtItself)
{
    GenProg p;
    EXPECT_EQ (p.prog.name, p.nameBuf);
    EXPECT_STREQ (p.prog.name, "");
    EXPECT_EQ (p.prog.stepCount, 0);
    EXPECT_EQ (p.prog.chordCount, 0);
    EXPECT_EQ (p.length, 0);
    EXPECT_EQ (p.toText(), "");
}

TEST (GenProg, FromTextRejectsWithoutTouchingOut)
{
    const char* rejected[] = {
        "", "1", "1;", "2;g=1;c=0,11,-1,I", "1;g=3;m=0;n=4", "1;g=3;c=3,4",     // too short, prefix, no chord
        "1;g=17;c=0,11,-1,I", "1;g=-1;c=0,11,-1,I", "1;c=0,11,-1,I", // group
        "1;g=99999999999999999999;c=0,11,-1,I", "1;g=-99999999999999999999;c=0,11,-1,I",     // saturated, out of range
    };
    // Starts from a filled part, so that a partial write by a rejected text would show up in
    // toText. Its group 6 also differs from the 0 expected in the last case.
    GenProg out = parsed ("1;g=6;m=1;n=7;t=Keep;c=0,12,-1,i|7,20,-1,V7");
    const std::string before = out.toText();
    for (const char* text : rejected)
    {
        EXPECT_FALSE (GenProg::fromText (text, out)) << text;
        EXPECT_EQ (out.toText(), before) << text;
        EXPECT_STREQ (out.prog.name, "Keep");
    }
    const std::string bytes ("1;g=\0;c=0,11,-1,I", 17); // NUL inside the group
    EXPECT_TRUE (GenProg::fromText (bytes, out));        // reads as 0
    EXPECT_EQ (out.prog.group, 0);
}

TEST (GenProg, FromTextReadsOneChordMajorPart)
{
    const GenProg p = parsed ("1;g=0;c=0,11,-1,I");
    EXPECT_FALSE (p.prog.minor);
    EXPECT_EQ (p.length, 1);
    EXPECT_EQ (p.number, 0);
    EXPECT_STREQ (p.prog.name, "Song Lab 0");
    EXPECT_EQ (p.prog.chordCount, 12);
    EXPECT_EQ (p.prog.stepCount, 1);
    EXPECT_EQ (p.prog.chords[0].weight, 2);
    EXPECT_EQ (p.prog.chords[0].fill, kFillOwn);
    EXPECT_STREQ (p.prog.chords[0].label, "I");
    for (int e = 1; e < 12; ++e)
    {
        EXPECT_NE (p.prog.chords[e].fill, kFillOwn) << e;
        EXPECT_EQ (p.prog.chords[e].weight, 0) << e;
        EXPECT_EQ (p.prog.chords[e].label, nullptr) << e;
    }
    expectSelfReferences (p);
}

TEST (GenProg, FromTextBringsChordPiecesIntoRange)
{
    // Roots wrap into 0 to 11, so 14 becomes 2 and -1 becomes 11. Qualities are clamped to 0 to
    // 23. A negative bass becomes -1 and a large one wraps, so 13 becomes 1. A piece with only two
    // numbers is skipped, and a ninth chord is dropped. Twenty digits saturate at INT32_MAX, and
    // 2147483647 leaves 7 when divided by 12.
    const struct
    {
        // Labels keep 15 bytes plus the terminator and are cut between characters: five 3-byte
        // characters fit exactly and the sixth goes. A space or tab ends the label, whereas the
        // bytes 0x01 and 0x1f are removed and reading goes on.
        std::string chords;
        std::vector<Chord> want;
    } cases[] = {
        { "14,30,13,X|-1,5,-7,bVII|3,4|0,11,-1,", { { 2, 23, 1, "X" }, { 11, 5, -1, "bVII" }, { 0, 11, -1, "" } } },
        { "1,1,-1,a|2,2,-1,b|3,3,-1,c|4,4,-1,d|5,5,-1,e|6,6,-1,f|7,7,-1,g|8,8,-1,h|9,9,-1,i",
          { { 1, 1, -1, "a" }, { 2, 2, -1, "b" }, { 3, 3, -1, "c" }, { 4, 4, -1, "d" }, { 5, 5, -1, "e" }, { 6, 6, -1, "f" }, { 7, 7, -1, "g" }, { 8, 8, -1, "h" } } },
        { "0,11,-1,ABCDEFGHIJKLMNOPQRST", { { 0, 11, -1, "ABCDEFGHIJKLMNO" } } },
        { "0,11,-1,I V", { { 0, 11, -1, "I" } } },
        { "0,11,-1,I\tV", { { 0, 11, -1, "I" } } },
        { "0,11,-1,I\x01\x1fV", { { 0, 11, -1, "IV" } } },
        { "0,11,-1,\xe3\x83\xbb\xe3\x83\xbb\xe3\x83\xbb\xe3\x83\xbb\xe3\x83\xbb\xe3\x83\xbb", // six 3-byte characters
          { { 0, 11, -1, "\xe3\x83\xbb\xe3\x83\xbb\xe3\x83\xbb\xe3\x83\xbb\xe3\x83\xbb" } } },
        { "0,11,-1,I\xff\xc3", { { 0, 11, -1, "I" } } },                               // broken UTF-8 dropped
        { "99999999999999999999,-99999999999999999999,99999999999999999999,x", { { 7, 0, 7, "x" } } }, // saturated
        { "-2147483648,0,-2147483648,y", { { 4, 0, -1, "y" } } },
    };
    for (const auto& t : cases)
    {
        const GenProg p = parsed ("1;g=5;c=" + t.chords);
        ASSERT_EQ (p.length, (int32_t) t.want.size()) << t.chords;
        for (size_t i = 0; i < t.want.size(); ++i)
        {
            EXPECT_EQ (p.chords[i].root, t.want[i].root) << t.chords << " chord " << i;
            EXPECT_EQ (p.chords[i].quality, t.want[i].quality) << t.chords << " chord " << i;
            EXPECT_EQ (p.chords[i].bass, t.want[i].bass) << t.chords << " chord " << i;
            EXPECT_STREQ (p.labels[i], t.want[i].label) << t.chords << " chord " << i;
        }
        expectSelfReferences (p);
    }
    // Several chord fields add up, eight in all.
    EXPECT_EQ (parsed ("1;g=0;c=0,11,-1,I|7,11,-1,V;x=1;c=9,12,-1,vi;c=5,11,-1,IV").length, 4);
}

TEST (GenProg, FromTextNamesByNumberOrTitle)
{
    // A title wins over the number, and a repeated field takes its last value. Without a title,
    // numbers from 1000 up are named as a chorus with 1000 taken off, so 1012 gives "Song Lab 12
    // chorus". A title left empty by cleaning falls back to the number. Literals such as "\x1f"
    // "day" are split because the hex escape would otherwise swallow the d and the a.
    const struct
    {
        const char* fields;
        const char* name;
        const char* title;
        int32_t number;
    } cases[] = {
        { "n=999", "Song Lab 999", "", 999 },
        { "n=1000", "Song Lab 0 chorus", "", 1000 },
        { "n=1012", "Song Lab 12 chorus", "", 1012 },
        { "n=1012;t=Sunday", "Sunday", "Sunday", 1012 },
        { "t=Sunday;t=Monday;n=3;n=4", "Monday", "Monday", 4 },
        { "n=99999999999999999999", "Song Lab 2147482647 chorus", "", INT32_MAX },
        { "n=-99999999999999999999", "Song Lab -2147483648", "", INT32_MIN },
        { "t=Su\x01n\x1f" "day\x7f", "Sunday\x7f", "Sunday\x7f", 0 },
        { "t=\x01\x02", "Song Lab 0", "", 0 },
        { "t=\xff\xfe" "ab", "ab", "ab", 0 },
        { "t=+ \xed\x95\x9c\xea\xb8\x80|\"x\"", "+ \xed\x95\x9c\xea\xb8\x80|\"x\"", "+ \xed\x95\x9c\xea\xb8\x80|\"x\"", 0 },
        { "t=0123456789012345678901234567890123456789012", "012345678901234567890123456789012345678", "012345678901234567890123456789012345678", 0 },
    };
    for (const auto& t : cases)
    {
        const GenProg p = parsed (std::string ("1;g=1;") + t.fields + ";c=0,11,-1,I");
        EXPECT_STREQ (p.prog.name, t.name) << t.fields;
        EXPECT_STREQ (p.title, t.title) << t.fields;
        EXPECT_EQ (p.number, t.number) << t.fields;
    }
}

TEST (GenProg, SetTitleCleansCutsAtCharactersAndRenames)
{
    std::string japanese = "+ ";
    for (int i = 0; i < 30; ++i)
        japanese += "\xe6\x97\xa5"; // 日
    // setTitle drops ; | and ", whereas fromText keeps | and " in a title. The limit is 39 bytes:
    // two bytes plus twelve 3-byte characters make 38, and a thirteenth would need 41. Incomplete
    // UTF-8 sequences are left out.
    const struct
    {
        std::string title, stored, name;
    } cases[] = {
        { "a;b|c\"d", "abcd", "abcd" },
        { std::string (50, 'x'), std::string (39, 'x'), std::string (39, 'x') },
        { "\x01\x02\t\n\x1f", "", "Song Lab 7 chorus" },
        { japanese, japanese.substr (0, 38), japanese.substr (0, 38) },
        { "\xc3(ok\xe2\x82", "(ok", "(ok" },
    };
    for (const auto& t : cases)
    {
        GenProg p = partOf ({ { 0, 11, -1, "I" } }, 0, false, 1007);
        p.setTitle (t.title);
        EXPECT_EQ (std::string (p.title), t.stored);
        EXPECT_EQ (std::string (p.prog.name), t.name);
        EXPECT_EQ (p.prog.name, p.nameBuf);
    }

    GenProg source = partOf ({ { 0, 11, -1, "I" }, { 7, 11, -1, "V" } });
    source.setTitle ("Source");
    // Renaming the copy must not reach the source, nor the other way round. With a plainly copied
    // pointer, the copy's name would still lead into the source's buffer.
    GenProg copy (source);
    copy.setTitle ("Copy");
    EXPECT_STREQ (source.prog.name, "Source");
    EXPECT_STREQ (copy.prog.name, "Copy");
    GenProg assigned;
    assigned = copy;
    assigned.setTitle ("Third");
    EXPECT_STREQ (copy.prog.name, "Copy");
    expectSelfReferences (assigned);
    assigned = assigned;
    EXPECT_STREQ (assigned.prog.name, "Third");
    expectSelfReferences (assigned);
}

TEST (GenProg, BuildPicksMainChords)
{
    const Chord I { 0, 11, -1, "I" }, V { 7, 11, -1, "V" }, IV { 5, 11, -1, "IV" }, ii { 2, 12, -1, "ii" };
    const struct
    {
        std::vector<Chord> part;
        std::vector<int> weights; // of the part's own entries, in order of first use
    } cases[] = {
        { { I, V, I, IV }, { 2, 2, 1 } },  // V ties IV and came first
        { { V, IV, I }, { 2, 1, 2 } },     // I stands on the key's root
        { { ii, V, ii, V }, { 2, 2 } },
        { { V, V, V }, { 2 } },
        { { IV, V, ii, I, I }, { 2, 1, 1, 2 } }, // I most used, then IV first of the tie
    };
    for (const auto& t : cases)
    {
        const GenProg p = partOf (t.part);
        for (size_t e = 0; e < t.weights.size(); ++e)
            EXPECT_EQ (p.prog.chords[e].weight, t.weights[e]) << "entry " << e << " of " << t.part.size();
        // The entry after the last expected one must be a fill, which shows that repeats were
        // merged. stepCount still counts them, so V V V has one own entry and three steps.
        EXPECT_NE (p.prog.chords[t.weights.size()].fill, kFillOwn);
        EXPECT_EQ (p.prog.stepCount, (int32_t) t.part.size());
    }
    // A built part without chords still has twelve entries, unlike a default one, whose chordCount
    // is 0.
    const GenProg empty = partOf ({});
    EXPECT_EQ (empty.prog.chordCount, 12);
    EXPECT_EQ (empty.prog.stepCount, 0);
    EXPECT_EQ (empty.toText(), "");
}

TEST (GenProg, BuiltLikeAxisItEqualsTheLibrarySong)
{
    const GenProg p = partOf ({ { 0, 11, -1, "I" }, { 7, 11, -1, "V" }, { 9, 12, -1, "vi" }, { 5, 11, -1, "IV" } }, 6);
    const Progression& axis = kProgressions[120];
    ASSERT_STREQ (axis.name, "Axis");
    EXPECT_EQ (p.prog.chordCount, axis.chordCount);
    EXPECT_EQ (p.prog.stepCount, axis.stepCount);
    for (int s = 0; s < axis.stepCount; ++s)
        EXPECT_EQ (p.prog.steps[s], axis.steps[s]);
    for (int e = 0; e < 12; ++e)
    {
        const ProgChord &got = p.prog.chords[e], &want = axis.chords[e];
        EXPECT_EQ (got.root, want.root) << e;
        EXPECT_EQ (got.quality, want.quality) << e;
        EXPECT_EQ (got.bass, want.bass) << e;
        EXPECT_EQ (got.fill, want.fill) << e;
        EXPECT_EQ (got.weight, want.weight) << e;
        EXPECT_EQ (got.label == nullptr, want.label == nullptr) << e;
        if (got.label != nullptr && want.label != nullptr)
        {
            EXPECT_STREQ (got.label, want.label) << e;
        }
    }
}

TEST (GenProg, SelfReferencesSurviveGrowEraseSortAndSwap)
{
    std::vector<GenProg> parts;
    std::mt19937 rng (7);
    for (int n = 0; n < 200; ++n)
    {
        // 37 and 200 share no factor, so the 200 numbers all differ and the sort has one result.
        // They stay below 1000, which is why the expected name needs no chorus form. The third
        // chord repeats the first, so their shared entry must keep pointing at labels[0].
        GenProg p = partOf ({ { n % 12, 11, -1, "I" }, { (n + 7) % 12, 12, -1, "v" }, { n % 12, 11, -1, "I" } }, n % 17, false, (n * 37) % 200);
        if (n % 3 == 0)
            p.setTitle ("Title " + std::to_string (n));
        parts.push_back (p); // grows, moving every earlier part
    }
    parts.erase (parts.begin() + 50, parts.begin() + 80);
    std::sort (parts.begin(), parts.end(), [] (const GenProg& a, const GenProg& b) { return a.number < b.number; });
    std::swap (parts[0], parts[1]);
    std::shuffle (parts.begin(), parts.end(), rng);
    std::vector<GenProg> other (3);
    parts.swap (other);
    parts.swap (other);
    for (const auto& p : parts)
    {
        expectSelfReferences (p);
        const std::string expected = p.title[0] != '\0' ? std::string (p.title) : "Song Lab " + std::to_string (p.number);
        EXPECT_EQ (std::string (p.prog.name), expected);
    }
}

TEST (GenProg, TextRoundTripsRandomParts)
{
    const char* words[] = { "Sunday", "a,b", "=x=", "\xe6\x97\xa5\xe6\x9b\x9c", "\xed\x95\x9c\xea\xb8\x80", "(!?)", "'q'", "+ 1" };
    const char* labelText[] = { "I", "bVII", "V/VII", "iv6", "", "IVmaj7#11", "\xe2\x99\xadVI" };
    std::mt19937 rng (2024);
    auto pick = [&] (int n) { return std::uniform_int_distribution<int> (0, n - 1) (rng); };
    for (int run = 0; run < 500; ++run)
    {
        GenProg p;
        p.number = pick (3000) - 100;
        p.length = pick (9);
        for (int i = 0; i < p.length; ++i)
        {
            p.chords[i] = { pick (12), pick (24), pick (13) - 1, "" };
            std::snprintf (p.labels[i], sizeof (p.labels[i]), "%s", labelText[pick (7)]);
        }
        p.build (pick (17), pick (2) == 1);
        std::string title;
        // At most three words of up to six bytes, each with a space, so no title reaches the
        // 39-byte limit. The words include a comma and = because the text format uses both as
        // separators.
        for (int w = pick (4); w > 0; --w)
            title += std::string (words[pick (8)]) + " ";
        p.setTitle (title);

        const std::string text = p.toText();
        if (p.length == 0)
        {
            EXPECT_EQ (text, "");
            continue;
        }
        GenProg back;
        ASSERT_TRUE (GenProg::fromText (text, back)) << text;
        EXPECT_EQ (back.prog.group, p.prog.group);
        EXPECT_EQ (back.prog.minor, p.prog.minor);
        EXPECT_EQ (back.number, p.number);
        EXPECT_STREQ (back.title, p.title);
        EXPECT_STREQ (back.prog.name, p.prog.name);
        ASSERT_EQ (back.length, p.length);
        for (int i = 0; i < p.length; ++i)
        {
            EXPECT_EQ (back.chords[i], p.chords[i]) << text;
            EXPECT_STREQ (back.labels[i], p.labels[i]) << text;
        }
        EXPECT_EQ (back.toText(), text);
        expectSelfReferences (back);
    }
}

TEST (GenProg, HostileTextsNeverCrash)
{
    std::mt19937 rng (99);
    std::vector<std::string> texts;
    std::string big = "1;g=3;c=";
    for (int i = 0; i < 100000; ++i)
        big += "1,2,3,L|";
    texts.push_back (big);
    // One megabyte beginning 1;=;;=;; gives a very long run of fields that are empty or have
    // neither key nor value.
    std::string meg (1 << 20, ';');
    meg[0] = '1';
    for (size_t i = 2; i < meg.size(); i += 3)
        meg[i] = '=';
    texts.push_back (meg);
    for (int n = 0; n < 2000; ++n)
    {
        std::string t = "1;";
        const int len = std::uniform_int_distribution<int> (0, 80) (rng);
        const char alphabet[] = "gmntc=;|,-0123456789 \t\xff\x80\xe3";
        // Even runs draw from the format's own characters, which gets them further into the
        // parser; odd runs use any byte, NUL included. sizeof counts the terminating NUL and the
        // distribution includes its upper bound, hence the 2.
        for (int k = 0; k < len; ++k)
            t += n % 2 == 0 ? alphabet[std::uniform_int_distribution<int> (0, sizeof (alphabet) - 2) (rng)]
                            : (char) std::uniform_int_distribution<int> (0, 255) (rng);
        texts.push_back (t);
    }
    for (const auto& t : texts)
    {
        GenProg out;
        if (! GenProg::fromText (t, out))
        {
            EXPECT_EQ (out.length, 0);
            continue;
        }
        EXPECT_GE (out.length, 1);
        EXPECT_LE (out.length, 8);
        expectSelfReferences (out);
        // The first reading may drop or clamp parts of the input, so the text written from it is
        // compared after a second pass, not with t.
        GenProg again;
        ASSERT_TRUE (GenProg::fromText (out.toText(), again));
        EXPECT_EQ (again.toText(), out.toText());
    }
}
