#include "engine/arp/ArpSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

using namespace tolvane;

namespace
{
ArpChord chordOf (std::vector<int> notes, int bass = -1, int root = 0, int key = 0, bool minor = false)
{
    ArpChord c;
    c.count = (int) notes.size();
    std::copy (notes.begin(), notes.end(), c.notes);
    c.bass = bass;
    c.root = root;
    c.key = key;
    c.minor = minor;
    return c;
}

int patternNamed (const char* name)
{
    for (int i = 0; i < kArpPatternCount; ++i)
        if (std::strcmp (kArpPatterns[i].name, name) == 0)
            return i;
    ADD_FAILURE() << name;
    return 0;
}

ArpStepChoice unsynced (const char* pattern, int octaves = 1, int voices = 0)
{
    ArpStepChoice c;
    c.pattern = patternNamed (pattern);
    c.octaves = octaves;
    c.voices = voices;
    c.sync = false;
    return c;
}

// The first note of each of steps 0..n-1.
std::vector<int> firstNotes (const ArpChord& chord, const ArpStepChoice& choice, int n)
{
    std::vector<int> v;
    for (int k = 0; k < n; ++k)
    {
        const ArpStepNotes s = arpStepNotes (chord, choice, k);
        v.push_back (s.count > 0 ? s.note[0] : -1);
    }
    return v;
}

std::vector<int> indexesIn (const std::vector<int>& notes, const std::vector<int>& list)
{
    std::vector<int> v;
    for (int n : notes)
        v.push_back ((int) (std::find (list.begin(), list.end(), n) - list.begin()));
    return v;
}
} // namespace

TEST (ArpTables, TheFiguresCompileToTheirStepCounts)
{
    // Plain rows have no figure; every other row as many steps as its text has tokens.
    const int steps[kArpPatternCount] = { 0, 0, 0, 0, 0, 4, 6, 8, 8, 8, 16, 16, 16, 16, 16, 16, 16, 8, 8, 8, 3, 6, 8, 8, 8, 16, 16, 8 };
    for (int i = 0; i < kArpPatternCount; ++i)
    {
        EXPECT_EQ (kArpTable[i].stepCount, steps[i]) << kArpPatterns[i].name;
        EXPECT_EQ (kArpPatterns[i].plainMode >= 0, i < 5) << kArpPatterns[i].name;
    }
    // Tokens with octave marks, scale steps and neighbours.
    const ArpStep& strideLow = kArpTable[patternNamed ("Stride")].steps[4];
    EXPECT_EQ (strideLow.kind, ArpStep::bass);
    EXPECT_EQ (strideLow.octave, -1);
    const ArpStep& five = kArpTable[patternNamed ("Invention")].steps[7];
    EXPECT_EQ (five.kind, ArpStep::scaleStep);
    EXPECT_EQ (five.index, 4);
    const ArpFigure& trill = kArpTable[patternNamed ("Trill turn")];
    EXPECT_EQ (trill.steps[1].index, 1);
    EXPECT_EQ (trill.steps[5].index, -1);
    EXPECT_EQ (std::string (kAccentNames[24]), "Shuffle Drive");
    EXPECT_EQ (kAccentTable[13].offset[4], -22);
}

TEST (ArpPlain, ModesOverTheNoteList)
{
    const ArpChord three = chordOf ({ 60, 64, 67 });
    const ArpChord four = chordOf ({ 60, 64, 67, 71 });
    struct Case
    {
        const char* pattern;
        const ArpChord& chord;
        std::vector<int> indexes;
    };
    const Case cases[] = {
        { "Up & down", three, { 0, 1, 2, 1, 0, 1, 2, 1 } },
        { "Wide", four, { 0, 3, 1, 2, 0, 3 } },
        { "Down", three, { 2, 1, 0, 2 } },
        { "Up", four, { 0, 1, 2, 3, 0 } },
    };
    for (const auto& c : cases)
    {
        const std::vector<int> list (c.chord.notes, c.chord.notes + c.chord.count);
        EXPECT_EQ (indexesIn (firstNotes (c.chord, unsynced (c.pattern), (int) c.indexes.size()), list), c.indexes) << c.pattern;
    }

    // Synced, the position counts from the bar: step 17 at 1/16 is the bar's second.
    ArpStepChoice synced = unsynced ("Up");
    synced.sync = true;
    EXPECT_EQ (arpStepNotes (four, synced, 17).note[0], 64);
    EXPECT_EQ (arpStepNotes (four, synced, -1).note[0], 71); // before the origin: the bar's last step

    // Two octaves over a top of 100: the second octave only has the notes up to 96.
    const ArpChord high = chordOf ({ 64, 91, 100 });
    const auto notes = firstNotes (high, unsynced ("Up", 2), 10);
    EXPECT_EQ (notes, (std::vector<int> { 64, 91, 100, 76, 103, 64, 91, 100, 76, 103 }));
    // The top of the list is the top note, whatever octave it lies in.
    EXPECT_TRUE (arpStepNotes (high, unsynced ("Up", 2), 4).top[0]);
    EXPECT_FALSE (arpStepNotes (high, unsynced ("Up", 2), 2).top[0]);
    int list[12];
    EXPECT_EQ (arpNoteList (chordOf ({ 60, 64, 67, 71 }), 3, list), 12);
    EXPECT_EQ (arpNoteList (chordOf ({ 100, 110 }), 3, list), 1);
    // A list that is one note long plays it every step in every mode.
    for (const char* pattern : { "Up", "Down", "Up & down", "Wide", "Random" })
        EXPECT_EQ (firstNotes (chordOf ({ 72 }), unsynced (pattern), 3), (std::vector<int> { 72, 72, 72 })) << pattern;
    EXPECT_EQ (arpStepNotes (chordOf ({ 110, 115 }), unsynced ("Up"), 0).count, 0);
}

