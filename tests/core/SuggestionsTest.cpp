#include "music/Suggestions.h"
#include "tests/support/AllocationGuard.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

using namespace tolvane;
using namespace tolvane::music;

namespace
{
struct Chord { int root, quality, weight; const char* label; };

Progression makeSong (int group, bool minor, std::initializer_list<Chord> chords, std::initializer_list<int> steps)
{
    Progression p {};
    p.group = group;
    p.name = "Fixture";
    p.minor = minor;
    for (const Chord& c : chords)
        p.chords[p.chordCount++] = ProgChord { c.root, c.quality, -1, c.label, kFillOwn, c.weight };
    for (int s : steps)
        p.steps[p.stepCount++] = s;
    return p;
}

// The worked example's context: C major, "Chords of the key", a verse, the V7 just played.
SuggestionInput verseAfterV7 (int sound)
{
    SuggestionInput in;
    in.root = 7;
    in.quality = 5;
    in.sound = sound;
    in.section = verse;
    in.octave = 0;
    in.recentRoots[0] = 7;
    in.recentCount = 1;
    in.sectionChordCount = 1;
    return in;
}

std::string english (const SuggestionResult& r, int octave)
{
    return tryNextText (r, octave, [] (const char* t) { return std::string (t); });
}

std::string top (const SuggestionResult& r)
{
    std::string s;
    for (int i = 0; i < r.count; ++i)
        s += std::to_string (r.best[i].key) + ":" + std::to_string (r.best[i].tenths) + ":" + r.best[i].reason + " ";
    return s;
}

int scoreOf (const SuggestionInput& in, int key, const char** reason = nullptr)
{
    const Suggestion s = rank (in).candidates[key];
    EXPECT_EQ (s.key, key) << "no candidate";
    if (reason != nullptr)
        *reason = s.reason;
    return s.tenths;
}
} // namespace

TEST (Suggestions, WorkedExampleInPopAndLounge)
{
    const SuggestionResult pop = rank (verseAfterV7 (6));
    EXPECT_EQ (top (pop), "0:96:home 9:56:unexpected turn 4:36:shares notes ");
    EXPECT_EQ (english (pop, 0), "TRY NEXT  C1 I  (home)    A1 vi  (unexpected turn)    E1 iii  (shares notes)");
    EXPECT_EQ (pop.bestMask, uint64_t { 1 } << 0);
    EXPECT_EQ (pop.otherMask, (uint64_t { 1 } << 9) | (uint64_t { 1 } << 4));
    EXPECT_EQ (pop.colour, 0xFF4AA3DFu);

    // Every key: E and F tie at 3.6 (E placed first), G# follows at 3.5; F# and G share the played root.
    const int want[12] = { 96, 15, 31, 15, 36, 36, -1, -1, 35, 56, 25, 21 };
    for (int key = 0; key < 12; ++key)
    {
        EXPECT_EQ (pop.candidates[key].key, want[key] < 0 ? -1 : key) << key;
        if (want[key] >= 0)
        {
            EXPECT_EQ (pop.candidates[key].tenths, want[key]) << key;
        }
    }

    // Lounge is of the jazz family: after one chord home takes -2, vi stands in for it.
    EXPECT_EQ (top (rank (verseAfterV7 (0))), "0:76:home 9:68:stands in for home 4:48:stands in for home ");
}

TEST (Suggestions, ThePlayedRootIsNeverSuggestedAndNegativeInputsWrap)
{
    for (int root = -13; root < 25; ++root)
    {
        SuggestionInput in = verseAfterV7 (6);
        in.root = root;
        in.quality = (root * 7) % 24;
        const SuggestionResult r = rank (in);
        ASSERT_EQ (r.count, 3);
        for (int i = 0; i < 3; ++i)
        {
            // The chords of the key in Pop: black keys C# D# F# G# A# play II7 III7 V7 VI7 bVII.
            const int playedBy[12] = { 0, 2, 2, 4, 4, 5, 7, 7, 9, 9, 10, 11 };
            EXPECT_NE (playedBy[r.best[i].key], ((root % 12) + 12) % 12) << root;
        }
    }
}

TEST (Suggestions, ChorusLiftOnItsFirstChordAndAfter)
{
    SuggestionInput in;
    in.root = 0;
    in.quality = 0;
    in.sound = 6;
    in.section = chorus;
    in.octave = 2;
    in.recentCount = 1;
    const char* reason = "";
    // 3 strong pull + 0.6 weight + 1.5 fit + 4 lift + 1.8
    EXPECT_EQ (scoreOf (in, 5, &reason), 109);
    EXPECT_STREQ (reason, "lift - the most energy");
    in.sectionChordCount = 1;
    EXPECT_EQ (scoreOf (in, 5, &reason), 54);
    EXPECT_STREQ (reason, "lift");
}

