/*
 * Feeds raw parameter floats to readParams and checks the Params block that the engine works from.
 * Raw values are choice numbers, percentages or plain amounts; they come out as table entries,
 * fractions or shifted numbers, with choices beyond a table clamped to its last entry. readParams
 * writes into an existing block, so whatever it skips keeps its former value, and the tests fill
 * the block beforehand to see this. graceLatencySamples then works from the finished block and the
 * sample rate alone.
 */
#include "engine/harmony/ChordTables.h"
#include "engine/base/Params.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

using namespace tolvane;

namespace
{
using Field = std::function<double (const Params&)>;

// Makes a reader for one field of Params. The cast to double lets flags, integers and fractions
// share one table and one comparison; a flag reads as 0 or 1.
#define FIELD(name) [] (const Params& p) { return (double) p.name; }

// One row of the mapping table: raw goes in under param, and field must then read expected.
struct Case
{
    Param param;
    float raw;
    Field field;
    double expected;
    // Printed on failure, since the rows share one assertion and its line number does not tell
    // them apart.
    const char* what;
};
} // namespace

TEST (Params, EachParameterMapsIntoItsFieldWithTablesClamped)
{
    // Some choices are shifted: cadenceLen 7 gives 8 chords and cadenceEnding 6 gives ending 5.
    // Others do not follow the raw order: timing 3 gives profile 4 but timing 4 gives profile 2,
    // and cadenceTarget 3 gives 2 while 4 gives 4. Percentages are divided by 100, so swingPct 62
    // gives 0.62. One parameter can set two fields: arpRate 1 gives a step of a third of a beat
    // and also sets the triplet flag.
    const Case cases[] = {
        { Param::key, 7.0f, FIELD (key), 7, "key" },
        { Param::mode, 1.0f, FIELD (minor), 1, "minor" },
        { Param::mode, 0.4f, FIELD (minor), 0, "minor below half" },
        { Param::registerChoice, 2.0f, FIELD (registerIndex), 2, "register" },
        { Param::autoFingers, 1.0f, FIELD (autoFingers), 1, "auto fingers" },
        { Param::open, 1.0f, FIELD (open), 1, "open" },
        { Param::soloColour, 0.0f, FIELD (soloColour), 1, "solo Extended" },
        { Param::soloColour, 1.0f, FIELD (soloColour), 2, "solo Full" },
        { Param::holdCommon, 1.0f, FIELD (holdCommon), 1, "hold common" },
        { Param::bassMode, 3.0f, FIELD (bassMode), 3, "bass High" },
        { Param::bassRing, 0.0f, FIELD (bassRingBeats), 0.0, "ring each chord" },
        { Param::bassRing, 1.0f, FIELD (bassRingBeats), 0.5, "ring 1/8" },
        { Param::bassRing, 3.0f, FIELD (bassRingBeats), 2.0, "ring 1/2" },
        { Param::bassRing, 9.0f, FIELD (bassRingBeats), 4.0, "ring clamped" },
        { Param::style, 3.9f, FIELD (style), 3, "style truncated" },
        { Param::style, 14.0f, FIELD (style), 9, "style clamped" },
        { Param::cadenceLen, 0.0f, FIELD (wayChords), 1, "way 1 chord" },
        { Param::cadenceLen, 7.0f, FIELD (wayChords), 8, "way 8 chords" },
        { Param::cadenceLen, 12.0f, FIELD (wayChords), 8, "way clamped" },
        { Param::cadenceEnding, 0.0f, FIELD (ending), -1, "ending vary" },
        { Param::cadenceEnding, 6.0f, FIELD (ending), 5, "ending aeolian" },
        { Param::cadenceTarget, 0.0f, FIELD (wayTarget), -1, "target form" },
        { Param::cadenceTarget, 1.0f, FIELD (wayTarget), 0, "target home" },
        { Param::cadenceTarget, 3.0f, FIELD (wayTarget), 2, "target chorus" },
        { Param::cadenceTarget, 4.0f, FIELD (wayTarget), 4, "target pre-chorus" },
        { Param::bridgeWay, 1.0f, FIELD (parallelBridge), 1, "parallel bridge" },
        { Param::velTop, 150.0f, FIELD (velTop), 150, "vel top" },
        { Param::velInner, 10.0f, FIELD (velInner), 10, "vel inner" },
        { Param::velBass, 77.0f, FIELD (velBass), 77, "vel bass" },
        { Param::timing, 1.0f, FIELD (timingProfile), 0, "timing Off" },
        { Param::timing, 2.0f, FIELD (timingProfile), 1, "timing Tight" },
        { Param::timing, 3.0f, FIELD (timingProfile), 4, "timing Relaxed" },
        { Param::timing, 4.0f, FIELD (timingProfile), 2, "timing Pianist" },
        { Param::timing, 5.0f, FIELD (timingProfile), 3, "timing Spread" },
        { Param::timing, 8.0f, FIELD (timingProfile), 3, "timing clamped" },
        { Param::rollMs, 42.0f, FIELD (rollMs), 42.0, "roll" },
        { Param::velTiming, 2.5f, FIELD (velTimingMs), 2.5, "louder earlier" },
        { Param::velFeel, 2.0f, FIELD (velFeel), 2, "finger balance" },
        { Param::liveGrace, 3.0f, FIELD (liveGrace), 3, "grace notes" },
        { Param::runSync, 1.0f, FIELD (runSync), 1, "run sync" },
        { Param::runRate, 0.0f, FIELD (runBeats), 0.25, "run 1/16" },
        { Param::runRate, 1.0f, FIELD (runBeats), 1.0 / 6.0, "run 1/16T" },
        { Param::runRate, 3.0f, FIELD (runBeats), 1.0 / 12.0, "run 1/32T" },
        { Param::runRate, 6.0f, FIELD (runBeats), 0.0625, "run clamped" },
        { Param::runMs, 15.0f, FIELD (runMs), 15.0, "run ms" },
        { Param::arpOn, 1.0f, FIELD (arpOn), 1, "arp on" },
        { Param::arpRate, 0.0f, FIELD (arpStepBeats), 0.5, "arp 1/8" },
        { Param::arpRate, 1.0f, FIELD (arpStepBeats), 1.0 / 3.0, "arp 1/8T" },
        { Param::arpRate, 1.0f, FIELD (arpTriplet), 1, "arp 1/8T is triplet" },
        { Param::arpRate, 2.0f, FIELD (arpTriplet), 0, "arp 1/16 is straight" },
        { Param::arpRate, 3.0f, FIELD (arpTriplet), 1, "arp 1/16T is triplet" },
        { Param::arpRate, 7.0f, FIELD (arpStepBeats), 0.125, "arp rate clamped" },
        { Param::arpPattern, 31.0f, FIELD (arpPattern), 27, "pattern clamped" },
        { Param::arpOctaves, 2.0f, FIELD (arpOctaves), 3, "arp octaves" },
        { Param::arpGate, 70.0f, FIELD (arpGate), 0.7, "arp gate" },
        { Param::arpSync, 1.0f, FIELD (arpSync), 1, "arp sync" },
        { Param::arpVoices, 5.0f, FIELD (arpVoices), 3, "arp voices clamped" },
        { Param::swingPct, 62.0f, FIELD (swing), 0.62, "swing" },
        { Param::swingGrid, 0.0f, FIELD (swingGridBeats), 0.5, "swing 1/8" },
        { Param::swingGrid, 1.0f, FIELD (swingGridBeats), 0.25, "swing 1/16" },
        { Param::accent, 24.0f, FIELD (accent), 24, "accent" },
        { Param::accentAmt, 40.0f, FIELD (accentAmount), 0.4, "accent amount" },
        { Param::dynamics, 15.0f, FIELD (dynamics), 0.15, "dynamics" },
        { Param::graceMs, 33.0f, FIELD (graceMs), 33.0, "grace speed" },
        { Param::graceOverlap, 7.0f, FIELD (graceOverlapMs), 7.0, "grace overlap" },
        { Param::graceLands, 1.0f, FIELD (graceBeforeBeat), 1, "grace before the beat" },
    };
    for (const auto& c : cases)
    {
        // A new raw block for each row, so a value set by one row cannot reach the next.
        RawParams raw;
        raw[c.param] = c.raw;
        Params p;
        // A marker value set before the read. If readParams wrote the tempo, the last check in
        // this loop would no longer find 321.
        p.msPerBeat = 321.0f;
        readParams (raw, p);
        // A tolerance is needed because values such as 1/6 or 0.7 have no exact binary form and
        // may differ slightly between float and double.
        EXPECT_NEAR (c.field (p), c.expected, 1e-6) << c.what;
        EXPECT_EQ (p.keyBase, 36) << "the chord window's base never changes";
        EXPECT_EQ (p.msPerBeat, 321.0f) << "the tempo is the block's, not the parameters'";
    }
}