TEST (ArpFigures, ChordTonesTopBassAndTies)
{
    const ArpChord three = chordOf ({ 60, 64, 67 }, 48);
    EXPECT_EQ (firstNotes (three, unsynced ("Classic broken"), 4), (std::vector<int> { 60, 67, 64, 67 }));
    // "4" on three notes is the first an octave up, like "1'"; "4'" two octaves up.
    EXPECT_EQ (firstNotes (three, unsynced ("Climb"), 8), (std::vector<int> { 60, 64, 67, 72, 72, 76, 79, 84 }));
    // Past twice the count (a one-note chord under "2" to "4"): the wrap again.
    EXPECT_EQ (firstNotes (chordOf ({ 60 }), unsynced ("Rolling"), 4), (std::vector<int> { 60, 72, 84, 96 }));
    EXPECT_EQ (firstNotes (chordOf ({ 120 }), unsynced ("Climb"), 4), (std::vector<int> { 120, 127, 127, 127 }));

    // The bass and its octave marks; without a bass an octave under the lowest note.
    EXPECT_EQ (firstNotes (three, unsynced ("Stride"), 5), (std::vector<int> { 48, -1, 60, -1, 36 }));
    EXPECT_EQ (firstNotes (three, unsynced ("Octave bass"), 4), (std::vector<int> { 48, -1, 60, -1 }));
    EXPECT_EQ (firstNotes (chordOf ({ 60, 64, 67 }), unsynced ("Octave bass"), 3), (std::vector<int> { 48, -1, 60 }));

    // "C" strikes the whole chord, the top last; the holds after a step are its ties.
    const ArpStepNotes c = arpStepNotes (three, unsynced ("Push"), 0);
    EXPECT_EQ (std::vector<int> (c.note, c.note + c.count), (std::vector<int> { 60, 64, 67 }));
    EXPECT_TRUE (c.top[2] && ! c.top[0]);
    const int push = patternNamed ("Push");
    const std::vector<int> ties = { 2, 2, 3, 1, 3 }; // the strikes at 0, 3, 6, 10 and 12 (the last wraps)
    int i = 0;
    for (int k : { 0, 3, 6, 10, 12 })
    {
        ArpStepChoice choice = unsynced ("Push");
        choice.pattern = push;
        EXPECT_EQ (arpStepNotes (three, choice, k).ties, ties[(size_t) i++]) << k;
    }
    // "C _ _" lasts 2 + gate steps.
    EXPECT_EQ (arpNoteLength (6000.0, 2, 0.5f), 15000);
    EXPECT_EQ (arpNoteLength (6000.0, 0, 0.0f), 600);   // gate at least 0.1
    EXPECT_EQ (arpNoteLength (6000.0, 0, 1.0f), 5700);  // at most 0.95
    EXPECT_EQ (arpNoteLength (0.2, 0, 0.5f), 1);
}

