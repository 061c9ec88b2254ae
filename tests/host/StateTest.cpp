#include "tests/host/HostFixture.h"
#include "tests/support/ParameterTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace zevo::test;

namespace
{
// Every parameter at its lower or upper end, as host automation would put it.
void setAllToEnd (HostFixture& host, bool upper)
{
    for (auto* p : host.parameters())
        p->setValueNotifyingHost (upper ? 1.0f : 0.0f);
    host.process (32); // a VST3 component hears of parameter changes in its next block
}

float valueIn (const juce::XmlElement& state, const char* id)
{
    for (auto* param : state.getChildWithTagNameIterator ("PARAM"))
        if (param->getStringAttribute ("id") == id)
            return (float) param->getDoubleAttribute ("value", -12345.0);
    return -12345.0f;
}
} // namespace

TEST (HostState, EveryParameterAtEitherEndSurvivesASaveAndRestore)
{
    for (bool upper : { false, true })
    {
        SCOPED_TRACE (upper ? "upper ends" : "lower ends");
        HostFixture source;
        ASSERT_TRUE (source.loaded()) << source.loadError();
        setAllToEnd (source, upper);
        const auto block = source.saveState();

        auto saved = pluginStateFromHostState (block);
        ASSERT_NE (saved, nullptr);
        EXPECT_EQ (saved->getTagName(), "TolvaneChords");

        HostFixture target;
        ASSERT_TRUE (target.loaded()) << target.loadError();
        setAllToEnd (target, ! upper);
        target.restoreState (block);
        auto restored = target.pluginState();
        ASSERT_NE (restored, nullptr);

        const auto params = target.parameters();
        for (size_t i = 0; i < parameterTable().size(); ++i)
        {
            const auto& row = parameterTable()[i];
            SCOPED_TRACE (row.id);
            const float end = upper ? row.hi : row.lo;
            EXPECT_FLOAT_EQ (valueIn (*saved, row.id), end);
            EXPECT_FLOAT_EQ (valueIn (*restored, row.id), end);
            EXPECT_EQ (params[(int) i]->getValue(), upper ? 1.0f : 0.0f);
        }
    }
}

TEST (HostState, AfterARestoreTheHostReadsExactlyTheRestoredValues)
{
    // A validator's order: the state saved, every parameter moved to a value
    // between two legal ones on the side of the saved value (a boolean at 0.75 or
    // 0.39), the state restored, every value read back. Also on a fresh instance.
    for (bool fresh : { false, true })
    {
        SCOPED_TRACE (fresh ? "restored into a fresh instance" : "restored into the same instance");
        HostFixture host;
        ASSERT_TRUE (host.loaded()) << host.loadError();
        const auto params = host.parameters();
        ASSERT_EQ ((size_t) params.size(), parameterTable().size());
        // Off the defaults, so that neither end is what the plug-in starts with.
        for (int i = 0; i < params.size(); ++i)
            if (parameterTable()[(size_t) i].kind == ParamKind::boolean)
                params[i]->setValueNotifyingHost (i % 2 == 0 ? 1.0f : 0.0f);
        host.process (32);
        const auto block = host.saveState();
        std::vector<float> saved;
        for (auto* p : params)
            saved.push_back (p->getValue());

        HostFixture other;
        ASSERT_TRUE (other.loaded()) << other.loadError();
        auto& target = fresh ? other : host;
        const auto targetParams = target.parameters();
        for (int i = 0; i < targetParams.size(); ++i)
        {
            const auto& row = parameterTable()[(size_t) i];
            if (row.kind == ParamKind::real && row.step == 0.0f)
                continue; // every value is a legal one
            targetParams[i]->setValueNotifyingHost (saved[(size_t) i] > 0.5f ? 0.75f : 0.39f);
        }
        target.process (32);
        target.restoreState (block);
        pumpMessages (50);
        for (int i = 0; i < targetParams.size(); ++i)
        {
            const auto& row = parameterTable()[(size_t) i];
            SCOPED_TRACE (row.id);
            EXPECT_EQ (targetParams[i]->getValue(), saved[(size_t) i]);
            if (row.kind == ParamKind::boolean)
            {
                EXPECT_TRUE (targetParams[i]->getValue() == 0.0f || targetParams[i]->getValue() == 1.0f);
            }
        }
    }
}