TEST (Suggestions, SongsNextChordAndRecentRoots)
{
    // I vi IV V: after vi comes IV (the E key holds entry 2), after V the start again.
    const Progression pop = makeSong (6, false, { { 0, 11, 2, "I" }, { 9, 12, 1, "vi" }, { 5, 11, 1, "IV" }, { 7, 11, 2, "V" } },
                                      { 0, 1, 2, 3 });
    SuggestionInput in;
    in.sound = 0;
    in.song = &pop;
    in.root = 9;
    in.quality = 12;
    in.recentRoots[0] = 9;
    in.recentCount = 1;
    in.sectionChordCount = 1;
    const char* reason = "";
    const int plain = scoreOf (in, 4, &reason);
    EXPECT_STREQ (reason, "the song's next chord");
    EXPECT_EQ (rank (in).best[0].key, 4);

    in.root = 7;
    in.quality = 11;
    scoreOf (in, 0, &reason);
    EXPECT_STREQ (reason, "back to the start");

    // A chord of that root just before does not lower the pop song's next chord...
    in.root = 9;
    in.quality = 12;
    in.recentRoots[1] = 5;
    in.recentRoots[2] = 5;
    in.recentCount = 3;
    EXPECT_EQ (scoreOf (in, 4), plain);
    // ...but lowers any other candidate by 1.5 per occurrence.
    SuggestionInput before = in;
    before.recentCount = 1;
    const int g = scoreOf (before, 5); // V is on the F key
    in.recentRoots[1] = 7;
    in.recentRoots[2] = 7;
    EXPECT_EQ (scoreOf (in, 5), g - 30);

    // In the jazz family the next chord adds 1.5 and keeps the interval's reason.
    Progression jazzSong = pop;
    jazzSong.group = 0;
    in.song = &jazzSong;
    in.recentCount = 1;
    in.root = 9;
    EXPECT_EQ (scoreOf (in, 4, &reason), plain - 25);
    EXPECT_STREQ (reason, "shares notes");

    // The groove family's home chord in a verse: "back to the groove", no recent penalty.
    Progression grooveSong = pop;
    grooveSong.group = 4;
    in.song = &grooveSong;
    in.recentRoots[1] = 0;
    in.recentRoots[2] = 0;
    in.recentCount = 3;
    const int home = scoreOf (in, 0, &reason);
    EXPECT_STREQ (reason, "back to the groove");
    in.recentCount = 1;
    EXPECT_EQ (scoreOf (in, 0), home);
}

TEST (Suggestions, FirstPassFindsTheStepAfterTheChordBefore)
{
    // I V vi V IV: V comes twice; after vi then V the song goes on to IV, not to vi.
    const Progression song = makeSong (6, false, { { 0, 11, 2, "I" }, { 7, 11, 1, "V" }, { 9, 12, 1, "vi" }, { 5, 11, 2, "IV" } },
                                       { 0, 1, 2, 1, 3 });
    SuggestionInput in;
    in.sound = 6;
    in.song = &song;
    in.root = 7;
    in.quality = 11;
    in.recentRoots[0] = 7;
    in.recentCount = 1;
    const char* reason = "";
    scoreOf (in, 4, &reason); // entry 2 (vi) is on the E key
    EXPECT_STREQ (reason, "the song's next chord");
    in.recentRoots[1] = 9;
    in.recentCount = 2;
    scoreOf (in, 5, &reason); // entry 3 (IV) is on the F key
    EXPECT_STREQ (reason, "the song's next chord");
}

TEST (Suggestions, OctaveAndSectionFollowTheFormAndThePlayedPart)
{
    FormView introOnVerse;
    introOnVerse.count = 2;
    introOnVerse.kind[0] = 3; // I
    introOnVerse.playsOn[0] = 0;
    introOnVerse.kind[1] = 1; // B
    const struct { int lastPart; const FormView* form; int step, sectionParam, octave, section; } cases[] = {
        { -1, nullptr, 0, verse, 0, verse },     { -1, nullptr, 0, chorus, 2, chorus },
        { -1, nullptr, 0, outro, 0, outro },     { -1, nullptr, 0, 9, 0, outro },
        { 1, nullptr, 0, verse, 1, preChorus },  { 3, nullptr, 0, intro, 3, bridge },
        { -1, &introOnVerse, 0, chorus, 0, intro }, { 0, &introOnVerse, 0, chorus, 0, intro },
        { 2, &introOnVerse, 0, verse, 2, chorus },  { -1, &introOnVerse, 1, verse, 2, chorus },
        { -1, &introOnVerse, 7, verse, 2, chorus }, // the step is clamped into the form
    };
    for (auto& c : cases)
    {
        FormView form = c.form != nullptr ? *c.form : FormView {};
        form.step = c.step;
        EXPECT_EQ (octaveForSuggestions (c.lastPart, form, c.sectionParam), c.octave) << c.lastPart << " " << c.step;
        EXPECT_EQ (sectionForSuggestions (c.lastPart, form, c.sectionParam), c.section) << c.lastPart << " " << c.step;
    }
}