TEST (ArpFigures, ScaleStepsAndNeighboursStayInTheKey)
{
    struct Case
    {
        const char* name;
        ArpChord chord;
        std::vector<int> invention; // s1 s2 s3 s4 s2 s3 s1 s5
        int above, below;           // N and n of the top
    };
    const Case cases[] = {
        // Cmaj9 without its root in C major: s1 is the C under the E.
        { "C major", chordOf ({ 64, 67, 71, 74 }, 48, 0, 0, false), { 60, 62, 64, 65, 62, 64, 60, 67 }, 76, 72 },
        // Am7 in A minor, top G: A above, F below.
        { "A minor", chordOf ({ 57, 60, 64, 67 }, 45, 9, 9, true), { 57, 59, 60, 62, 59, 60, 57, 64 }, 69, 65 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (firstNotes (c.chord, unsynced ("Invention"), 8), c.invention) << c.name;
        EXPECT_EQ (firstNotes (c.chord, unsynced ("Trill turn"), 6),
                   (std::vector<int> { c.chord.notes[3], c.above, c.chord.notes[3], c.above, c.chord.notes[3], c.below }))
            << c.name;
        for (const char* pattern : { "Invention", "Five-finger climb", "Five-finger fall", "Trill turn" })
            for (int note : firstNotes (c.chord, unsynced (pattern), 16))
                EXPECT_TRUE (inScale (note, c.chord.key, c.chord.minor)) << c.name << " " << pattern << " " << note;
    }
    // A walk from outside the scale lands on the next scale tone: C# up is D, down is C.
    EXPECT_EQ (scaleWalk (61, 1, 0, false), 62);
    EXPECT_EQ (scaleWalk (61, -1, 0, false), 60);
    EXPECT_EQ (scaleWalk (60, 7, 0, false), 72);
}

TEST (ArpFigures, ScaleStepsOverABorrowedChordTakeTheChordsOwnNotes)
{
    struct Case
    {
        const char* name;
        ArpChord chord;
        int quality;
        std::vector<int> invention; // s1 s2 s3 s4 s2 s3 s1 s5
        int above, below;           // N and n of the top
    };
    const Case cases[] = {
        // Bb9 in C: Bb and Ab for B and A, so s2 over the Bb root is C, not B.
        { "Bb9 in C", chordOf ({ 62, 65, 68, 72 }, 46, 10, 0, false), 6, { 58, 60, 62, 64, 60, 62, 58, 65 }, 74, 70 },
        // Ebmaj9 in C: Eb and Bb; the top Bb's upper neighbour is C.
        { "Ebmaj9 in C", chordOf ({ 62, 65, 67, 70 }, 39, 3, 0, false), 0, { 51, 53, 55, 57, 53, 55, 51, 58 }, 72, 69 },
        // Db9 in C: Db, Ab and Eb; its Cb is the key's own B.
        { "Db9 in C", chordOf ({ 65, 68, 71, 75 }, 37, 1, 0, false), 6, { 61, 63, 65, 67, 63, 65, 61, 68 }, 77, 73 },
        // E7 in A minor: G# for G.
        { "E7 in A minor", chordOf ({ 62, 64, 68, 71 }, 40, 4, 9, true), 20, { 52, 53, 56, 57, 53, 56, 52, 59 }, 72, 69 },
        // Chords of the key's own tones walk the key's scale.
        { "Dm9 in C", chordOf ({ 60, 64, 65, 69 }, 38, 2, 0, false), 1, { 50, 52, 53, 55, 52, 53, 50, 57 }, 71, 67 },
        { "G13sus in C", chordOf ({ 64, 65, 69, 72 }, 43, 7, 0, false), 3, { 55, 57, 59, 60, 57, 59, 55, 62 }, 74, 71 },
    };
    for (auto c : cases)
    {
        c.chord.quality = c.quality;
        EXPECT_EQ (firstNotes (c.chord, unsynced ("Invention"), 8), c.invention) << c.name;
        const int top = c.chord.notes[3];
        EXPECT_EQ (firstNotes (c.chord, unsynced ("Trill turn"), 6), (std::vector<int> { top, c.above, top, c.above, top, c.below }))
            << c.name;
    }

    // The added third below a step's note walks the same scale: D over Bb9 gets Bb, not B.
    ArpChord bb9 = chordOf ({ 62, 65, 68, 72 }, 46, 10, 0, false);
    bb9.quality = 6;
    const ArpStepNotes third = arpStepNotes (bb9, unsynced ("Up", 1, 1), 0);
    EXPECT_EQ (std::vector<int> (third.note, third.note + third.count), (std::vector<int> { 62, 58 }));
    const ArpStepNotes sixth = arpStepNotes (bb9, unsynced ("Up", 1, 2), 0);
    EXPECT_EQ (std::vector<int> (sixth.note, sixth.note + sixth.count), (std::vector<int> { 62, 53 }));

    // The scales themselves: the key's seven tones with the borrowed ones in their letters' places.
    auto bits = [] (std::vector<int> pcs) {
        uint16_t b = 0;
        for (int pc : pcs)
            b = (uint16_t) (b | (1u << pc));
        return b;
    };
    EXPECT_EQ (arpChordScale (0, false, 10, 6), bits ({ 0, 2, 4, 5, 7, 8, 10 }));
    EXPECT_EQ (arpChordScale (0, false, 2, 20), bits ({ 0, 2, 4, 6, 7, 9, 11 }));  // D7: F#
    EXPECT_EQ (arpChordScale (0, false, 7, 5), bits ({ 0, 2, 3, 5, 7, 10, 11 })); // G7alt: Eb, A#
    EXPECT_EQ (arpChordScale (2, false, 0, 6), bits ({ 2, 4, 6, 7, 9, 10, 0 })); // C9 in D: C and Bb for C# and B
    EXPECT_EQ (arpChordScale (0, false, 5, 1), bits ({ 0, 2, 3, 5, 7, 8, 11 })); // Fm9: Ab and Eb
    EXPECT_EQ (arpChordScale (0, false, 9, 1), arpChordScale (0, false, 9, -1));  // Am9 is the key's own
}

TEST (ArpVoices, OverChordThirdsAndSixths)
{
    // Over chord: every step note whole octaves above the second-highest note, never past 108.
    const ArpChord mid = chordOf ({ 60, 64, 67, 71 }, 48);
    EXPECT_EQ (firstNotes (mid, unsynced ("Up", 1, 3), 4), (std::vector<int> { 72, 76, 79, 71 }));
    const ArpChord high = chordOf ({ 96, 100, 103, 107 });
    EXPECT_EQ (firstNotes (high, unsynced ("Up", 1, 3), 4), (std::vector<int> { 108, 100, 103, 107 }));
    const ArpStepNotes bassStep = arpStepNotes (mid, unsynced ("Stride", 1, 3), 0);
    EXPECT_EQ (bassStep.note[0], 72);
    // A chord step that raises two notes onto one key strikes it once.
    const ArpStepNotes doubled = arpStepNotes (chordOf ({ 60, 67, 72 }), unsynced ("Pop 8ths", 1, 3), 0);
    EXPECT_EQ (std::vector<int> (doubled.note, doubled.note + doubled.count), (std::vector<int> { 72, 79 }));
    // One-note voicings are left where they are.
    EXPECT_EQ (firstNotes (chordOf ({ 60 }), unsynced ("Up", 1, 3), 1), (std::vector<int> { 60 }));

    struct Case
    {
        int voices, bass;
        std::vector<int> notes; // step 0 of "Up" over C E G in C major
    };
    const Case cases[] = {
        { 1, 48, { 60, 57 } }, // a third below: A, above the bass + 3
        { 2, 48, { 60, 52 } }, // a sixth below: E
        { 2, 49, { 60 } },     // E is not above C# + 3
        { 1, -1, { 60, 57 } }, // no bass: above 36
        { 0, 48, { 60 } },
    };
    for (const auto& c : cases)
    {
        const ArpStepNotes s = arpStepNotes (chordOf ({ 60, 64, 67 }, c.bass), unsynced ("Up", 1, c.voices), 0);
        EXPECT_EQ (std::vector<int> (s.note, s.note + s.count), c.notes) << c.voices << " " << c.bass;
    }
    ArpStepNotes low = arpStepNotes (chordOf ({ 40, 44, 47 }), unsynced ("Up", 1, 1), 0);
    EXPECT_EQ (low.count, 1); // the third below E2 lies under 36
    // Only one-note steps get a second voice.
    EXPECT_EQ (arpStepNotes (chordOf ({ 60, 64, 67 }, 48), unsynced ("Pop 8ths", 1, 1), 0).count, 3);
}

TEST (ArpGrid, SwingWarpsEachPairAndComesBack)
{
    Params p;
    p.swing = 0.66f;
    p.swingGridBeats = 0.5f; // 1/8: a pair is one beat
    const ArpSwing s = arpSwing (p);
    ASSERT_TRUE (s.on);
    const double straight[] = { 0.0, 0.25, 0.5, 0.75, 1.0, 5.5 };
    const double swung[] = { 0.0, 0.33, 0.66, 0.83, 1.0, 5.66 };
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_NEAR (arpSwung (straight[i], s), swung[i], 1e-6) << straight[i];
        EXPECT_NEAR (arpStraight (swung[i], s), straight[i], 1e-6) << swung[i];
    }
    // Negative beats (before the origin) warp the same way.
    EXPECT_NEAR (arpSwung (-0.5, s), -0.34, 1e-6);
    EXPECT_EQ (arpGridStep (0.661, 0.25, s), 2);
    EXPECT_EQ (arpGridStep (0.659, 0.25, s), 1);
    // The line a key stands for is the nearest as it sounds: the long step's middle is
    // 0.495, the short one's 0.745 (a half step after its line counts for the next).
    for (const auto& [beat, step] : { std::pair { 0.49, 1 }, std::pair { 0.50, 2 }, std::pair { 0.74, 2 },
                                      std::pair { 0.75, 3 }, std::pair { 0.915, 4 }, std::pair { -0.05, 0 }, std::pair { -0.1, -1 } })
        EXPECT_EQ (arpNearestStep (beat, 0.25, s), step) << beat;

    // Off for triplets, for 50 % and for swing that is not a number.
    for (auto change : { +[] (Params& q) { q.arpTriplet = true; }, +[] (Params& q) { q.swing = 0.5f; },
                         +[] (Params& q) { q.swing = std::nanf (""); } })
    {
        Params q = p;
        change (q);
        EXPECT_FALSE (arpSwing (q).on);
    }
    p.swing = 2.0f; // clamped to 0.75
    EXPECT_NEAR (arpSwung (0.5, arpSwing (p)), 0.75, 1e-9);

    EXPECT_EQ (arpStepsPerBar (1.0 / 3.0), 12);
    EXPECT_EQ (arpStepsPerBar (0.125), 32);
    // A 6-step figure at 1/16, synced: 1-6, 1-6, 1-4 in every bar.
    std::vector<int> places;
    for (int k = 16; k < 32; ++k)
        places.push_back (arpPosition (k, 0, true, 0.25, 6) + 1);
    EXPECT_EQ (places, (std::vector<int> { 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4 }));
    EXPECT_EQ (arpPosition (-3, 5, false, 0.25, 4), 0);
}

