/*
 * Checks the processor's parameters against a table of expected ids, names, ranges and defaults,
 * then that the bypass parameter and the cached value pointers are the very objects the parameter
 * tree holds. List and table are walked with one index, so a parameter inserted in the middle
 * fails from there on: a new one needs its row at the same place, and the counts in the first test
 * must follow.
 */
#include "tests/plugin/ProcessorFixture.h"

#include "tests/support/ParameterTable.h"

using zevo::test::ParamKind;
using zevo::test::parameterTable;

TEST (Parameters, FiftyNineInOrderWithTheirKindsRangesDefaultsAndTexts)
{
    TolvaneChordsProcessor processor;
    const auto& params = processor.getParameters();
    // Both sizes are asserted before the loop, which indexes params by the table's length.
    ASSERT_EQ (params.size(), 59);
    ASSERT_EQ (parameterTable().size(), 59u);

    for (size_t i = 0; i < parameterTable().size(); ++i)
    {
        const auto& want = parameterTable()[i];
        SCOPED_TRACE (want.id);
        auto* withId = dynamic_cast<juce::RangedAudioParameter*> (params[(int) i]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->getParameterID(), want.id);
        EXPECT_EQ (withId->getName (100), want.name);
        EXPECT_EQ (withId->getVersionHint(), 1);
        EXPECT_TRUE (withId->isAutomatable());
        EXPECT_FALSE (withId->isMetaParameter());

        const auto& range = withId->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, want.lo);
        EXPECT_FLOAT_EQ (range.end, want.hi);
        EXPECT_FLOAT_EQ (range.skew, 1.0f);
        // getDefaultValue is normalised to 0..1, so it goes through the range before it meets the
        // table's plain value.
        EXPECT_FLOAT_EQ (withId->convertFrom0to1 (withId->getDefaultValue()), want.def);

        // The range alone does not tell the kinds apart: 0 to 1 fits a switch as well as a choice
        // of two, so the class is checked too.
        switch (want.kind)
        {
            case ParamKind::choice:
            {
                auto* c = dynamic_cast<juce::AudioParameterChoice*> (withId);
                ASSERT_NE (c, nullptr);
                ASSERT_EQ (c->choices.size(), (int) want.choices.size());
                for (int n = 0; n < c->choices.size(); ++n)
                    EXPECT_EQ (c->choices[n], juce::String (want.choices[(size_t) n]));
                break;
            }
            case ParamKind::integer: EXPECT_NE (dynamic_cast<juce::AudioParameterInt*> (withId), nullptr); break;
            case ParamKind::boolean: EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (withId), nullptr); break;
            case ParamKind::real:
            {
                auto* f = dynamic_cast<juce::AudioParameterFloat*> (withId);
                ASSERT_NE (f, nullptr);
                EXPECT_FLOAT_EQ (range.interval, want.step);
                EXPECT_FALSE (range.symmetricSkew);
                EXPECT_EQ (f->getLabel(), want.label);
                break;
            }
        }
    }
}

TEST (Parameters, TheBypassParameterIsThru)
{
    TolvaneChordsProcessor processor;
    auto* bypass = processor.getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass, processor.apvts.getParameter ("bypass"));
    EXPECT_EQ (bypass->getName (100), "Thru");
}

TEST (Parameters, TwentyTwoCachedHandlesPointAtTheirParameters)
{
    TolvaneChordsProcessor p;
    const std::pair<std::atomic<float>*, const char*> handles[] = {
        { p.keyParam, "key" }, { p.modeParam, "mode" }, { p.styleParam, "style" }, { p.soloColourParam, "soloColour" },
        { p.cadenceLenParam, "cadenceLen" }, { p.cadenceEndingParam, "cadenceEnding" }, { p.graceOnParam, "graceOn" },
        { p.graceAmountParam, "graceAmount" }, { p.wheelVoicingParam, "wheelVoicing" }, { p.progressionParam, "progression" },
        { p.registerParam, "register" }, { p.openParam, "open" }, { p.autoFingersParam, "autoFingers" },
        { p.holdCommonParam, "holdCommon" }, { p.bassModeParam, "bassMode" }, { p.velTopParam, "velTop" },
        { p.velInnerParam, "velInner" }, { p.velBassParam, "velBass" }, { p.timingParam, "timing" },
        { p.rollMsParam, "rollMs" }, { p.velTimingParam, "velTiming" }, { p.keyswitchesParam, "keyswitches" },
    };
    for (auto& [handle, id] : handles)
    {
        // getRawParameterValue gives null for an unknown id, so without this check a null handle
        // beside a mistyped id would pass as equal.
        ASSERT_NE (handle, nullptr) << id;
        // Pointers are compared, not values: two parameters with the same default would hide a
        // handle tied to the wrong one.
        EXPECT_EQ (handle, p.apvts.getRawParameterValue (id)) << id;
    }
}