TEST (Params, AutoTimingTakesTheSoundsOwnProfile)
{
    // Raw timing 0 means automatic: the profile is then looked up by style. This differs from raw
    // timing 1, which is Off and gives profile 0 whatever the style.
    for (int sound = 0; sound < kNumSounds; ++sound)
    {
        RawParams raw;
        raw[Param::timing] = 0.0f;
        raw[Param::style] = (float) sound;
        Params p;
        readParams (raw, p);
        // Compared with the engine's own table, so retuning a style's profile there needs no
        // change here.
        EXPECT_EQ (p.timingProfile, kStyleTiming[sound]) << sound;
    }
}

TEST (Params, GraceLatencyOnlyWhenGracesLandBeforeTheBeat)
{
    Params p;
    p.graceMs = 65.0f;
    p.liveGrace = 1;
    p.graceBeforeBeat = true;
    EXPECT_EQ (graceLatencySamples (p, 44100.0), 3297); // 65 * 1.15 ms = 3296.475 samples, rounded up
    p.graceMs = 33.0f;
    // 33 * 1.15 is 37.95 ms; at 48 samples per ms that is 1821.6, rounded up to 1822.
    EXPECT_EQ (graceLatencySamples (p, 0.0), 1822) << "an unknown rate counts as 48 kHz";
    // Either switch alone brings the latency to 0. Here graceBeforeBeat is still true and only the
    // grace notes are off.
    p.liveGrace = 0;
    EXPECT_EQ (graceLatencySamples (p, 44100.0), 0);
    p.liveGrace = 2;
    // The other way round: grace notes are on, but they do not start ahead of the beat, so there
    // is nothing to delay for.
    p.graceBeforeBeat = false;
    EXPECT_EQ (graceLatencySamples (p, 44100.0), 0);
}

