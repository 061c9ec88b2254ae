/*
 * Compares the parameters as JUCE's VST3 host lists them with the expected rows of
 * parameterTable(), by position. Values cross the host's interface normalised to 0..1, so the
 * checks turn each row's plain range into that scale and read the plain value back from the
 * parameter's text. A second test follows the bypass parameter through a bypassed block and an
 * ordinary one, on the host's side and in the plug-in's saved state.
 */
#include "tests/host/HostFixture.h"
#include "tests/support/ParameterTable.h"

#include <gtest/gtest.h>

using namespace zevo::test;

namespace
{
// The 1024 is the longest text allowed, ample for the texts compared here.
juce::String textAt (juce::AudioProcessorParameter& p, float normalised)
{
    return p.getText (normalised, 1024);
}
} // namespace

TEST (HostParameters, FiftyNineInOrderWithTheirIdsNamesRangesDefaultsAndTexts)
{
    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();

    const auto& all = host.plugin().getParameters();
    const auto ours = host.parameters();
    // Both sizes are asserted because the loops below index the two lists by the same number.
    ASSERT_EQ (ours.size(), 59);
    ASSERT_EQ (parameterTable().size(), 59u);
    // JUCE's CC emulation: 128 controllers, channel pressure and pitch bend on each of 16 channels, after ours.
    EXPECT_EQ (all.size(), 59 + 16 * 130);
    // Comparing pointers shows that ours come first in the host's full list, in the same order.
    for (int i = 0; i < 59; ++i)
        EXPECT_EQ (all[i], ours[i]) << i;

    for (size_t i = 0; i < parameterTable().size(); ++i)
    {
        const auto& want = parameterTable()[i];
        SCOPED_TRACE (want.id);
        auto& p = *ours[(int) i];
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (&p);
        ASSERT_NE (hosted, nullptr);

        // JUCE's host gives the numeric VST3 id as decimal text, so the hash is turned into a
        // string before comparing.
        EXPECT_EQ (hosted->getParameterID(), juce::String (vst3ParamId (want.id)));
        EXPECT_EQ (p.getName (1024), want.name);
        EXPECT_TRUE (p.isAutomatable());
        const float span = want.hi - want.lo;
        // A range of -12 to 12 with default 0 has a span of 24, so its normalised default is 12 /
        // 24 = 0.5.
        EXPECT_NEAR (p.getDefaultValue(), (want.def - want.lo) / span, 1e-6);

        switch (want.kind)
        {
            case ParamKind::choice:
            {
                // Choices lie evenly over 0..1 with one at each end: of five, the third is at 2 /
                // 4 = 0.5. A row needs at least two choices, or the division below is by zero.
                const int n = (int) want.choices.size();
                EXPECT_TRUE (p.isDiscrete());
                EXPECT_EQ (p.getNumSteps(), n);
                for (int k = 0; k < n; ++k)
                    EXPECT_EQ (textAt (p, (float) k / (float) (n - 1)), juce::String (want.choices[(size_t) k])) << k;
                EXPECT_EQ (textAt (p, p.getDefaultValue()), juce::String (want.choices[(size_t) want.def]));
                break;
            }
            case ParamKind::boolean:
                EXPECT_EQ (p.getNumSteps(), 2);
                EXPECT_EQ (textAt (p, 0.0f), "Off");
                EXPECT_EQ (textAt (p, 1.0f), "On");
                break;
            case ParamKind::integer:
                // An AudioParameterInt reaches VST3 hosts with no step count: it shows as continuous.
                EXPECT_FALSE (p.isDiscrete());
                EXPECT_EQ (p.getNumSteps(), juce::AudioProcessor::getDefaultNumParameterSteps());
                EXPECT_EQ (textAt (p, 0.0f), juce::String ((int) want.lo));
                EXPECT_EQ (textAt (p, 1.0f), juce::String ((int) want.hi));
                EXPECT_EQ (textAt (p, p.getDefaultValue()), juce::String ((int) want.def));
                break;
            case ParamKind::real:
                EXPECT_EQ (p.getLabel(), want.label);
                EXPECT_FLOAT_EQ (textAt (p, 0.0f).getFloatValue(), want.lo);
                EXPECT_FLOAT_EQ (textAt (p, 1.0f).getFloatValue(), want.hi);
                EXPECT_FLOAT_EQ (textAt (p, p.getDefaultValue()).getFloatValue(), want.def);
                // The step is there: a value between two steps snaps to one of them.
                EXPECT_FLOAT_EQ (textAt (p, want.step / span).getFloatValue(), want.lo + want.step);
                // With a range of 0 to 10 and a step of 0.5, one step is 0.05 normalised and shows
                // 0.5; 0.4 of a step is 0.02, plain 0.2, and must show the same text as 0.
                EXPECT_EQ (textAt (p, 0.4f * want.step / span), textAt (p, 0.0f));
                break;
        }
    }
}

TEST (HostParameters, TheHostsBypassSwitchIsThru)
{
    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    auto* bypass = host.plugin().getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass, host.parameter ("bypass"));
    EXPECT_EQ (bypass->getName (100), "Thru");
    EXPECT_EQ (host.pluginValue ("bypass"), 0.0f);

    // A host's bypass switch runs the bypassed block: that moves "bypass" in the plug-in.
    juce::AudioBuffer<float> audio (2, 64);
    juce::MidiBuffer midi;
    host.plugin().processBlockBypassed (audio, midi);
    // getValue reads the host's side and pluginValue the plug-in's own state; both must have
    // moved.
    EXPECT_EQ (bypass->getValue(), 1.0f);
    EXPECT_EQ (host.pluginValue ("bypass"), 1.0f);

    // The first ordinary block after a bypassed one makes the host switch the parameter off again.
    host.process (64);
    EXPECT_EQ (bypass->getValue(), 0.0f);
    EXPECT_EQ (host.pluginValue ("bypass"), 0.0f);
}
