/*
 * Describes the parameters as constant data, so that several kinds of mistake stop the build
 * instead of showing up in a host. Small constexpr functions fill a row for each kind and derive
 * what follows from the arguments, such as a choice's upper bound from its texts. createLayout
 * walks the table to make the JUCE parameters, and the processor walks it again to find their raw
 * values. Compile-time checks hold the row count, the pattern names and the accent names to the
 * engine's own tables.
 */
#pragma once

#include "engine/arp/ArpTables.h"
#include "engine/base/Params.h"
#include "processor/ParameterIds.h"

#include <iterator>

// The plug-in's 59 parameters, one row each, in the order of the host's parameter
// list and of the engine's settings block (tolvane::Param): the layout is made from
// these rows, and the block reads each raw value at its row's place.
namespace tolvane
{
// Holds plain values and pointers to string literals, so a row owns nothing. The functions in rows
// give the fields a kind does not use an empty text, not a null pointer.
struct ParamRow
{
    enum class Kind { choice, integer, boolean, real };

    const char* id;
    Kind kind;
    const char* name;
    float lo, hi, step, def; // choices: 0 .. texts - 1; booleans: 0 .. 1
    const char* texts;       // choices: the texts in index order, separated by '|'
    const char* label;       // floats: the unit
};

namespace rows
{
constexpr int countTexts (const char* texts)
{
    // There is one more text than there are separators: "Major|Minor" has one '|' and counts 2.
    int n = 1;
    for (; *texts != 0; ++texts)
        n += *texts == '|' ? 1 : 0;
    return n;
}

constexpr ParamRow choice (const char* id, const char* name, const char* texts, int def)
{
    // The highest index is one below the count: Style has ten texts, so hi is 9. def is an index
    // too, and is not checked against hi here.
    return { id, ParamRow::Kind::choice, name, 0.0f, (float) (countTexts (texts) - 1), 1.0f, (float) def, texts, "" };
}

constexpr ParamRow integer (const char* id, const char* name, int lo, int hi, int def)
{
    return { id, ParamRow::Kind::integer, name, (float) lo, (float) hi, 1.0f, (float) def, "", "" };
}

constexpr ParamRow boolean (const char* id, const char* name, bool def)
{
    return { id, ParamRow::Kind::boolean, name, 0.0f, 1.0f, 1.0f, def ? 1.0f : 0.0f, "", "" };
}

constexpr ParamRow real (const char* id, const char* name, float lo, float hi, float step, float def, const char* label)
{
    // step becomes the interval of the JUCE range, so values snap to it: 50 to 75 by 0.5 gives 51
    // positions.
    return { id, ParamRow::Kind::real, name, lo, hi, step, def, "", label };
}
} // namespace rows

// A new or moved row needs the same change in tolvane::Param. Hosts keep automation as normalised
// values, so the length of a choice matters too: Register's middle text is index 1 of 0 to 2,
// which is 0.5, and a fourth text would move it to about 0.33.
inline constexpr ParamRow kParamTable[] = {
    rows::choice (pid::style, "Style", "Lounge / Chill|Jazz|Soul|Neo-soul|Funk|Disco|Pop|Rock|Yacht Rock|Jazz-Funk", 0),
    rows::choice (pid::key, "Key", "C|Db|D|Eb|E|F|Gb|G|Ab|A|Bb|B", 0),
    rows::choice (pid::mode, "Mode", "Major|Minor", 0),
    rows::choice (pid::cadenceLen, "Way home", "1 chord|2 chords|3 chords|4 chords|5 chords|6 chords|7 chords|8 chords", 1),
    rows::choice (pid::cadenceEnding, "Ending",
                  "Vary (fits your chord)|Tritone slide|Classic V|Back door|Soul dominant|Plagal, minor iv|Aeolian lift", 0),
    rows::choice (pid::velFeel, "Finger balance", "Even (as played)|Natural|Lively", 1),
    rows::choice (pid::liveGrace, "Grace notes", "Off|Few|Some|Many", 1),
    rows::integer (pid::progression, "Song", 0, 766, 331),
    rows::integer (pid::chorusSong, "Chorus", 0, 766, 0),
    rows::boolean (pid::fillOn, "Fills in dragged MIDI", false),
    rows::choice (pid::fillAmount, "Fill amount", "Few|Some|Many|All", 1),
    rows::choice (pid::section, "Section", "Intro|Verse|Pre-chorus|Chorus|Bridge|Outro", 1),
    rows::choice (pid::bridgeWay, "Bridge colour", "Relative|Parallel", 0),
    rows::integer (pid::bridgeVariant, "Bridge variant", 0, 3, 0),
    rows::integer (pid::preVariant, "Pre-chorus variant", 0, 3, 0),
    rows::integer (pid::variation, "Variation", 1, 999, 1),
    rows::choice (pid::cadenceTarget, "Way goes to", "Auto (form)|Home|Bridge|Chorus|Pre-chorus", 0),
    rows::boolean (pid::wheelVoicing, "Mod wheel climbs the voicing", true),
    rows::boolean (pid::autoFingers, "Auto fingers", true),
    rows::boolean (pid::graceOn, "Grace notes in dragged MIDI", true),
    rows::boolean (pid::takeGraceBeat, "Take: graces on the beat", true),
    rows::choice (pid::takeSwingGrid, "Take: swing grid", "Off|1/8|1/16", 0),
    rows::real (pid::takeSwingPct, "Take: swing", 50.0f, 75.0f, 0.5f, 54.0f, "%"),
    rows::choice (pid::takeBassType, "Take: bass on long chords", "Off|Solo|Ballad|Band", 0),
    rows::boolean (pid::bypass, "Thru", false),
    rows::boolean (pid::melodyMode, "Melody", false),
    rows::boolean (pid::tightFast, "Faster chords: tighter", false),
    rows::choice (pid::bassRing, "Bass rings", "Each chord|1/8|1/4|1/2|1/1", 0),
    rows::choice (pid::graceAmount, "Grace amount", "Few|Some|Many|All", 0),
    rows::choice (pid::registerChoice, "Register", "Low (bass E0-Eb1)|Mid (bass Bb0-A1)|High (bass E1-Eb2)", 1),
    rows::boolean (pid::open, "Open voicing", false),
    rows::choice (pid::soloColour, "Solo colours", "Extended|Full", 0),
    rows::boolean (pid::holdCommon, "Hold common tones", false),
    rows::choice (pid::bassMode, "Bass", "Off|Deep|Both octaves|High", 1),
    rows::integer (pid::velTop, "Velocity top %", 10, 150, 100),
    rows::integer (pid::velInner, "Velocity inner %", 10, 150, 100),
    rows::integer (pid::velBass, "Velocity bass %", 10, 150, 100),
    rows::choice (pid::timing, "Timing", "Auto (style)|Off|Tight|Relaxed|Pianist|Spread", 4),
    rows::real (pid::rollMs, "Spread step", 5.0f, 120.0f, 1.0f, 30.0f, "ms"),
    rows::real (pid::velTiming, "Louder = earlier", 0.0f, 5.0f, 0.1f, 0.0f, "ms/10 vel"),
    rows::boolean (pid::keyswitches, "Keyswitches C0-B0", true),
    rows::boolean (pid::runSync, "Runs sync", true),
    rows::choice (pid::runRate, "Runs rate", "1/16|1/16T|1/32|1/32T|1/64", 2),
    rows::real (pid::runMs, "Runs step", 15.0f, 150.0f, 1.0f, 40.0f, "ms"),
    rows::real (pid::graceMs, "Grace speed", 10.0f, 80.0f, 1.0f, 65.0f, "ms"),
    rows::real (pid::graceOverlap, "Grace overlap", 0.0f, 30.0f, 1.0f, 10.0f, "ms"),
    rows::choice (pid::graceLands, "Grace lands", "After the key (no delay)|Before the beat (adds latency)", 0),
    rows::boolean (pid::arpOn, "Arpeggio", false),
    rows::choice (pid::arpRate, "Arpeggio rate", "1/8|1/8T|1/16|1/16T|1/32", 2),
    rows::choice (pid::arpPattern, "Arpeggio pattern",
                  "Up|Down|Up & down|Wide|Random|Classic broken|Rolling|Ballad|Climb|Top pedal|Pop 8ths|Offbeat stabs|"
                  "Gospel pulse|Push|House stabs|Latin comp|Bossa comp|Stride|Octave bass|Ostinato|Triplet roll|6/8 broken|"
                  "Prelude|Prelude wide|Invention|Five-finger climb|Five-finger fall|Trill turn",
                  0),
    rows::boolean (pid::arpSync, "Arpeggio sync to DAW", true),
    rows::choice (pid::arpVoices, "Arpeggio voices", "Single|Thirds|Sixths|Over chord", 0),
    rows::choice (pid::arpOctaves, "Arpeggio octaves", "1|2|3", 0),
    rows::integer (pid::arpGate, "Arpeggio length %", 10, 95, 70),
    rows::real (pid::swingPct, "Swing", 50.0f, 75.0f, 0.5f, 50.0f, "%"),
    rows::choice (pid::swingGrid, "Swing grid", "1/8|1/16", 1),
    rows::choice (pid::accent, "Accent",
                  "Flat|Pulse|Downbeat Drive|Downbeat Focus|Downbeat Chill|Offbeat Natural|Offbeat Club|Offbeat Laid back|"
                  "Backbeat Pocket|Backbeat Fusion|16th Syncopator|Ghost Delay|Forward Push|Latin 3-3-2|Steady Machine|"
                  "Slapper|Jazz Swing|Rock Shuffle|Blues Triplet|Steady Pulse|Funk Attack|Offbeat Flow|Smooth Swing|"
                  "Deep Pocket|Shuffle Drive",
                  0),
    rows::integer (pid::accentAmt, "Accent strength %", 0, 100, 100),
    rows::integer (pid::dynamics, "Dynamics %", 0, 100, 15),
};

// Only the count is checked here: two swapped rows still pass this line, though the block would
// read each one's value as the other's.
static_assert (std::size (kParamTable) == (size_t) kNumParams, "one row per parameter of the settings block");

namespace rows
{
// The choice texts, in order, are exactly the names the engine's table gives.
constexpr bool textsAre (const char* texts, const char* const* names, int count)
{
    // texts moves through the whole string while the names are taken in turn, and the loop's own
    // ++texts steps over the separator just matched. For "Up" and "Down" against "Up|Down", index
    // 2 must be '|', the walk goes on at 3, and index 7 must be the closing zero.
    for (int i = 0; i < count; ++i, ++texts)
    {
        // A text that ends early fails here, as its zero differs from the name's next character,
        // so the walk does not run past the string.
        for (const char* n = names[i]; *n != 0; ++n, ++texts)
            if (*texts != *n)
                return false;
        // Without this test "Downs" would pass for "Down", as all four letters match before the
        // 's'. It also catches a differing number of texts.
        if (*texts != (i + 1 < count ? '|' : 0))
            return false;
    }
    return true;
}

constexpr bool patternTextsAreTheEngines()
{
    // The engine keeps each name inside a pattern record, while textsAre takes an array of names,
    // so they are gathered first. Before C++20 a constexpr function may not leave a variable
    // uninitialised, hence the braces.
    const char* names[kArpPatternCount] {};
    for (int i = 0; i < kArpPatternCount; ++i)
        names[i] = kArpPatterns[i].name;
    return textsAre (kParamTable[(int) Param::arpPattern].texts, names, kArpPatternCount);
}
} // namespace rows

// The window lists the patterns and accents from the engine's tables; the host from these.
static_assert (rows::patternTextsAreTheEngines(), "the arpeggio patterns are named as the engine names them");
// An accent renamed or moved in the engine's table stops the build until the row's texts follow in
// the same order.
static_assert (rows::textsAre (kParamTable[(int) Param::accent].texts, kAccentNames, kAccentCount),
               "the accents are named as the engine names them");
} // namespace tolvane