TEST (HostState, SavedAndRestoredOnAHostThreadWhileBlocksAndTheTickRun)
{
    HostFixture host, other;
    ASSERT_TRUE (host.loaded() && other.loaded()) << host.loadError() << other.loadError();
    other.setPlainValue ("progression", 400.0f);
    other.setPlainValue ("velTop", 42.0f);
    other.process (32);
    const auto wanted = other.saveState();

    // The host saves and restores on a thread of its own while its audio thread
    // runs blocks; the plug-in's 50 ms tick runs on the plug-in's message thread
    // meanwhile. JUCE's host takes the host's message lock for state calls, so
    // the main thread keeps its loop turning.
    std::atomic<bool> done { false };
    std::thread audio ([&] { while (! done) host.process (128); });
    std::thread saver ([&]
    {
        for (int i = 0; i < 60; ++i)
        {
            EXPECT_NE (pluginStateFromHostState (host.saveState()), nullptr);
            host.restoreState (wanted);
        }
        done = true;
    });
    while (! done)
        pumpMessages (2);
    saver.join();
    audio.join();

    host.process (32);
    EXPECT_EQ (host.plainValue ("progression"), 400.0f);
    EXPECT_EQ (host.pluginValue ("progression"), 400.0f);
    EXPECT_EQ (host.pluginValue ("velTop"), 42.0f);
}

namespace
{
// A verse whose first chord is ii (bass D) and a chorus whose first chord is IV over
// A (slash bass A), in C.
const char* const madeVerse = "1;g=6;m=0;n=7;t=Made verse;c=2,1,-1,ii|7,0,-1,V|0,11,-1,I";
const char* const madeChorus = "1;g=6;m=0;n=1007;t=Made chorus;c=5,0,9,IV/vi|7,0,-1,V|0,11,-1,I";

// The host's state block with the plug-in's own state replaced by this XML.
juce::MemoryBlock hostStateWith (HostFixture& host, const juce::XmlElement& pluginXml)
{
    auto outer = juce::AudioProcessor::getXmlFromBinary (host.saveState().getData(), (int) host.saveState().getSize());
    juce::MemoryBlock inner;
    juce::AudioProcessor::copyXmlToBinary (pluginXml, inner);
    auto* component = outer->getChildByName ("IComponent");
    component->deleteAllTextElements();
    component->addTextElement (inner.toBase64Encoding());
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*outer, block);
    return block;
}

// The pitch class of the lowest note a key sends.
int lowestPitchClass (HostFixture& host, int key)
{
    juce::MidiBuffer timeline;
    timeline.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 100), 100);
    timeline.addEvent (juce::MidiMessage::noteOff (1, key), 24000);
    int lowest = 128;
    for (const auto m : host.play (timeline, 36000, 256))
        if (m.getMessage().isNoteOn())
            lowest = std::min (lowest, m.getMessage().getNoteNumber());
    return lowest < 128 ? lowest % 12 : -1;
}

void expectMadeBasses (HostFixture& host)
{
    EXPECT_EQ (lowestPitchClass (host, 36), 2); // C1: the made verse's D
    EXPECT_EQ (lowestPitchClass (host, 60), 9); // C3: the made chorus's slash bass A
}
} // namespace

TEST (HostState, MadeSongsOfARestoredStatePlayTheirBassesThroughEverySaveAndRestore)
{
    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    juce::XmlElement state ("TolvaneChords");
    state.setAttribute ("made1", madeVerse);
    state.setAttribute ("made3", madeChorus);
    for (const auto& [id, value] : { std::pair<const char*, int> { "progression", 763 }, { "chorusSong", 765 },
                                     { "bassMode", 1 }, { "key", 0 }, { "liveGrace", 0 } })
    {
        auto* param = state.createNewChildElement ("PARAM");
        param->setAttribute ("id", id);
        param->setAttribute ("value", value);
    }
    host.restoreState (hostStateWith (host, state));
    host.process (0);
    expectMadeBasses (host);

    // Saved through the host, restored into a second instance.
    const auto saved = host.saveState();
    HostFixture second;
    ASSERT_TRUE (second.loaded()) << second.loadError();
    second.restoreState (saved);
    second.process (0);
    expectMadeBasses (second);
    auto xml = second.pluginState();
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("made1"), madeVerse);
    EXPECT_EQ (xml->getStringAttribute ("made3"), madeChorus);

    // The host saving and restoring on a thread of its own while blocks run.
    std::atomic<bool> done { false };
    std::thread audio ([&] { while (! done) second.process (128); });
    std::thread saver ([&]
    {
        for (int i = 0; i < 40; ++i)
        {
            EXPECT_NE (pluginStateFromHostState (second.saveState()), nullptr);
            second.restoreState (saved);
        }
        done = true;
    });
    while (! done)
        pumpMessages (2);
    saver.join();
    audio.join();
    second.process (0);
    expectMadeBasses (second);
}
