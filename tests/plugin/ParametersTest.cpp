#include "tests/plugin/ProcessorFixture.h"

#include <vector>

namespace
{
enum class Kind { choice, integer, boolean, real };

struct Expected
{
    const char* id;
    Kind kind;
    const char* name;
    float lo, hi, def;
    std::vector<const char*> choices; // choice texts, or { step, label } for floats as text
};

using K = Kind;

const std::vector<Expected>& table()
{
    static const std::vector<Expected> rows = {
        { "style", K::choice, "Style", 0, 9, 0, { "Lounge / Chill", "Jazz", "Soul", "Neo-soul", "Funk", "Disco", "Pop", "Rock", "Yacht Rock", "Jazz-Funk" } },
        { "key", K::choice, "Key", 0, 11, 0, { "C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B" } },
        { "mode", K::choice, "Mode", 0, 1, 0, { "Major", "Minor" } },
        { "cadenceLen", K::choice, "Way home", 0, 7, 1, { "1 chord", "2 chords", "3 chords", "4 chords", "5 chords", "6 chords", "7 chords", "8 chords" } },
        { "cadenceEnding", K::choice, "Ending", 0, 6, 0, { "Vary (fits your chord)", "Tritone slide", "Classic V", "Back door", "Soul dominant", "Plagal, minor iv", "Aeolian lift" } },
        { "velFeel", K::choice, "Finger balance", 0, 2, 1, { "Even (as played)", "Natural", "Lively" } },
        { "liveGrace", K::choice, "Grace notes", 0, 3, 1, { "Off", "Few", "Some", "Many" } },
        { "progression", K::integer, "Song", 0, 766, 331, {} },
        { "chorusSong", K::integer, "Chorus", 0, 766, 0, {} },
        { "fillOn", K::boolean, "Fills in dragged MIDI", 0, 1, 0, {} },
        { "fillAmount", K::choice, "Fill amount", 0, 3, 1, { "Few", "Some", "Many", "All" } },
        { "section", K::choice, "Section", 0, 5, 1, { "Intro", "Verse", "Pre-chorus", "Chorus", "Bridge", "Outro" } },
        { "bridgeWay", K::choice, "Bridge colour", 0, 1, 0, { "Relative", "Parallel" } },
        { "bridgeVariant", K::integer, "Bridge variant", 0, 3, 0, {} },
        { "preVariant", K::integer, "Pre-chorus variant", 0, 3, 0, {} },
        { "variation", K::integer, "Variation", 1, 999, 1, {} },
        { "cadenceTarget", K::choice, "Way goes to", 0, 4, 0, { "Auto (form)", "Home", "Bridge", "Chorus", "Pre-chorus" } },
        { "wheelVoicing", K::boolean, "Mod wheel climbs the voicing", 0, 1, 1, {} },
        { "autoFingers", K::boolean, "Auto fingers", 0, 1, 1, {} },
        { "graceOn", K::boolean, "Grace notes in dragged MIDI", 0, 1, 1, {} },
        { "takeGraceBeat", K::boolean, "Take: graces on the beat", 0, 1, 1, {} },
        { "takeSwingGrid", K::choice, "Take: swing grid", 0, 2, 0, { "Off", "1/8", "1/16" } },
        { "takeSwingPct", K::real, "Take: swing", 50, 75, 54, { "0.5", "%" } },
        { "takeBassType", K::choice, "Take: bass on long chords", 0, 3, 0, { "Off", "Solo", "Ballad", "Band" } },
        { "bypass", K::boolean, "Thru", 0, 1, 0, {} },
        { "melodyMode", K::boolean, "Melody", 0, 1, 0, {} },
        { "tightFast", K::boolean, "Faster chords: tighter", 0, 1, 0, {} },
        { "bassRing", K::choice, "Bass rings", 0, 4, 0, { "Each chord", "1/8", "1/4", "1/2", "1/1" } },
        { "graceAmount", K::choice, "Grace amount", 0, 3, 0, { "Few", "Some", "Many", "All" } },
        { "register", K::choice, "Register", 0, 2, 1, { "Low (bass E0-Eb1)", "Mid (bass Bb0-A1)", "High (bass E1-Eb2)" } },
        { "open", K::boolean, "Open voicing", 0, 1, 0, {} },
        { "soloColour", K::choice, "Solo colours", 0, 1, 0, { "Extended", "Full" } },
        { "holdCommon", K::boolean, "Hold common tones", 0, 1, 0, {} },
        { "bassMode", K::choice, "Bass", 0, 3, 1, { "Off", "Deep", "Both octaves", "High" } },
        { "velTop", K::integer, "Velocity top %", 10, 150, 100, {} },
        { "velInner", K::integer, "Velocity inner %", 10, 150, 100, {} },
        { "velBass", K::integer, "Velocity bass %", 10, 150, 100, {} },
        { "timing", K::choice, "Timing", 0, 5, 4, { "Auto (style)", "Off", "Tight", "Relaxed", "Pianist", "Spread" } },
        { "rollMs", K::real, "Spread step", 5, 120, 30, { "1", "ms" } },
        { "velTiming", K::real, "Louder = earlier", 0, 5, 0, { "0.1", "ms/10 vel" } },
        { "keyswitches", K::boolean, "Keyswitches C0-B0", 0, 1, 1, {} },
        { "runSync", K::boolean, "Runs sync", 0, 1, 1, {} },
        { "runRate", K::choice, "Runs rate", 0, 4, 2, { "1/16", "1/16T", "1/32", "1/32T", "1/64" } },
        { "runMs", K::real, "Runs step", 15, 150, 40, { "1", "ms" } },
        { "graceMs", K::real, "Grace speed", 10, 80, 65, { "1", "ms" } },
        { "graceOverlap", K::real, "Grace overlap", 0, 30, 10, { "1", "ms" } },
        { "graceLands", K::choice, "Grace lands", 0, 1, 0, { "After the key (no delay)", "Before the beat (adds latency)" } },
        { "arpOn", K::boolean, "Arpeggio", 0, 1, 0, {} },
        { "arpRate", K::choice, "Arpeggio rate", 0, 4, 2, { "1/8", "1/8T", "1/16", "1/16T", "1/32" } },
        { "arpPattern", K::choice, "Arpeggio pattern", 0, 27, 0,
          { "Up", "Down", "Up & down", "Wide", "Random", "Classic broken", "Rolling", "Ballad", "Climb", "Top pedal", "Pop 8ths",
            "Offbeat stabs", "Gospel pulse", "Push", "House stabs", "Latin comp", "Bossa comp", "Stride", "Octave bass", "Ostinato",
            "Triplet roll", "6/8 broken", "Prelude", "Prelude wide", "Invention", "Five-finger climb", "Five-finger fall", "Trill turn" } },
        { "arpSync", K::boolean, "Arpeggio sync to DAW", 0, 1, 1, {} },
        { "arpVoices", K::choice, "Arpeggio voices", 0, 3, 0, { "Single", "Thirds", "Sixths", "Over chord" } },
        { "arpOctaves", K::choice, "Arpeggio octaves", 0, 2, 0, { "1", "2", "3" } },
        { "arpGate", K::integer, "Arpeggio length %", 10, 95, 70, {} },
        { "swingPct", K::real, "Swing", 50, 75, 50, { "0.5", "%" } },
        { "swingGrid", K::choice, "Swing grid", 0, 1, 1, { "1/8", "1/16" } },
        { "accent", K::choice, "Accent", 0, 24, 0,
          { "Flat", "Pulse", "Downbeat Drive", "Downbeat Focus", "Downbeat Chill", "Offbeat Natural", "Offbeat Club", "Offbeat Laid back",
            "Backbeat Pocket", "Backbeat Fusion", "16th Syncopator", "Ghost Delay", "Forward Push", "Latin 3-3-2", "Steady Machine",
            "Slapper", "Jazz Swing", "Rock Shuffle", "Blues Triplet", "Steady Pulse", "Funk Attack", "Offbeat Flow", "Smooth Swing",
            "Deep Pocket", "Shuffle Drive" } },
        { "accentAmt", K::integer, "Accent strength %", 0, 100, 100, {} },
        { "dynamics", K::integer, "Dynamics %", 0, 100, 15, {} },
    };
    return rows;
}
} // namespace

