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
