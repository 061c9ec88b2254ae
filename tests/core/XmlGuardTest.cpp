/*
 * Checks the guard that scans XML text for nesting depth before JUCE parses it, and the UTF-8
 * check beside it. Small helpers build nested text, ask the scan whether a text fits a limit, and
 * measure the tree the parser really made. Hand-written cases fix how depth is counted and what is
 * refused outright, then random texts compare the scan's verdict with the parsed depth. The last
 * tests try the guarded parse at its limit and the UTF-8 reader on good and broken bytes.
 */
#include "platform/XmlGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// All openers come before all closers, so depth 2 gives <a><a></a></a>; an empty close leaves
// every element open.
std::string nested (int depth, const std::string& open = "<a>", const std::string& close = "</a>")
{
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += open;
    for (int i = 0; i < depth; ++i)
        s += close;
    return s;
}

bool within (const std::string& text, int limit)
{
    return tolvane::xmlSafeToParse (text.data(), text.size(), limit);
}

// The depth of a parsed tree, walked without recursion.
int depthOf (const juce::XmlElement& root)
{
    int deepest = 0;
    // The root counts as 1, so <a><b/></a> measures 2; text nodes add no level.
    std::vector<std::pair<const juce::XmlElement*, int>> todo { { &root, 1 } };
    while (! todo.empty())
    {
        // Copies the entry, since pop_back destroys the one in the vector.
        const auto [e, d] = todo.back();
        todo.pop_back();
        deepest = std::max (deepest, d);
        for (const auto* child : e->getChildIterator())
            if (! child->isTextElement())
                todo.push_back ({ child, d + 1 });
    }
    return deepest;
}
} // namespace

TEST (XmlGuard, DepthCountsElementsNotOtherMarkup)
{
    struct Case { const char* what; std::string text; int depth; };
    const std::vector<Case> cases = {
        { "plain", "<a><b><c/></b></a>", 3 },
        { "attributes with > and />", "<a x=\"/>\" y='>'><b z=\"a/>b\"></b></a>", 2 },
        { "a comment in a tag hides />", "<a <!-- /> -->><b <!-- /> -->></b></a>", 2 },
        { "comments and CDATA", "<a><!-- <b><c><d> --><![CDATA[<b><c><d>]]></a>", 1 },
        { "an XML declaration", "<?xml version=\"1.0\"?>\n<a><b/></a>", 2 },
        { "a close tag of any name", "<a><b></x><c></y></z>", 2 },
        { "a gap after <", "< a>< b></b></a>", 2 },
        { "text around", "x > y <a>t</a> z", 1 },
        { "entities and letters beyond ASCII", "<a n=\"R&amp;B \xc3\xa9 &#233;&#xE9;\">&lt;b&gt; &quot;\xe6\x97\xa5\xe6\x9c\xac\"<b/></a>", 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_TRUE (within (c.text, c.depth));
        // Passing at the depth and failing one below pins the count exactly: the first case passes
        // at 3 and is refused at 2.
        EXPECT_FALSE (within (c.text, c.depth - 1));
    }
    // Empty input holds no element, so even a limit of 0 admits it.
    EXPECT_TRUE (tolvane::xmlSafeToParse (nullptr, 0, 0));
}

TEST (XmlGuard, TextTheParserMishandlesIsRefusedAtAnyDepth)
{
    // JUCE's parser loops for ever on an instruction followed by text inside an
    // element, and turns a declaration's entities into elements the scan cannot see.
    // An unknown entity's text is parsed as elements too; and inside a tag the
    // parser's letters and spaces beyond ASCII depend on the locale.
    for (const char* text : { "<a><?x?>t</a>", "<a><?x?> <b/></a>", "<a <?x?>></a>", "<!DOCTYPE a><a/>",
                              "<!DOCTYPE a [<!ENTITY e \"&lt;b>\">]><a>&e;</a>", "<a><!ELEMENT b></a>",
                              "<a>&<b><b>;</a>", "<a x=\"&e;\"/>", "<a>&#;</a>", "<a\xe3\x80\x80></a>", "<a \xc3\xa9=\"1\"></a>" })
        EXPECT_FALSE (within (text, 1000)) << text;
}

TEST (XmlGuard, TextThatPassesNeverParsesDeeperThanTheLimit)
{
    // Random pieces, hostile ones among them: whatever passes the check at a
    // limit parses (when it parses, and it never hangs) no deeper than that limit.
    const std::vector<std::string> pieces = {
        "<a>", "</a>", "<b x=\"1\">", "<c/>", "<d y='/>'>", "<e z=\">\">", "<!-- <a> -->", "<f <!-- /> -->>",
        "<![CDATA[<a>]]>", "<?pi <a> ?>", "text", "\"", "'", "<", ">", "/>", "< h>", "</>", "&amp;", "&lt;a>", "<!x>",
        "&", ";", "=", " ", "<i j>", "<k l=m>", "<n o = \"p\" >", "\xc3\xa9", "<q\xc3\xa9>", "&#60;", "<r/ >",
    };
    // The fixed seed repeats the same texts in each run, so a failure can be reproduced.
    juce::Random random (20261231);
    for (int run = 0; run < 20000; ++run)
    {
        // The wrapper itself takes one level, so at limit 1 no parsed element may sit inside it.
        std::string text = "<root>";
        const int count = 1 + random.nextInt (40);
        for (int i = 0; i < count; ++i)
            text += pieces[(size_t) random.nextInt ((int) pieces.size())];
        text += "</root>";

        const int limit = 1 + random.nextInt (8);
        // A refusal is no failure here: only texts wrongly let through are looked for, not texts
        // wrongly refused.
        if (! within (text, limit))
            continue;
        if (auto xml = juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size())))
        {
            ASSERT_LE (depthOf (*xml), limit) << text;
        }
    }
}