TEST (Suggestions, TheMemoryCountsChordsUntilTheSectionMoves)
{
    SuggestionMemory m;
    EXPECT_TRUE (m.contextIs (verse)) << "the first context is always new";
    for (int root : { 2, 9, 14, 7, 5 })
        m.chordPlayed (root);
    EXPECT_EQ (m.recentCount, 4);
    EXPECT_EQ (m.recentRoots[0], 5);
    EXPECT_EQ (m.recentRoots[2], 2) << "14 taken into the octave";
    EXPECT_EQ (m.sectionChordCount, 5);
    EXPECT_FALSE (m.contextIs (verse));
    EXPECT_TRUE (m.contextIs (verse + 10)) << "the bridge way moved";
    EXPECT_EQ (m.sectionChordCount, 5) << "the same section goes on counting";
    EXPECT_TRUE (m.contextIs (outro + 10));
    EXPECT_EQ (m.sectionChordCount, 0);
    EXPECT_EQ (m.recentCount, 4) << "the chords played stay";
}

TEST (Suggestions, BridgeOctaveColourMasksAndAnEmptySong)
{
    PaletteSettings settings;
    BridgePalette palette;
    currentBridge (settings, palette);
    SuggestionInput in;
    in.octave = 3;
    in.section = bridge;
    in.palette = &palette;
    in.root = 0;
    in.quality = 0;
    in.recentCount = 1;
    const SuggestionResult r = rank (in);
    ASSERT_EQ (r.count, 3);
    EXPECT_EQ (r.colour, 0xFFE07AA8u);
    EXPECT_EQ (r.bestMask & ~(uint64_t { 0xFFF } << 36), 0u);
    EXPECT_EQ (r.otherMask & ~(uint64_t { 0xFFF } << 36), 0u);
    EXPECT_EQ (english (r, 3).rfind ("TRY NEXT  ", 0), 0u);
    const char* names[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    for (int i = 0; i < 3; ++i)
        EXPECT_NE (english (r, 3).find (std::string (names[r.best[i].key]) + "4 "), std::string::npos);

    const Progression empty {};
    SuggestionInput none;
    none.song = &empty;
    const SuggestionResult nothing = rank (none);
    EXPECT_EQ (nothing.count, 0);
    EXPECT_EQ (nothing.bestMask | nothing.otherMask, 0u);
    EXPECT_EQ (english (nothing, 0), "");
}

TEST (Suggestions, SectionRulesPickTheirOwnReasons)
{
    // Chords of the key in Pop, C major, played chord I (root 0) unless given.
    const struct { int section, played, playedQuality, chordsIn, key; const char* reason; int tenths; } cases[] = {
        // V after ii in a pre-chorus, once it has run two chords: +4.5, "sets up the chorus".
        { preChorus, 2, 1, 2, 7, "sets up the chorus", 30 + 45 + 6 },
        // IV in a pre-chorus: "builds", +2.5 early.
        { preChorus, 9, 1, 0, 5, "builds", 10 + 25 + 6 },
        // Outro after IV: home is the plagal amen.
        { outro, 5, 0, 1, 0, "plagal amen", 10 + 25 + 6 },
        // Bridge after I (relative, major song): the minor iii is the relative minor colour.
        { bridge, 0, 0, 1, 4, "relative minor", 10 + 22 + 6 },
        // Bridge: V comes back to the chorus after three chords.
        { bridge, 9, 1, 3, 7, "back to the chorus", 15 + 30 + 6 },
        // Chorus after IV: V drives to I.
        { chorus, 5, 0, 1, 7, "drives to I", 15 + 18 + 6 },
    };
    for (auto& c : cases)
    {
        SuggestionInput in;
        in.sound = 6;
        in.octave = 0;
        in.section = c.section;
        in.root = c.played;
        in.quality = c.playedQuality;
        in.recentCount = 1;
        in.sectionChordCount = c.chordsIn;
        const char* reason = "";
        EXPECT_EQ (scoreOf (in, c.key, &reason), c.tenths) << c.reason;
        EXPECT_STREQ (reason, c.reason);
    }
}

TEST (Suggestions, RankingAllocatesNothing)
{
    // The window ranks on every new chord: only the text it builds afterwards may allocate.
    PaletteSettings settings;
    BridgePalette palette;
    currentPre (settings, palette);
    SuggestionInput in = verseAfterV7 (0);
    SuggestionInput pre = in;
    pre.octave = 1;
    pre.section = preChorus;
    pre.palette = &palette;
    zevo::test::AllocationCounts counts;
    int found = 0;
    {
        zevo::test::AllocationGuard guard;
        for (int i = 0; i < 12; ++i)
        {
            in.root = pre.root = i;
            const SuggestionResult a = rank (in);
            const SuggestionResult b = rank (pre);
            found += a.count + b.count;
        }
        counts = guard.counts();
    }
    EXPECT_EQ (found, 12 * 6);
    EXPECT_EQ (counts.total(), 0);
}
