/*
 * Saves a processor's state to a memory block, restores it into the same or another processor, and
 * compares plain values, saved bytes or parsed XML. Round trips come first, then blocks that must
 * be refused whole, then single entries that are bad, missing or unknown, and last a save and
 * restore loop on a second thread. Where a block must change nothing, a save taken beforehand is
 * compared with a new one. That comparison rests on two saves of an unchanged processor being
 * identical.
 */
#include "tests/plugin/ProcessorFixture.h"

#include <thread>

using namespace zevo::test;

namespace
{
// Every parameter at its lower (or upper) end, the rest left as they are.
void setAllToEnd (TolvaneChordsProcessor& p, bool upper)
{
    // The value is normalised, so 0 and 1 are the ends of the range whatever units the parameter
    // uses.
    for (auto* param : p.getParameters())
        param->setValueNotifyingHost (upper ? 1.0f : 0.0f);
}

// Values in the parameters' own units, in the order of getParameters(), so the vectors of two
// processors compare index by index. It relies on every parameter being a RangedAudioParameter.
std::vector<float> plainValues (TolvaneChordsProcessor& p)
{
    std::vector<float> values;
    for (auto* param : p.getParameters())
        values.push_back (dynamic_cast<juce::RangedAudioParameter*> (param)->convertFrom0to1 (param->getValue()));
    return values;
}

// One valid entry, key = 3, followed by a chain of nested n elements; depth 2 gives one n inside
// another. The valid entry tells whether the block was restored.
std::string nestedText (const std::string& root, int depth)
{
    std::string s = "<" + root + "><PARAM id=\"key\" value=\"3\"/>";
    for (int i = 0; i < depth; ++i)
        s += "<n>";
    for (int i = 0; i < depth; ++i)
        s += "</n>";
    return s + "</" + root + ">";
}
} // namespace

TEST (State, EveryParameterAtEitherEndSurvivesARoundTrip)
{
    for (bool upper : { false, true })
    {
        SCOPED_TRACE (upper ? "upper ends" : "lower ends");
        TolvaneChordsProcessor source;
        setAllToEnd (source, upper);
        const auto block = saveState (source);

        TolvaneChordsProcessor target;
        // The target starts at the opposite end, so a parameter the restore skipped would differ
        // from the source.
        setAllToEnd (target, ! upper);
        target.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (plainValues (target), plainValues (source));
    }
}

TEST (State, SavedVariationReplacesTheDrawnOne)
{
    TolvaneChordsProcessor source;
    setPlain (source, "variation", 777.0f);
    const auto block = saveState (source);
    TolvaneChordsProcessor target;
    target.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (plainValue (target, "variation"), 777.0f);
}

TEST (State, SavingTwiceGivesTheSameBytes)
{
    TolvaneChordsProcessor p;
    // Other tests compare whole saves to show that nothing changed; a counter or time stamp in the
    // state would break them.
    EXPECT_EQ (saveState (p), saveState (p));
}

TEST (State, TheBlockIsJucesBinaryXmlWithOneParamPerParameter)
{
    TolvaneChordsProcessor p;
    const auto block = saveState (p);
    // The format opens with four bytes of magic and four of text length, so eight bytes or fewer
    // hold no text.
    ASSERT_GT (block.getSize(), 8u);
    EXPECT_EQ (juce::String ((const char*) block.getData(), 4), "VC2!");

    auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "TolvaneChords");
    // Adding or removing a parameter changes this number, and with it the 59 + 3 in the test of
    // unknown content.
    EXPECT_EQ (xml->getNumChildElements(), 59);
    for (auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        EXPECT_TRUE (child->hasAttribute ("id") && child->hasAttribute ("value"));
    }
}