TEST (XmlGuard, DeepTextIsRefusedBeforeItIsParsed)
{
    // Deep enough to overflow the parser's stack; the guard answers without parsing.
    for (const auto& [open, close] : { std::pair<std::string, std::string> { "<a>", "</a>" }, { "<a x='1'>", "" }, { "< a >", "</>" } })
    {
        const auto deep = nested (100000, open, close);
        // The scan is asked by itself first, then the guarded parse must return null for the same
        // text.
        EXPECT_FALSE (within (deep, tolvane::kMaxXmlDepth)) << open;
        EXPECT_EQ (tolvane::parseXmlGuarded (juce::String (deep)), nullptr) << open;
    }

    // The limit is inclusive: exactly kMaxXmlDepth levels parse in full, one more gives null.
    const auto edge = nested (tolvane::kMaxXmlDepth);
    auto xml = tolvane::parseXmlGuarded (juce::String (edge));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (depthOf (*xml), tolvane::kMaxXmlDepth);
    EXPECT_EQ (tolvane::parseXmlGuarded (juce::String (nested (tolvane::kMaxXmlDepth + 1))), nullptr);
    EXPECT_EQ (tolvane::parseXmlGuarded ("no markup at all"), nullptr);
}

TEST (XmlGuard, Utf8TableReadsUpToTheFirstZero)
{
    // The third row needs its explicit length of 4 to keep the bytes after the zero; the bad lead
    // byte there must go unread. The surrogate row encodes U+D800, and the row after it U+110000,
    // one past the last code point.
    const std::pair<std::string, bool> cases[] = {
        { "plain <a/>", true },
        { "\xe6\x9c\x9d\xf0\x9f\x8e\xb9 \xc3\xa9", true },
        { std::string ("ok\0\xc7", 4), true },
        { "cut at the end \xe6\x9c", false },
        { "lead byte last \xc7", false },
        { "overlong \xc0\xaf", false },
        { "surrogate \xed\xa0\x80", false },
        { "beyond U+10FFFF \xf4\x90\x80\x80", false },
        { "stray continuation \x80", false },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ (tolvane::utf8WellFormed (text.data(), text.size()), expected) << text;
}
