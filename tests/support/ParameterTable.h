/*
 * Holds the expected parameter list as plain data, built once and shared by reference. Each row
 * gives a parameter's identity, its kind, its range and default, and, where the kind needs them,
 * choice texts or a step and unit. The position of a row is part of the expectation, so inserting
 * or moving one shifts the index of those after it. The table does not check itself: bounds and
 * choice texts have to be kept in step by hand.
 */
#pragma once

#include <vector>

// The plug-in's 59 parameters in the order a host lists them: what the
// in-process tests and the hosted tests both check against.
namespace zevo::test
{
// Tells a reader of the table which optional fields of a row carry meaning: choice rows fill the
// texts, real rows fill step and label, and integer and boolean rows leave all three at their
// defaults.
enum class ParamKind { choice, integer, boolean, real };

// An aggregate filled by position, so the order of the fields is the order of the values in each
// row below. Swapping lo, hi or def would still compile and silently change the expectations. New
// fields belong at the end with a default, as step and label have, so that existing rows stay
// valid.
struct ParameterRow
{
    // Points at a string literal, as the other texts do, so nothing is owned. Compare the
    // contents: == between two const char* compares addresses.
    const char* id;
    ParamKind kind;
    const char* name;
    // Plain values, not scaled to 0..1: takeSwingPct runs from 50 to 75 with default 54. In a
    // choice row they are indices, with lo 0 and hi one less than the number of texts. The timing
    // row has six texts, so hi is 5, and def 4 selects "Pianist". Adding a text means raising hi
    // as well.
    float lo, hi, def;
    // Empty for the other kinds, so check the kind before indexing with def.
    std::vector<const char*> choices; // choice texts, in index order
    // Stays 0 outside the real rows, so don't divide by it without checking the kind. With lo 50,
    // hi 75 and step 0.5, takeSwingPct has 50 steps and its default 54 lies 8 steps above lo.
    float step = 0.0f;                // floats: the range's interval
    const char* label = "";           // floats: the unit label
};

// Returns a reference to the one table, valid until static destruction at exit. As the function is
// inline, the source files of one binary that include it share the same rows.
inline const std::vector<ParameterRow>& parameterTable()
{
    using K = ParamKind;
    // Built on the first call, and the language makes that thread-safe. The vectors allocate at
    // that moment, so code that counts allocations should call this once beforehand.
    static const std::vector<ParameterRow> rows = {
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
        { "takeSwingPct", K::real, "Take: swing", 50, 75, 54, {}, 0.5f, "%" },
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
        { "rollMs", K::real, "Spread step", 5, 120, 30, {}, 1.0f, "ms" },
        { "velTiming", K::real, "Louder = earlier", 0, 5, 0, {}, 0.1f, "ms/10 vel" },
        { "keyswitches", K::boolean, "Keyswitches C0-B0", 0, 1, 1, {} },
        { "runSync", K::boolean, "Runs sync", 0, 1, 1, {} },
        { "runRate", K::choice, "Runs rate", 0, 4, 2, { "1/16", "1/16T", "1/32", "1/32T", "1/64" } },
        { "runMs", K::real, "Runs step", 15, 150, 40, {}, 1.0f, "ms" },
        { "graceMs", K::real, "Grace speed", 10, 80, 65, {}, 1.0f, "ms" },
        { "graceOverlap", K::real, "Grace overlap", 0, 30, 10, {}, 1.0f, "ms" },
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
        { "swingPct", K::real, "Swing", 50, 75, 50, {}, 0.5f, "%" },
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
} // namespace zevo::test