TEST (State, BlocksThatAreNotOurStateChangeNothing)
{
    TolvaneChordsProcessor p;
    setPlain (p, "progression", 12.0f);
    setPlain (p, "key", 5.0f);
    const auto before = saveState (p);

    juce::MemoryBlock wrongMagic (before);
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    juce::MemoryBlock zeroLength (before);
    std::memset (static_cast<char*> (zeroLength.getData()) + 4, 0, 4);
    // A header with nothing behind it: the length announces one byte of text, and the block ends
    // there.
    const char eightBytes[8] = { 'V', 'C', '2', '!', 1, 0, 0, 0 };

    // The zeros inside the literal would stop strlen after five bytes, so the size comes from
    // sizeof, less the terminator. The header announces 0x40 = 64 bytes of text while 17 follow.
    static const char garbage[] = "VC2!\x40\0\0\0<<<not xml at all";
    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "empty", juce::MemoryBlock() },
        { "eight bytes", juce::MemoryBlock (eightBytes, 8) },
        { "wrong magic", wrongMagic },
        { "text length 0", zeroLength },
        { "another root", stateWithXml ("<OtherPlugin><PARAM id=\"key\" value=\"3\"/></OtherPlugin>") },
        { "garbage", juce::MemoryBlock (garbage, sizeof (garbage) - 1) },
    };

    for (auto& [name, block] : cases)
    {
        SCOPED_TRACE (name);
        p.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (saveState (p), before);
    }
    p.setStateInformation (nullptr, 0);
    EXPECT_EQ (saveState (p), before);
}

TEST (State, BlocksTheXmlParserCannotTakeAreRefusedUnread)
{
    // Nested deep enough to overflow the parser's stack in any build, with our
    // root or another; an instruction and text that make the parser loop for
    // ever. A modest nesting, well within the limit, still restores.
    TolvaneChordsProcessor p;
    const auto before = saveState (p);
    // All three texts are well-formed XML, so a check for broken markup alone would not stop them.
    // The nested part of a deep case is 60000 times 7 characters, 420000 in all.
    const std::pair<const char*, std::string> cases[] = {
        { "deep", nestedText ("TolvaneChords", 60000) },
        { "deep, another root", nestedText ("SomethingElse", 60000) },
        { "instruction and text", "<TolvaneChords><PARAM id=\"key\" value=\"3\"/><?x?>t</TolvaneChords>" },
    };
    for (const auto& [what, text] : cases)
    {
        SCOPED_TRACE (what);
        const auto block = stateWithText (text);
        p.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (saveState (p), before);
    }

    // The same shape with 50 levels: the refusal above is due to depth, not to the unknown n
    // elements, and a processor that has refused blocks can still restore.
    const auto modest = stateWithText (nestedText ("TolvaneChords", 50));
    p.setStateInformation (modest.getData(), (int) modest.getSize());
    EXPECT_EQ (plainValue (p, "key"), 3.0f);
}

TEST (State, ValuesThatAreNotFiniteKeepTheParameter)
{
    // JUCE reads "nan" and "inf" as numbers; no parameter may take them.
    TolvaneChordsProcessor p;
    setPlain (p, "graceMs", 80.0f);
    setPlain (p, "graceOverlap", 20.0f);
    const auto before = plainValues (p);
    // "1e999" looks like an ordinary number but exceeds the range of a double, about 1.8e308, so
    // it reads as infinity.
    for (const char* text : { "nan", "NaN", "-nan", "inf", "-inf", "Infinity", "1e999" })
    {
        SCOPED_TRACE (text);
        juce::String xml = "<TolvaneChords>";
        for (auto* param : p.getParameters())
            xml << "<PARAM id=\"" << dynamic_cast<juce::AudioProcessorParameterWithID*> (param)->getParameterID()
                << "\" value=\"" << text << "\"/>";
        const auto block = stateWithText ((xml + "</TolvaneChords>").toStdString());
        p.setStateInformation (block.getData(), (int) block.getSize());
        // NaN is unequal even to itself, so one that reached a parameter fails this comparison.
        EXPECT_EQ (plainValues (p), before);

        const auto saved = saveState (p);
        const auto xmlSaved = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        ASSERT_NE (xmlSaved, nullptr);
        // "nan", "inf" and "Infinity" all contain an n, so one search for that letter covers them.
        for (auto* child : xmlSaved->getChildIterator())
            EXPECT_FALSE (child->getStringAttribute ("value").containsIgnoreCase ("n")) << child->toString();
    }
}

