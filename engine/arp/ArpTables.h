/*
 * Turns short figure texts into arrays of ArpStep through a chain of constexpr functions: compile
 * passes each row's text to figure, which cuts it at the spaces and has token read one step at a
 * time. wellFormed then checks the whole result inside a static_assert, so a bad row stops the
 * build instead of reaching playback. One pattern number indexes both kArpPatterns and kArpTable:
 * arpStepNotes takes the plain mode from the first and the steps from the second. The accents are
 * separate, a table of names and a table of offsets that share their row numbers.
 */
#pragma once

#include "engine/base/WindowText.h"

#include <cstdint>

// The arpeggio's patterns and accent rows. The figures are compiled from their
// texts at build time: the engine never reads a text while playing.
namespace tolvane
{
// A row of the "arpPattern" choices: its name, the heading it is listed under, and
// either a plain mode (0 Up, 1 Down, 2 Up & down, 3 Wide, 4 Random) or a figure text.
struct ArpPattern
{
    const char* name;
    const char* group;
    // Takes part only in the compile-time pass; arpStepNotes plays from the ArpFigure built out of
    // it.
    const char* figure;  // null for the plain rows
    // The sign decides which branch arpStepNotes takes, so it must agree with whether figure is
    // null; wellFormed checks that.
    int32_t plainMode;   // -1 for figures
};

// Sizes the pattern table and the compiled table, and bounds the clamp on the chosen pattern.
// Change it together with the rows.
inline constexpr int kArpPatternCount = 28;

// ArpStepChoice::pattern is a row number here, so moving a row changes which pattern an existing
// number plays. Figures may name tone 4 even for smaller chords, because arpStepNotes wraps
// missing tones an octave up.
inline constexpr ArpPattern kArpPatterns[kArpPatternCount] = {
    { NEEDS_TRANS ("Up"), NEEDS_TRANS ("Plain"), nullptr, 0 },
    { NEEDS_TRANS ("Down"), NEEDS_TRANS ("Plain"), nullptr, 1 },
    { NEEDS_TRANS ("Up & down"), NEEDS_TRANS ("Plain"), nullptr, 2 },
    { NEEDS_TRANS ("Wide"), NEEDS_TRANS ("Plain"), nullptr, 3 },
    { NEEDS_TRANS ("Random"), NEEDS_TRANS ("Plain"), nullptr, 4 },
    { NEEDS_TRANS ("Classic broken"), NEEDS_TRANS ("Broken"), "1 3 2 3", -1 },
    { NEEDS_TRANS ("Rolling"), NEEDS_TRANS ("Broken"), "1 2 3 4 3 2", -1 },
    { NEEDS_TRANS ("Ballad"), NEEDS_TRANS ("Broken"), "1 2 3 4 1' 4 3 2", -1 },
    { NEEDS_TRANS ("Climb"), NEEDS_TRANS ("Broken"), "1 2 3 4 1' 2' 3' 4'", -1 },
    { NEEDS_TRANS ("Top pedal"), NEEDS_TRANS ("Broken"), "1 T 2 T 3 T 2 T", -1 },
    { NEEDS_TRANS ("Pop 8ths"), NEEDS_TRANS ("Comping"), "C . C . C . C . C . C . C . C .", -1 },
    { NEEDS_TRANS ("Offbeat stabs"), NEEDS_TRANS ("Comping"), ". . C . . . C . . . C . . . C .", -1 },
    { NEEDS_TRANS ("Gospel pulse"), NEEDS_TRANS ("Comping"), "C . . C . . C . C . . C . . C .", -1 },
    { NEEDS_TRANS ("Push"), NEEDS_TRANS ("Comping"), "C _ _ C _ _ C _ _ _ C _ C _ _ _", -1 },
    { NEEDS_TRANS ("House stabs"), NEEDS_TRANS ("Comping"), ". . C _ . . C _ . . C _ . C . .", -1 },
    { NEEDS_TRANS ("Latin comp"), NEEDS_TRANS ("Latin"), "1 C . 1 . C 1 . C . 1 C . C 1 .", -1 },
    { NEEDS_TRANS ("Bossa comp"), NEEDS_TRANS ("Latin"), "C . . C . . C . . . C . . C . .", -1 },
    { NEEDS_TRANS ("Stride"), NEEDS_TRANS ("Left and right"), "B . C . B, . C .", -1 },
    { NEEDS_TRANS ("Octave bass"), NEEDS_TRANS ("Left and right"), "B . B' . B . B' .", -1 },
    { NEEDS_TRANS ("Ostinato"), NEEDS_TRANS ("Left and right"), "1 1' 3 1' 2 1' 3 1'", -1 },
    { NEEDS_TRANS ("Triplet roll"), NEEDS_TRANS ("Triplets"), "1 2 3", -1 },
    { NEEDS_TRANS ("6/8 broken"), NEEDS_TRANS ("Triplets"), "1 3 2 3 4 3", -1 },
    { NEEDS_TRANS ("Prelude"), NEEDS_TRANS ("Studies"), "B 1 2 3 4 2 3 4", -1 },
    { NEEDS_TRANS ("Prelude wide"), NEEDS_TRANS ("Studies"), "B 1 2 3 1' 2 3 1'", -1 },
    { NEEDS_TRANS ("Invention"), NEEDS_TRANS ("Studies"), "s1 s2 s3 s4 s2 s3 s1 s5", -1 },
    { NEEDS_TRANS ("Five-finger climb"), NEEDS_TRANS ("Studies"), "s1 s3 s4 s5 s6 s5 s4 s3 s2 s4 s5 s6 s7 s6 s5 s4", -1 },
    { NEEDS_TRANS ("Five-finger fall"), NEEDS_TRANS ("Studies"), "s8 s6 s5 s4 s3 s4 s5 s6 s7 s5 s4 s3 s2 s3 s4 s5", -1 },
    { NEEDS_TRANS ("Trill turn"), NEEDS_TRANS ("Studies"), "T N T N T n T N", -1 },
};

// One step of a figure.
struct ArpStep
{
    // arpStepNotes switches on these values. Rest, hold and invalid have no case of their own
    // there and strike nothing.
    enum Kind : uint8_t
    {
        rest = 0,
        hold = 1,      // the step before sounds one step longer
        chordTone = 2, // index: the chord's upper note, counted from the lowest
        top = 3,
        chord = 4,     // every upper note
        bass = 6,
        scaleStep = 7, // index: scale steps above the chord's root
        neighbour = 8, // index +1 above the top, -1 below
        invalid = 255, // a token the notation does not know (rejected at build time)
    };
    uint8_t kind = rest;
    // Counts from zero although the texts count from one: "1" is stored as 0 and "s8" as 7. For a
    // neighbour it is a direction, and the remaining kinds leave it at 0.
    int8_t index = 0;
    // Whole octaves, -1, 0 or 1, taken from the token's suffix; arpStepNotes multiplies it by 12.
    int8_t octave = 0;
};

struct ArpFigure
{
    int32_t stepCount = 0; // 0 for the plain rows
    // Room for more steps than wellFormed accepts, so that a text that is too long is seen as such
    // and rejected, not silently cut to a valid length.
    ArpStep steps[32] {};
};

namespace arpdetail
{
constexpr ArpStep token (const char* t, int len) noexcept
{
    ArpStep s;
    int octave = 0;
    // The suffix is stripped before the kind is read, so the tests below see the bare token: "B,"
    // becomes a bass with octave -1, and "s8'" a scale step of length 2 with octave 1. The length
    // test keeps a lone mark from being stripped to nothing; it ends up invalid.
    if (len > 1 && t[len - 1] == '\'')
        octave = 1, --len;
    else if (len > 1 && t[len - 1] == ',')
        octave = -1, --len;
    s.octave = (int8_t) octave;
    const char c = t[0];
    // Every test includes the length, so a known first letter with extra characters behind it,
    // such as "C2", falls through to invalid.
    if (len == 1 && c == '.')
        s.kind = ArpStep::rest;
    else if (len == 1 && c == '_')
        s.kind = ArpStep::hold;
    else if (len == 1 && c >= '1' && c <= '4')
        s.kind = ArpStep::chordTone, s.index = (int8_t) (c - '1');
    else if (len == 1 && c == 'T')
        s.kind = ArpStep::top;
    else if (len == 1 && c == 'C')
        s.kind = ArpStep::chord;
    else if (len == 1 && c == 'B')
        s.kind = ArpStep::bass;
    else if (len == 2 && c == 's' && t[1] >= '1' && t[1] <= '8')
        s.kind = ArpStep::scaleStep, s.index = (int8_t) (t[1] - '1');
    else if (len == 1 && (c == 'N' || c == 'n'))
        s.kind = ArpStep::neighbour, s.index = (int8_t) (c == 'N' ? 1 : -1);
    else
        s.kind = ArpStep::invalid;
    return s;
}

// One token per step, separated by single spaces.
constexpr ArpFigure figure (const char* text) noexcept
{
    ArpFigure f;
    // A plain row has no text and keeps stepCount 0, which is how wellFormed recognises it.
    if (text == nullptr)
        return f;
    int i = 0;
    while (text[i] != 0 && f.stepCount < 32)
    {
        int len = 0;
        // Measures the token up to the next space or the end of the text. At a second space in a
        // row the length is 0, which token reports as invalid.
        while (text[i + len] != 0 && text[i + len] != ' ')
            ++len;
        f.steps[f.stepCount++] = token (text + i, len);
        i += len;
        // Skips one space only, so doubled spaces fail the build, while a single one at the end
        // adds no step.
        if (text[i] == ' ')
            ++i;
    }
    return f;
}

// Wraps the array in a struct because a function cannot return a bare array, and compile has to
// return the whole table at once.
struct FigureTable
{
    ArpFigure rows[kArpPatternCount];
};

constexpr FigureTable compile() noexcept
{
    FigureTable t {};
    // Row i comes from row i, which is what lets one index serve both tables.
    for (int i = 0; i < kArpPatternCount; ++i)
        t.rows[i] = figure (kArpPatterns[i].figure);
    return t;
}

constexpr bool wellFormed (const FigureTable& t) noexcept
{
    for (int i = 0; i < kArpPatternCount; ++i)
    {
        const bool plain = kArpPatterns[i].figure == nullptr;
        // Rows with no text must have no steps and rows with a text must have 3 to 16. An empty
        // text is refused too, since it is not null but yields no step.
        if (plain != (t.rows[i].stepCount == 0) || (! plain && (t.rows[i].stepCount < 3 || t.rows[i].stepCount > 16)))
            return false;
        // A figure row with a mode of 0 or above would be played as a plain mode and its steps
        // ignored.
        if (plain != (kArpPatterns[i].plainMode >= 0))
            return false;
        // One unknown token is enough to refuse the whole table, since at playback it would pass
        // for a rest.
        for (int k = 0; k < t.rows[i].stepCount; ++k)
            if (t.rows[i].steps[k].kind == ArpStep::invalid)
                return false;
    }
    return true;
}
} // namespace arpdetail

// Being constexpr, the table is built by the compiler, and inline gives all files that include it
// the same single object.
inline constexpr arpdetail::FigureTable kArpFigures = arpdetail::compile();
// The figures ready to play, one per row of kArpPatterns (empty for the plain rows).
inline constexpr const ArpFigure (&kArpTable)[kArpPatternCount] = kArpFigures.rows;
static_assert (arpdetail::wellFormed (kArpFigures), "every figure text reads as 3..16 known steps");

// Velocity offsets for the 16 sixteenths of a 4-beat bar (0 = unchanged).
struct AccentPattern
{
    // Signed velocity steps, indexed by arpSixteenth. arpAccent scales them by the amount, and
    // arpVelocity adds them after the dynamics and clamps the sum to 1..127.
    int8_t offset[16];
};

inline constexpr int kAccentCount = 25;

// Entry i names row i of kAccentTable, so the two lists must be reordered together.
inline constexpr const char* kAccentNames[kAccentCount] = {
    "Flat", "Pulse", "Downbeat Drive", "Downbeat Focus", "Downbeat Chill", "Offbeat Natural", "Offbeat Club",
    "Offbeat Laid back", "Backbeat Pocket", "Backbeat Fusion", "16th Syncopator", "Ghost Delay", "Forward Push",
    "Latin 3-3-2", "Steady Machine", "Slapper", "Jazz Swing", "Rock Shuffle", "Blues Triplet", "Steady Pulse",
    "Funk Attack", "Offbeat Flow", "Smooth Swing", "Deep Pocket", "Shuffle Drive",
};

// Params::accent picks the row. With sixteenth steps, row 1 and an amount of 0.5, step 1 reads -20
// and is played 10 softer.
inline constexpr AccentPattern kAccentTable[kAccentCount] = {
    { { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    { { 0, -20, -4, -20, 0, -20, -4, -20, 0, -20, -4, -20, 0, -20, -4, -20 } },
    { { 0, -25, -15, -21, -10, -35, -10, -16, -5, -30, -15, -21, -10, -35, -10, -16 } },
    { { 0, -25, -25, -21, -10, -35, -20, -16, -5, -30, -25, -21, -10, -35, -20, -16 } },
    { { 0, -20, -6, -14, -8, -20, -6, -14, -5, -20, -6, -14, -8, -20, -6, -14 } },
    { { -5, -15, 0, -9, -5, -15, 0, -9, -5, -15, 0, -9, -5, -15, 0, -9 } },
    { { -10, -16, 0, -12, -10, -16, 0, -12, -10, -16, 0, -12, -10, -16, 0, -12 } },
    { { 0, -15, 3, -8, 0, -15, 3, -8, 0, -15, 3, -8, 0, -15, 3, -8 } },
    { { -10, -10, -10, -10, 0, -20, -10, -14, -10, -10, -10, -10, 0, -20, -10, -14 } },
    { { -4, -4, -4, -4, 0, -9, -4, -6, -4, -4, -4, -4, 0, -9, -4, -6 } },
    { { 0, -2, -7, -2, -4, -2, -7, -2, -2, -2, -7, -2, -4, -2, -7, -2 } },
    { { 0, -2, -7, -16, -4, -2, -7, -16, -2, -2, -7, -16, -4, -2, -7, -16 } },
    { { 0, -22, -7, -2, -4, -22, -7, -2, -2, -22, -7, -2, -4, -22, -7, -2 } },
    { { 0, -22, -17, -2, -22, -22, -22, -22, -22, -2, -17, -22, -2, -22, -17, -22 } },
    { { 0, -4, -4, -4, -2, -4, -4, -4, -2, -4, -4, -4, -2, -4, -4, -4 } },
    { { 5, -28, -8, -3, -1, -28, -8, -3, 2, -28, -8, -3, -1, -28, -8, -3 } },
    { { 0, -32, -6, -22, -8, -32, -6, -22, -4, -32, -18, -22, -8, -32, -6, -20 } },
    { { 0, -29, -4, -29, 0, -29, -4, -29, 0, -29, -4, -29, 0, -29, -4, -29 } },
    { { 0, -27, -27, -4, -27, -27, -4, -27, -27, -4, -27, -27, -4, -27, -27, -4 } },
    { { 4, -16, 0, -16, 4, -16, 0, -16, 4, -16, 0, -16, 4, -16, 0, -16 } },
    { { 9, -24, -4, 1, 3, -24, -4, 1, 6, -24, -4, 1, 3, -24, -4, 1 } },
    { { -9, -19, -4, -13, -9, -19, -4, -13, -9, -19, -4, -13, -9, -19, -4, -13 } },
    { { 4, -28, -2, -18, -4, -28, -2, -18, 0, -28, -14, -18, -4, -28, -2, -16 } },
    { { -14, -14, -14, -14, -4, -24, -14, -18, -14, -14, -14, -14, -4, -24, -14, -18 } },
    { { 5, -24, 1, -24, 5, -24, 1, -24, 5, -24, 1, -24, 5, -24, 1, -24 } },
};
} // namespace tolvane