namespace
{
// Flattens a block into numbers so that two blocks compare with one ==. A field added to Params
// must be added here as well, or a change to it goes unnoticed. NaN is unequal even to itself, so
// a NaN in a listed field fails the comparison too.
std::vector<double> fieldsOf (const Params& p)
{
    // Integers and flags are cast because a braced list of doubles rejects them as narrowing;
    // float and double fields need no cast.
    return { (double) p.key, (double) p.minor, (double) p.keyBase, (double) p.registerIndex, (double) p.autoFingers,
             (double) p.open, (double) p.soloColour, (double) p.holdCommon, (double) p.bassMode, p.bassRingBeats,
             (double) p.style, (double) p.wayChords, (double) p.ending, (double) p.wayTarget, (double) p.parallelBridge,
             (double) p.velTop, (double) p.velInner, (double) p.velBass, (double) p.timingProfile, p.rollMs,
             p.velTimingMs, p.msPerBeat, (double) p.velFeel, (double) p.liveGrace, (double) p.runSync, p.runBeats,
             p.runMs, (double) p.arpOn, p.arpStepBeats, (double) p.arpTriplet, (double) p.arpPattern,
             (double) p.arpOctaves, p.arpGate, (double) p.arpSync, (double) p.arpVoices, p.swing, p.swingGridBeats,
             (double) p.accent, p.accentAmount, p.dynamics, p.graceMs, p.graceOverlapMs, (double) p.graceBeforeBeat };
}
} // namespace

TEST (Params, ValuesThatAreNotFiniteLeaveEveryFieldAsItWas)
{
    // A host or a saved state can hand any parameter NaN or infinity; the block
    // that reaches the engine keeps what it held, and nothing in it is not finite.
    RawParams good;
    // The values run 1, 2, 3, 1 and so on. None is 0, so timing is never automatic here, and a bad
    // style cannot change the timing profile by way of the style table.
    for (int i = 0; i < kNumParams; ++i)
        good.value[i] = (float) (1 + i % 3);
    // The reference block has been through readParams once, so reading the same good values again
    // changes nothing.
    Params held;
    readParams (good, held);
    const auto before = fieldsOf (held);

    for (const float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity() })
        for (int i = 0; i < kNumParams; ++i)
        {
            // Starts from the good values each time, so exactly one parameter is bad in each pass.
            RawParams raw = good;
            raw.value[i] = bad;
            // Starts from the held block, not from defaults. A field reset to its default or to 0
            // would show up as a difference unless it held that value already.
            Params p = held;
            readParams (raw, p);
            // The whole block is compared, so one bad value must neither disturb its own field nor
            // stop the others from being read as before.
            EXPECT_EQ (fieldsOf (p), before) << "parameter " << i << " = " << bad;
        }

    RawParams allBad;
    // Taken by reference, so that the loop writes into the raw block itself.
    for (auto& v : allBad.value)
        v = std::numeric_limits<float>::quiet_NaN();
    // With no usable value at all, a new block must keep the defaults it was constructed with.
    Params fresh;
    const auto defaults = fieldsOf (fresh);
    readParams (allBad, fresh);
    EXPECT_EQ (fieldsOf (fresh), defaults);
}