TEST (State, RootInAnyLetterCaseIsRestoredAndMissingParamsKeepTheirValues)
{
    TolvaneChordsProcessor p;
    setPlain (p, "velTop", 42.0f);
    setPlain (p, "key", 2.0f);

    const auto block = stateWithXml ("<tolvanechords><PARAM id=\"key\" value=\"7\"/>"
                                     "<PARAM id=\"noSuchParameter\" value=\"1\"/></tolvanechords>");
    p.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (plainValue (p, "key"), 7.0f);
    EXPECT_EQ (plainValue (p, "velTop"), 42.0f);
    // Pointer and size come from two separate saves. Both temporaries live until the end of the
    // statement, and the sizes agree because repeated saves are identical.
    auto xml = juce::AudioProcessor::getXmlFromBinary (saveState (p).getData(), (int) saveState (p).getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "TolvaneChords");
}

TEST (State, OutOfRangeValuesAreClampedIntoTheParameter)
{
    TolvaneChordsProcessor p;
    const auto block = stateWithXml ("<TolvaneChords><PARAM id=\"variation\" value=\"0\"/>"
                                     "<PARAM id=\"progression\" value=\"99999\"/><PARAM id=\"velTop\"/></TolvaneChords>");
    // 0 lies below variation's lower end and 99999 above progression's upper end; each lands on
    // the nearer end instead of being ignored.
    p.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (plainValue (p, "variation"), 1.0f);
    EXPECT_EQ (plainValue (p, "progression"), 766.0f);
    EXPECT_EQ (plainValue (p, "velTop"), 100.0f); // a PARAM without "value" takes the default
}

TEST (State, AParameterSavesTheValueInForceWhateverItsEntryHeld)
{
    // Each case: what the block's PARAM holds, the value before, the value after;
    // the next save holds that value as a number, never the block's text.
    const std::string digits (5000, '7');
    // Finite numbers are clamped and others ignored: 1e38 fits a float and gives 766, while 5000
    // sevens overflow even a double and leave progression at 12. Behind "0." the same digits are
    // about 0.778, which snaps to 1. An empty value keeps the old one, unlike a missing attribute,
    // which brings the default.
    const struct
    {
        const char* id;
        std::string entry; // the attributes after id
        float before, after;
    } cases[] = {
        { "key", "value=\"abc\"", 2.0f, 2.0f },
        { "key", "value=\"\u00bd\"", 3.0f, 3.0f },
        { "key", "value=\"4 \"", 2.0f, 4.0f },
        { "key", "value=\"\"", 5.0f, 5.0f },
        { "progression", "value=\"1e38\"", 12.0f, 766.0f },
        { "progression", "value=\"-1e38\"", 12.0f, 0.0f },
        { "progression", "value=\"" + digits + "\"", 12.0f, 12.0f },
        { "progression", "value=\"0." + digits + "\"", 12.0f, 1.0f },
        { "velTop", "", 42.0f, 100.0f },          // no value: the default, not the value before
        { "velTop", "other=\"1\"", 42.0f, 100.0f },
        { "wheelVoicing", "", 0.0f, 1.0f },
        { "variation", "value=\"12.7\"", 400.0f, 13.0f },
    };
    for (const auto& c : cases)
    {
        // Cut to 40 characters because two of the entries carry 5000 digits.
        SCOPED_TRACE (std::string (c.id) + " " + c.entry.substr (0, 40));
        TolvaneChordsProcessor p;
        ASSERT_NE (p.apvts.getParameter (c.id), nullptr);
        setPlain (p, c.id, c.before);
        const auto block = stateWithText ("<TolvaneChords><PARAM id=\"" + std::string (c.id) + "\" " + c.entry + "/></TolvaneChords>");
        p.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (plainValue (p, c.id), c.after);

        const auto saved = saveState (p);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        ASSERT_NE (xml, nullptr);
        int entries = 0;
        for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
            if (param->getStringAttribute ("id") == c.id)
            {
                ++entries;
                const auto text = param->getStringAttribute ("value");
                // No letters pass, so neither an exponent nor the block's "abc" can be in the
                // save; the length limit below catches the 5000 digits.
                EXPECT_TRUE (text.containsOnly ("0123456789.-")) << text;
                EXPECT_LT (text.length(), 30);
                EXPECT_EQ ((float) text.getDoubleValue(), c.after);
            }
        // The restored entry must be replaced, not joined by a second one with the same id.
        EXPECT_EQ (entries, 1);
    }
}