TEST (ArpVelocity, AccentsDynamicsAndRoles)
{
    // "Pulse" takes 20 from the second and fourth sixteenth of each beat and 4 from the
    // third; at half strength 10 and 2.
    Params p;
    p.accent = 1;
    for (float amount : { 1.0f, 0.5f })
    {
        p.accentAmount = amount;
        std::vector<int> v;
        for (int k = 0; k < 8; ++k)
            v.push_back (arpVelocity (100, 100, 0.0f, 0.0f, arpAccent (p, k)));
        const int a = (int) (20 * amount), b = (int) (4 * amount);
        EXPECT_EQ (v, (std::vector<int> { 100, 100 - a, 100 - b, 100 - a, 100, 100 - a, 100 - b, 100 - a })) << amount;
    }
    // At 1/8 each step is two sixteenths: the steps land on 1, 3, 5 ...
    p.accentAmount = 1.0f;
    p.arpStepBeats = 0.5f;
    EXPECT_EQ (arpAccent (p, 1), -4.0f);
    // Steps before the origin stay inside the bar's 16.
    EXPECT_EQ (arpSixteenth (-1, 0.25), 15);
    EXPECT_EQ (arpSixteenth (-16, 0.25), 0);
    EXPECT_EQ (arpSixteenth (-3, 0.5), 10);
    p.arpStepBeats = 0.25f;
    p.accent = 99;
    p.accentAmount = 7.0f;
    EXPECT_EQ (arpAccent (p, 1), -24.0f); // the last row, at most full strength

    // The role's percent of the key's velocity, dynamics up to a quarter either way.
    EXPECT_EQ (arpVelocity (80, 100, 0.0f, 1.0f, 0.0f), 80);
    EXPECT_EQ (arpVelocity (80, 100, 1.0f, 1.0f, 0.0f), 100);
    EXPECT_EQ (arpVelocity (80, 100, 1.0f, -1.0f, 0.0f), 60);
    EXPECT_EQ (arpVelocity (100, 127, 1.0f, 1.0f, 9.0f), 127);
    EXPECT_EQ (arpVelocity (0, 100, 0.0f, 0.0f, -30.0f), 1);
    EXPECT_EQ (arpVelocity (100, 100, std::nanf (""), 1.0f, 0.0f), 100);
    EXPECT_FLOAT_EQ (arpDynamicsDraw (0), -1.0f);
    EXPECT_FLOAT_EQ (arpDynamicsDraw (2000), 1.0f);
    // The held "Over chord" notes: 72 % of the inner notes' velocity, at least 1.
    EXPECT_EQ (overChordVelocity (100, 100), 72);
    EXPECT_EQ (overChordVelocity (80, 90), 51);
    EXPECT_EQ (overChordVelocity (1, 30), 1);
    EXPECT_EQ (overChordVelocity (1, 1), 1);
}
