/*
 * Compares what a host learns of the plug-in with fixed answers: the scan's description, the buses
 * and MIDI flags, the programs and the silent audio output. Apart from the scan, each test loads
 * its own instance through HostFixture, so nothing carries over from one to the next. The program
 * list is read from the component's VST3 unit interface by a visitor, as JUCE's host does not show
 * it.
 */
#include "tests/host/HostFixture.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

using namespace zevo::test;

TEST (HostIdentity, TheScanFindsOneInstrumentFromTolvane)
{
    const auto found = scanBundle();
    // This must stop the test on failure, as the first description is read next.
    ASSERT_EQ (found.size(), 1);
    const auto& d = *found[0];
    EXPECT_EQ (d.name, "Orvanto Rava - ZEVO");
    EXPECT_EQ (d.descriptiveName, "Orvanto Rava - ZEVO");
    EXPECT_EQ (d.manufacturerName, "TOLVANE");
    EXPECT_EQ (d.version, "1.0.30");
    EXPECT_EQ (d.pluginFormatName, "VST3");
    // JUCE's host takes the sub-categories as they stand, and calls it an instrument
    // only because they name one.
    EXPECT_EQ (d.category, "Instrument|Generator");
    EXPECT_TRUE (d.isInstrument);
    EXPECT_EQ (d.numInputChannels, 0);
    EXPECT_EQ (d.numOutputChannels, 2);
}

TEST (HostIdentity, BusesMidiAndTheFixedAnswers)
{
    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    auto& p = host.plugin();

    EXPECT_EQ (p.getName(), "Orvanto Rava - ZEVO");
    EXPECT_EQ (p.getBusCount (true), 0);
    // Asserted, not only expected: the bus fetched next is used through its pointer.
    ASSERT_EQ (p.getBusCount (false), 1);
    auto* out = p.getBus (false, 0);
    EXPECT_EQ (out->getName(), "Output");
    EXPECT_EQ (out->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE (out->isEnabledByDefault());
    EXPECT_TRUE (out->isEnabled());
    EXPECT_EQ (p.getTotalNumInputChannels(), 0);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_TRUE (p.producesMidi());
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
}

TEST (HostIdentity, TheOneProgramShowsAsNone)
{
    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    auto& p = host.plugin();
    const auto before = host.saveState();

    // The plug-in has one program. JUCE's VST3 client makes a program parameter
    // only for more than one, and JUCE's host lists programs only through that
    // parameter: so the host sees none, and asking for one changes nothing.
    EXPECT_EQ (p.getNumPrograms(), 0);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "");
    p.setCurrentProgram (3);
    // The block gives a program change the chance to reach the plug-in before the state is saved
    // again and compared byte for byte.
    host.process (64);
    EXPECT_EQ (host.saveState(), before);
}

namespace
{
// What a VST3 validator reads of the program lists, asked of the component's
// unit interface directly (JUCE's host lists no programs for this plug-in).
struct ProgramLists : juce::ExtensionsVisitor
{
    // Starts at -1, so a visitor that was never called, or found no unit interface, cannot pass
    // for a component with no lists.
    int lists = -1;
    std::vector<int> programCounts;
    std::vector<juce::String> listNames, firstProgramNames;

    void visitVST3Client (const VST3Client& client) override
    {
        // A successful queryInterface hands over a reference, which release() gives back at the
        // end; the early return holds none.
        Steinberg::Vst::IUnitInfo* units = nullptr;
        auto* component = client.getIComponentPtr();
        if (component == nullptr
            || component->queryInterface (Steinberg::Vst::IUnitInfo_iid, (void**) &units) != Steinberg::kResultOk
            || units == nullptr)
            return;
        lists = units->getProgramListCount();
        for (int i = 0; i < lists; ++i)
        {
            Steinberg::Vst::ProgramListInfo info {};
            // A list that gives no info is skipped, so the vectors can be shorter than the count
            // in lists.
            if (units->getProgramListInfo (i, info) != Steinberg::kResultOk)
                continue;
            programCounts.push_back (info.programCount);
            // VST3 names are zero-terminated 16-bit strings; the cast only gives them the
            // character type that JUCE's UTF-16 pointer expects.
            listNames.push_back (juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) info.name)));
            Steinberg::Vst::String128 name {};
            if (units->getProgramName (info.id, 0, name) == Steinberg::kResultOk)
                firstProgramNames.push_back (juce::String (juce::CharPointer_UTF16 ((const juce::CharPointer_UTF16::CharType*) name)));
        }
        units->release();
    }
};
} // namespace

TEST (HostIdentity, TheProgramListHoldsOneProgramWithTheName)
{
    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    ProgramLists seen;
    host.plugin().getExtensions (seen);
    ASSERT_EQ (seen.lists, 1);
    // Comparing the whole vector also proves that the list gave its info, so a first name exists
    // for the next line to read.
    ASSERT_EQ (seen.programCounts, std::vector<int> { 1 });
    EXPECT_FALSE (seen.listNames[0].isEmpty());
    EXPECT_EQ (seen.firstProgramNames, std::vector<juce::String> { "Orvanto Rava - ZEVO" });
}

TEST (HostIdentity, OutputIsSilentWhateverTheBlock)
{
    HostFixture host (48000.0, 512);
    ASSERT_TRUE (host.loaded()) << host.loadError();

    juce::AudioBuffer<float> audio (2, 512);
    for (int n : { 512, 0, 1, 333 })
    {
        SCOPED_TRACE (n);
        // The last argument keeps the 512-sample allocation while the buffer shrinks and grows
        // again.
        audio.setSize (2, n, false, false, true);
        // The buffer goes in filled with 0.5, so zeros afterwards mean that the block cleared it.
        // With n = 0 there is nothing to compare, and the case only shows that an empty block can
        // be run.
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (audio.getWritePointer (c), 0.5f, n);
        juce::MidiBuffer midi;
        host.plugin().processBlock (audio, midi);
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ (audio.getMagnitude (c, 0, n), 0.0f);
    }
}