TEST (State, WhatThisVersionDoesNotKnowComesBackAsItCame)
{
    // A newer version's parameter, an attribute of the root, an element of its own
    // and an odd attribute on a known parameter's entry.
    const std::string future = "<PARAM id=\"futureParam\" value=\"abc\" curve=\"2\"/>";
    const std::string element = "<FUTURE a=\"1\"><X b=\"\u00bd\"/>text</FUTURE>";
    // With no id it belongs to no parameter, so it has to be carried along untouched, its 1e38
    // neither applied nor clamped.
    const std::string noId = "<PARAM value=\"1e38\"/>";
    const auto block = stateWithText ("<TolvaneChords futureFlag=\"yes\"><PARAM id=\"key\" value=\"7\"/>" + future + element
                                      + noId + "</TolvaneChords>");
    TolvaneChordsProcessor p;
    for (int i = 0; i < 3; ++i) // restore after restore: nothing piles up
        p.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (plainValue (p, "key"), 7.0f);

    const auto saved = saveState (p);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("futureFlag"), "yes");
    EXPECT_EQ (xml->getNumChildElements(), 59 + 3);
    for (const auto& part : { future, element, noId })
    {
        // The literals hold a non-ASCII character as UTF-8, so they are decoded as such before
        // parsing.
        const auto wanted = juce::parseXML (juce::String::fromUTF8 (part.data(), (int) part.size()));
        ASSERT_NE (wanted, nullptr);
        // Counting tells two failures apart: 0 means the part was lost, 2 or more that repeated
        // restores added it again. The comparison also wants the attributes in the same order.
        int same = 0;
        for (auto* child : xml->getChildIterator())
            same += child->isEquivalentTo (wanted.get(), false) ? 1 : 0;
        EXPECT_EQ (same, 1) << part;
    }

    // Saved and restored into another instance, the same again.
    TolvaneChordsProcessor other;
    other.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (saveState (other), saved);
}

TEST (State, SaveAndRestoreOnAHostThreadWhileTheTickRuns)
{
    TolvaneChordsProcessor p;
    TolvaneChordsProcessor other;
    setPlain (other, "progression", 400.0f);
    const auto wanted = saveState (other);

    std::atomic<bool> done { false };
    // Nothing may leave the test between here and join(): destroying a joinable std::thread ends
    // the process, so an ASSERT does not belong in between.
    std::thread host ([&]
    {
        for (int i = 0; i < 200; ++i)
        {
            juce::MemoryBlock block;
            p.getStateInformation (block);
            p.setStateInformation (wanted.getData(), (int) wanted.getSize());
        }
        done = true;
    });
    // This thread keeps the message loop turning while the other one saves and restores.
    while (! done)
        pumpMessages (5);
    host.join();
    // Each pass ends with the restore, so the last write is 400 however the two threads
    // interleave.
    EXPECT_EQ (plainValue (p, "progression"), 400.0f);
}
