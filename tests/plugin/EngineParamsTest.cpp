/*
 * Checks that the parameters a host sees and the settings the engine runs on stay in step. The
 * first test pins each enum value to the same place in the static table and in the processor's
 * list, which the second test relies on when it fills raw values by index. The second turns the
 * parameter defaults into a settings block and compares it with a freshly built one. The third
 * runs real blocks and watches when the settings are made again.
 */
#include "engine/base/Params.h"
#include "processor/ParameterTable.h"
#include "tests/plugin/ProcessorFixture.h"

#include <iterator>
#include <thread>

using tolvane::Param;
using namespace zevo::test;

namespace
{
// The engine reads the parameters by place; each place of the parameter table and of
// the processor's parameter list must hold the parameter it names.
const struct
{
    // Cast to int, this is the index into both lists, so the rows may stand in any order; only the
    // pairing of value and id counts.
    Param param;
    const char* id;
} kPlaces[] = {
    { Param::style, tolvane::pid::style }, { Param::key, tolvane::pid::key }, { Param::mode, tolvane::pid::mode },
    { Param::cadenceLen, tolvane::pid::cadenceLen }, { Param::cadenceEnding, tolvane::pid::cadenceEnding },
    { Param::velFeel, tolvane::pid::velFeel }, { Param::liveGrace, tolvane::pid::liveGrace },
    { Param::progression, tolvane::pid::progression }, { Param::chorusSong, tolvane::pid::chorusSong },
    { Param::fillOn, tolvane::pid::fillOn }, { Param::fillAmount, tolvane::pid::fillAmount },
    { Param::section, tolvane::pid::section }, { Param::bridgeWay, tolvane::pid::bridgeWay },
    { Param::bridgeVariant, tolvane::pid::bridgeVariant }, { Param::preVariant, tolvane::pid::preVariant },
    { Param::variation, tolvane::pid::variation }, { Param::cadenceTarget, tolvane::pid::cadenceTarget },
    { Param::wheelVoicing, tolvane::pid::wheelVoicing }, { Param::autoFingers, tolvane::pid::autoFingers },
    { Param::graceOn, tolvane::pid::graceOn }, { Param::takeGraceBeat, tolvane::pid::takeGraceBeat },
    { Param::takeSwingGrid, tolvane::pid::takeSwingGrid }, { Param::takeSwingPct, tolvane::pid::takeSwingPct },
    { Param::takeBassType, tolvane::pid::takeBassType }, { Param::bypass, tolvane::pid::bypass },
    { Param::melodyMode, tolvane::pid::melodyMode }, { Param::tightFast, tolvane::pid::tightFast },
    { Param::bassRing, tolvane::pid::bassRing }, { Param::graceAmount, tolvane::pid::graceAmount },
    { Param::registerChoice, tolvane::pid::registerChoice }, { Param::open, tolvane::pid::open },
    { Param::soloColour, tolvane::pid::soloColour }, { Param::holdCommon, tolvane::pid::holdCommon },
    { Param::bassMode, tolvane::pid::bassMode }, { Param::velTop, tolvane::pid::velTop },
    { Param::velInner, tolvane::pid::velInner }, { Param::velBass, tolvane::pid::velBass },
    { Param::timing, tolvane::pid::timing }, { Param::rollMs, tolvane::pid::rollMs },
    { Param::velTiming, tolvane::pid::velTiming }, { Param::keyswitches, tolvane::pid::keyswitches },
    { Param::runSync, tolvane::pid::runSync }, { Param::runRate, tolvane::pid::runRate },
    { Param::runMs, tolvane::pid::runMs }, { Param::graceMs, tolvane::pid::graceMs },
    { Param::graceOverlap, tolvane::pid::graceOverlap }, { Param::graceLands, tolvane::pid::graceLands },
    { Param::arpOn, tolvane::pid::arpOn }, { Param::arpRate, tolvane::pid::arpRate },
    { Param::arpPattern, tolvane::pid::arpPattern }, { Param::arpSync, tolvane::pid::arpSync },
    { Param::arpVoices, tolvane::pid::arpVoices }, { Param::arpOctaves, tolvane::pid::arpOctaves },
    { Param::arpGate, tolvane::pid::arpGate }, { Param::swingPct, tolvane::pid::swingPct },
    { Param::swingGrid, tolvane::pid::swingGrid }, { Param::accent, tolvane::pid::accent },
    { Param::accentAmt, tolvane::pid::accentAmt }, { Param::dynamics, tolvane::pid::dynamics },
};
} // namespace

