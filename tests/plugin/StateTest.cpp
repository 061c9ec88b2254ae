#include "tests/plugin/ProcessorFixture.h"

#include <thread>

using namespace zevo::test;

namespace
{
// Every parameter at its lower (or upper) end, the rest left as they are.
void setAllToEnd (TolvaneChordsProcessor& p, bool upper)
{
    for (auto* param : p.getParameters())
        param->setValueNotifyingHost (upper ? 1.0f : 0.0f);
}

std::vector<float> plainValues (TolvaneChordsProcessor& p)
{
    std::vector<float> values;
    for (auto* param : p.getParameters())
        values.push_back (dynamic_cast<juce::RangedAudioParameter*> (param)->convertFrom0to1 (param->getValue()));
    return values;
}

juce::MemoryBlock stateWithXml (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    auto xml = juce::parseXML (xmlText);
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block;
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
    EXPECT_EQ (saveState (p), saveState (p));
}

TEST (State, TheBlockIsJucesBinaryXmlWithOneParamPerParameter)
{
    TolvaneChordsProcessor p;
    const auto block = saveState (p);
    ASSERT_GT (block.getSize(), 8u);
    EXPECT_EQ (juce::String ((const char*) block.getData(), 4), "VC2!");

    auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "TolvaneChords");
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
    const char eightBytes[8] = { 'V', 'C', '2', '!', 1, 0, 0, 0 };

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
    auto xml = juce::AudioProcessor::getXmlFromBinary (saveState (p).getData(), (int) saveState (p).getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "TolvaneChords");
}

TEST (State, OutOfRangeValuesAreClampedIntoTheParameter)
{
    TolvaneChordsProcessor p;
    const auto block = stateWithXml ("<TolvaneChords><PARAM id=\"variation\" value=\"0\"/>"
                                     "<PARAM id=\"progression\" value=\"99999\"/><PARAM id=\"velTop\"/></TolvaneChords>");
    p.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (plainValue (p, "variation"), 1.0f);
    EXPECT_EQ (plainValue (p, "progression"), 766.0f);
    EXPECT_EQ (plainValue (p, "velTop"), 100.0f); // a PARAM without "value" takes the default
}

TEST (State, SaveAndRestoreOnAHostThreadWhileTheTickRuns)
{
    TolvaneChordsProcessor p;
    TolvaneChordsProcessor other;
    setPlain (other, "progression", 400.0f);
    const auto wanted = saveState (other);

    std::atomic<bool> done { false };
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
    while (! done)
        pumpMessages (5);
    host.join();
    EXPECT_EQ (plainValue (p, "progression"), 400.0f);
}