TEST (Parameters, FiftyNineInOrderWithTheirKindsRangesDefaultsAndTexts)
{
    TolvaneChordsProcessor processor;
    const auto& params = processor.getParameters();
    ASSERT_EQ (params.size(), 59);
    ASSERT_EQ (table().size(), 59u);

    for (size_t i = 0; i < table().size(); ++i)
    {
        const auto& want = table()[i];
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
        EXPECT_FLOAT_EQ (withId->convertFrom0to1 (withId->getDefaultValue()), want.def);

        switch (want.kind)
        {
            case Kind::choice:
            {
                auto* c = dynamic_cast<juce::AudioParameterChoice*> (withId);
                ASSERT_NE (c, nullptr);
                ASSERT_EQ (c->choices.size(), (int) want.choices.size());
                for (int n = 0; n < c->choices.size(); ++n)
                    EXPECT_EQ (c->choices[n], juce::String (want.choices[(size_t) n]));
                break;
            }
            case Kind::integer: EXPECT_NE (dynamic_cast<juce::AudioParameterInt*> (withId), nullptr); break;
            case Kind::boolean: EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (withId), nullptr); break;
            case Kind::real:
            {
                auto* f = dynamic_cast<juce::AudioParameterFloat*> (withId);
                ASSERT_NE (f, nullptr);
                EXPECT_FLOAT_EQ (range.interval, juce::String (want.choices[0]).getFloatValue());
                EXPECT_FALSE (range.symmetricSkew);
                EXPECT_EQ (f->getLabel(), want.choices[1]);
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
        ASSERT_NE (handle, nullptr) << id;
        EXPECT_EQ (handle, p.apvts.getRawParameterValue (id)) << id;
    }
}