TEST (EngineParams, EachPlaceHoldsTheParameterItNames)
{
    TolvaneChordsProcessor processor;
    const auto& params = processor.getParameters();
    // Both counts are asserted, not just expected, because the loop indexes the two lists with
    // enum values and a short list would be read past its end.
    ASSERT_EQ (params.size(), tolvane::kNumParams);
    // A parameter that raises kNumParams without a row in kPlaces stops the test here.
    ASSERT_EQ (std::size (kPlaces), (size_t) tolvane::kNumParams);
    for (const auto& place : kPlaces)
    {
        // Compared as text, since equal ids need not be the same pointer.
        EXPECT_STREQ (tolvane::kParamTable[(int) place.param].id, place.id);
        // The list hands out the base parameter type; the id is reached through the cast, and a
        // null result ends the test before the pointer is used.
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[(int) place.param]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), juce::String (place.id));
    }
}

// A default is held twice, by the parameter and by the settings block's initial values. Changing
// one without the other fails here on the field concerned.
TEST (EngineParams, TheParametersDefaultsReadIntoTheBlocksDefaults)
{
    TolvaneChordsProcessor processor;
    tolvane::RawParams raw;
    const auto& params = processor.getParameters();
    for (int i = 0; i < tolvane::kNumParams; ++i)
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        // getDefaultValue is normalised to 0..1 while readParams takes plain units, so it is
        // converted first: on a linear range of 0 to 200, a default of 0.25 becomes 50.
        raw.value[i] = p->convertFrom0to1 (p->getDefaultValue());
    }
    tolvane::Params read;
    // Both blocks start from the same initial values, so a difference found below can only come
    // from readParams.
    tolvane::readParams (raw, read);
    const tolvane::Params fresh;

// The field name is turned into text for the message, so a failure says which setting differs.
#define SAME(field) EXPECT_EQ (read.field, fresh.field) << #field
// Floats that went through the 0..1 conversion may differ in the last bits, so these fields allow
// a few units of rounding.
#define NEAR(field) EXPECT_FLOAT_EQ (read.field, fresh.field) << #field
    SAME (key); SAME (minor); SAME (keyBase); SAME (registerIndex); SAME (autoFingers); SAME (open);
    SAME (soloColour); SAME (holdCommon); SAME (bassMode); NEAR (bassRingBeats); SAME (style); SAME (wayChords);
    SAME (ending); SAME (wayTarget); SAME (parallelBridge); SAME (velTop); SAME (velInner); SAME (velBass);
    SAME (timingProfile); NEAR (rollMs); NEAR (velTimingMs); NEAR (msPerBeat); SAME (velFeel); SAME (liveGrace);
    SAME (runSync); NEAR (runBeats); NEAR (runMs); SAME (arpOn); NEAR (arpStepBeats); SAME (arpTriplet);
    SAME (arpPattern); SAME (arpOctaves); NEAR (arpGate); SAME (arpSync); SAME (arpVoices); NEAR (swing);
    NEAR (swingGridBeats); SAME (accent); NEAR (accentAmount); NEAR (dynamics); NEAR (graceMs);
    NEAR (graceOverlapMs); SAME (graceBeforeBeat);
#undef SAME
#undef NEAR
}

// The block makes its settings again only when something moved: a parameter on any
// thread, the sample rate, or a key that wrote into the settings block; blocks in
// between keep what it made.
TEST (EngineParams, TheSettingsFollowEveryParameterMoveAndEveryKeysWrite)
{
    TolvaneChordsProcessor processor;
    BlockRunner runner (processor);
    runner.run (64);

    // The move comes from another thread, as a host may send it. Joining before the next block
    // makes the outcome certain: the value is written by then, and the block has to notice it.
    std::thread host ([&] { setPlain (processor, "variation", 321.0f); });
    host.join();
    runner.run (64);
    EXPECT_EQ (processor.engine.variation, 321);
    runner.run (64);
    EXPECT_EQ (processor.engine.variation, 321);

    setPlain (processor, "variation", 45.0f);
    runner.run (64);
    EXPECT_EQ (processor.engine.variation, 45);

    // A feel key writes the block's timing directly; the next block makes it again
    // from the parameter, which the key set too (here it did not).
    const int timing = processor.engine.params.timingProfile;
    // Picks a value that surely differs from the present one: 3 becomes 1, anything else becomes
    // 3. The parameter itself is left alone.
    processor.engine.params.timingProfile = timing == 3 ? 1 : 3;
    runner.run (64);
    EXPECT_EQ (processor.engine.params.timingProfile, timing);

    // The latency grace notes need follows the rate.
    setPlain (processor, "graceLands", 1.0f);
    setPlain (processor, "liveGrace", 2.0f);
    runner.run (64);
    const int at48 = processor.latencyWanted.load();
    EXPECT_GT (at48, 0);
    // No parameter moves between the two readings, so a changed latency shows that the rate alone
    // makes the settings again. A fixed time takes more samples at a higher rate: 10 ms is 480
    // samples at 48000 and 960 at 96000.
    processor.prepareToPlay (96000.0, 512);
    runner.run (64);
    EXPECT_EQ (processor.latencyWanted.load(), tolvane::graceLatencySamples (processor.engine.params, 96000.0));
    EXPECT_GT (processor.latencyWanted.load(), at48);
}
