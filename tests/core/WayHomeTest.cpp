#include "engine/way/CadenceTables.h"
#include "engine/harmony/KeySlots.h"
#include "engine/library/SongLibrary.h"
#include "tests/core/FormRig.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

using namespace tolvane;
using namespace zevo::test;

namespace
{
// A bare engine in C: the parts it leads to are given by the test.
struct WayRig
{
    std::unique_ptr<ChordEngine> engine = std::make_unique<ChordEngine>();
    ChordEngine& e = *engine;
    ProgChord chorus[12] {};
    ProgChord verse[12] {};

    WayRig()
    {
        e.params = Params {};
        e.setVariation (7);
        chorus[0] = { 0, 0, -1, "I", -1, 2 };
        verse[0] = { 0, 0, -1, "I", -1, 2 };
        e.chorusChords = { chorus, 12, false };
        e.verseChords = { verse, 12, false };
    }

    void form (const char* text, int index)
    {
        takeFormSteps (e, decodeForm (text));
        e.stepIndex = index;
    }

    std::string plan() const
    {
        std::string s;
        for (int i = 0; i < e.wayCount; ++i)
        {
            const auto& c = e.wayPlan[i];
            s += (i > 0 ? " " : "") + std::to_string (c.root) + "/" + std::to_string (c.quality) + " " + c.label;
            if (e.wayBass[i] >= 0)
                s += "@" + std::to_string (e.wayBass[i]);
        }
        return s;
    }
};

struct PlanRow
{
    const char* what;
    int ending, length, target, degree, playedQuality, style;
    const char* plan;
};
} // namespace

TEST (WayHome, PlansFromTheEndingsAndTheApproachChords)
{
    const PlanRow rows[] = {
        { "classic V home from ii", 1, 4, 0, 2, 1, 0, "9/5 VI7 2/1 ii 7/3 Vsus 7/5 V7" },
        { "from vi, the played chord dominant", 1, 4, 0, 9, 6, 0, "4/1 iii 2/1 ii 7/3 Vsus 7/5 V7" },
        { "from vi in Rock", 1, 4, 0, 9, 1, 7, "4/1 iii 2/1 ii 7/3 Vsus 7/5 V7" },
        { "from vi otherwise", 1, 4, 0, 9, 1, 0, "9/7 VI13 2/1 ii 7/3 Vsus 7/5 V7" },
        { "one chord of the tritone slide, from nothing", 0, 1, 0, -1, 0, 0, "1/6 bII9" },
        { "soul dominant in two", 3, 2, 0, 4, 0, 0, "2/1 ii 7/3 IV/V" },
        { "the longest way", 5, 8, 0, 4, 0, 0, "5/0 IV 6/4 #iv 11/5 VII7 4/2 iii 9/5 VI7 2/1 ii 8/0 bVI 10/6 bVII9" },
    };
    for (const auto& r : rows)
    {
        WayRig rig;
        rig.e.params.ending = r.ending;
        rig.e.params.wayChords = r.length;
        rig.e.params.wayTarget = r.target;
        rig.e.params.style = r.style;
        rig.e.voicing.quality = r.playedQuality;
        rig.e.buildCadence (r.degree);
        EXPECT_EQ (rig.plan(), r.plan) << r.what;
        EXPECT_EQ (rig.e.wayStep, 0);
        EXPECT_EQ (rig.e.wayLen, r.length);
        EXPECT_EQ (rig.e.wayEnding, r.ending);
        EXPECT_EQ (rig.e.wayTargetKey, rig.e.cadTargetKey());
    }
}

TEST (WayHome, TheGoalAtTheSongsEndAndOnOtherParts)
{
    for (bool minor : { false, true })
    {
        // The last step, or an outro before it: the closing chord, picked from `fin`.
        for (const char* form : { "A B", "A O B" })
        {
            WayRig rig;
            rig.e.curMinor = minor;
            rig.form (form, 1);
            const auto goal = rig.e.cadenceGoal();
            EXPECT_EQ (goal.quality, minor ? 8 : 9);
            EXPECT_STREQ (goal.label, minor ? "i6/9" : "Imaj9#11");
            std::set<int> picked;
            for (int v = 1; v <= 60; ++v)
            {
                rig.e.setVariation (v);
                rig.e.buildCadence (v % 12);
                picked.insert (rig.e.wayEnding);
                EXPECT_TRUE (rig.e.wayEndsSong);
                EXPECT_EQ (rig.e.wayGoal, 0);
            }
            EXPECT_EQ (picked, (std::set<int> { 0, 4, 5 })) << form;
        }
    }

    // To the chorus from the bridge in two chords: always classic V over the goal's dominant.
    for (int v = 1; v <= 40; ++v)
    {
        WayRig rig;
        rig.chorus[0] = { 2, 1, -1, "ii", -1, 2 };
        rig.e.params.wayTarget = 2;
        rig.e.params.wayChords = 2;
        rig.e.currentPart = 3;
        rig.e.setVariation (v);
        rig.e.buildCadence (v % 12 == 9 ? 3 : v % 12);
        EXPECT_EQ (rig.e.wayEnding, 1);
        EXPECT_EQ (rig.e.wayBass[0], 9);
        EXPECT_EQ (rig.e.wayBass[1], 9);
    }

    // A chorus that starts on IV: the major tables, moved up a fourth, labels against the key.
    WayRig rig;
    rig.chorus[0] = { 5, 0, -1, "IVmaj9", -1, 2 };
    rig.e.params.wayTarget = 2;
    rig.e.params.ending = 1;
    rig.e.params.wayChords = 3;
    rig.e.buildCadence (-1);
    EXPECT_EQ (rig.plan(), "7/1 v 0/3 I7 0/5 I7");
    EXPECT_EQ (rig.e.cadenceGoal().root, 5);

    // A bridge without chords: the bridge colour decides.
    WayRig empty;
    empty.e.params.wayTarget = 1;
    EXPECT_STREQ (empty.e.cadenceGoal().label, "vi");
    empty.e.params.parallelBridge = true;
    EXPECT_STREQ (empty.e.cadenceGoal().label, "bVI");
    empty.e.curMinor = true;
    EXPECT_STREQ (empty.e.cadenceGoal().label, "IV");
}

TEST (WayHome, OneChordWaysStepAroundAStepwiseGoal)
{
    // To a C goal: from D over bII9 (b = -1) the chord is too near to move; from D
    // over bVII9 (b = -4, c = +2) it lies the wrong way and becomes bII7 above the
    // goal; from Bb over V7 (b = -3, c = +5) the goal's V7 over B; from E over IV/V
    // (b = +3, c = +5) it already leads on.
    struct Row { int ending, degree; const char* plan; };
    const Row rows[] = {
        { 0, 2, "1/6 bII9" },
        { 5, 2, "1/6 bII7" },
        { 1, 10, "7/6 V7@11" },
        { 3, 4, "7/3 IV/V" },
    };
    for (const auto& r : rows)
    {
        WayRig rig;
        rig.e.params.ending = r.ending;
        rig.e.params.wayChords = 1;
        rig.e.params.wayTarget = 0;
        rig.e.buildCadence (r.degree);
        EXPECT_EQ (rig.plan(), r.plan) << r.degree;
    }
}

TEST (WayHome, VaryIsRepeatableAndMovesWithTheVariation)
{
    WayRig rig;
    rig.e.params.wayChords = 3;
    rig.e.buildCadence (4);
    const std::string first = rig.plan();
    rig.e.buildCadence (4);
    EXPECT_EQ (rig.plan(), first);

    std::set<int> endings;
    std::set<uint32_t> hashes;
    for (int v = 1; v <= 999; v += 7)
    {
        rig.e.setVariation (v);
        rig.e.buildCadence (4);
        endings.insert (rig.e.wayEnding);
        hashes.insert (rig.e.wayHash (4));
    }
    EXPECT_GT (endings.size(), 3u);
    EXPECT_GT (hashes.size(), 140u);
    EXPECT_EQ (murmurMix (1), 0x514E28B7u);
}

namespace
{
int lowestSounding (const ChordEngine& e)
{
    for (int n = 0; n < 128; ++n)
        if (e.sounding[n])
            return n;
    return -1;
}

int verseKey (int entry) { return 36 + keyForProgIndex (entry); }

constexpr int kWayKey = 25;  // C#0
constexpr int kWayKey2 = 27; // D#0

std::string planText (const ChordEngine& e)
{
    std::string s;
    for (int i = 0; i < e.wayCount; ++i)
        s += std::to_string (e.wayPlan[i].root) + "/" + std::to_string (e.wayPlan[i].quality) + " ";
    return s;
}

// A press and release of `note`: samples from the first note-on to the last.
int64_t noteOnSpread (FormRig& rig, int note)
{
    int64_t first = -1, last = -1;
    auto take = [&] {
        for (const auto m : rig.buffer)
            if (m.numBytes == 3 && (m.data[0] & 0xF0) == 0x90 && m.data[2] > 0)
            {
                const int64_t t = rig.frame.sampleClock - 512 + m.samplePosition;
                first = first < 0 ? t : std::min (first, t);
                last = std::max (last, t);
            }
    };
    rig.play (midiOf ({ { 0, on (1, note, 100) } }));
    take();
    for (int b = 0; b < 8; ++b)
    {
        rig.play ({});
        take();
    }
    rig.play (midiOf ({ { 0, off (1, note) } }));
    return last - first;
}
} // namespace

TEST (WayKeys, ThreeChordsThenTheGoalWithTheFormsMoveThenTheGoalAgain)
{
    FormRig rig;
    rig.engine.params.wayChords = 3;
    rig.setForm ("A B");
    rig.words.formRestartRequest.store (true);
    rig.play ({});
    rig.stoppedKey (verseKey (0));
    const auto plan = rig.engine.wayPlan;
    const int count = rig.engine.wayCount;
    ASSERT_EQ (count, 3);
    const int goalRoot = (rig.engine.curKey + rig.engine.cadenceGoal().root) % 12;
    for (int i = 0; i < 3; ++i)
    {
        rig.stoppedKey (kWayKey);
        EXPECT_EQ (rig.words.lastRoot.load(), plan[i].root % 12) << i;
        EXPECT_STREQ (rig.words.lastLabel.load(), plan[i].label) << i;
        EXPECT_EQ (rig.engine.stepIndex, 0);
    }
    rig.stoppedKey (kWayKey);
    EXPECT_EQ (rig.words.lastRoot.load(), goalRoot);
    EXPECT_EQ (rig.engine.stepIndex, 1);
    EXPECT_EQ (rig.engine.wayArrivals, 1);
    EXPECT_EQ (rig.engine.chordsInStep, 1);
    // The goal moved with the form: the next way is planned from the chord just played.
    EXPECT_EQ (rig.engine.wayStep, 0);
    EXPECT_EQ (rig.engine.wayTargetKey, rig.engine.cadTargetKey());

    // A verse key in the middle of a way: the plan starts again, from that chord.
    rig.stoppedKey (kWayKey);
    ASSERT_EQ (rig.engine.wayStep, 1);
    rig.stoppedKey (verseKey (3));
    EXPECT_EQ (rig.engine.wayStep, 0);
    const std::string fromChord = planText (rig.engine);
    rig.engine.buildCadence ((rig.words.lastRoot.load() - rig.engine.curKey + 12) % 12);
    EXPECT_EQ (planText (rig.engine), fromChord);
    rig.engine.buildCadence (-1);
    rig.engine.buildCadence ((rig.words.lastRoot.load() - rig.engine.curKey + 12) % 12);
    EXPECT_EQ (planText (rig.engine), fromChord);
}

TEST (WayKeys, AWayThatEndsTheSongRollsItsArrivalAndMovesNothing)
{
    FormRig rig;
    rig.engine.params.wayChords = 2;
    rig.setForm ("A");
    rig.words.formRestartRequest.store (true);
    rig.play ({});
    rig.stoppedKey (verseKey (0));
    rig.stoppedKey (kWayKey);
    rig.stoppedKey (kWayKey);
    const int target = rig.engine.wayTargetKey;

    // The arrival is rolled: with the timing off its notes still start one after another.
    EXPECT_GT (noteOnSpread (rig, kWayKey), 48000 * 40 / 1000);
    EXPECT_STREQ (rig.words.lastLabel.load(), "Imaj9#11");
    EXPECT_EQ (rig.engine.stepIndex, 0);
    EXPECT_EQ (rig.engine.wayTargetKey, target);
    EXPECT_EQ (rig.engine.wayStep, 3);

    // The next press repeats the goal, all at once.
    EXPECT_EQ (noteOnSpread (rig, kWayKey), 0);
    EXPECT_STREQ (rig.words.lastLabel.load(), "Imaj9#11");
    EXPECT_EQ (rig.engine.stepIndex, 0);
}

TEST (WayKeys, TheTwoWayKeysPlayLegato)
{
    FormRig rig;
    rig.engine.params.wayChords = 4;
    rig.engine.params.wayTarget = 0;
    rig.stoppedKey (verseKey (2));
    int count = rig.words.chordCount.load();
    // C#0 down, D#0 down, C#0 up, C#0 down, D#0 up ...: each press plays, no release ends a chord.
    rig.play (midiOf ({ { 0, on (1, kWayKey, 100) } }));
    rig.play (midiOf ({ { 0, on (1, kWayKey2, 100) } }));
    const int soundingBefore = (int) std::count (std::begin (rig.engine.sounding.flags), std::end (rig.engine.sounding.flags), true);
    rig.play (midiOf ({ { 0, off (1, kWayKey) } }));
    EXPECT_EQ ((int) std::count (std::begin (rig.engine.sounding.flags), std::end (rig.engine.sounding.flags), true), soundingBefore);
    rig.play (midiOf ({ { 0, on (1, kWayKey, 100) } }));
    rig.play (midiOf ({ { 0, off (1, kWayKey2) } }));
    EXPECT_GT (lowestSounding (rig.engine), 0);
    EXPECT_EQ (rig.words.chordCount.load(), count + 3);
    EXPECT_EQ (rig.engine.wayStep, 3);
}

namespace
{
int topNote (const ChordEngine& e) { return e.voicing.count > 0 ? e.voicing.notes[e.voicing.count - 1] : -1; }

// One way chord to `target`, then the previous top note set to `prevTop`, then either
// the arrival (a way key) or the goal's own key: the top note the goal gets.
int goalTop (int target, int prevTop, bool byWay)
{
    FormRig rig;
    rig.engine.params.wayTarget = target;
    rig.engine.params.wayChords = 1;
    rig.engine.params.ending = 1;
    rig.engine.params.registerIndex = 2;
    // Started from another part, so the goal's part is entered with no voicing cached.
    rig.stoppedKey ((target == 2 ? 36 : 60) + keyForProgIndex (3));
    rig.stoppedKey (kWayKey);
    auto& v = rig.engine.voicing;
    v.notes[v.count - 1] = prevTop;
    if (! byWay)
        v.partOctave = 0;
    rig.stoppedKey (byWay ? kWayKey : (target == 2 ? 60 : 36) + keyForProgIndex (0));
    return topNote (rig.engine);
}
} // namespace

TEST (WayKeys, ArrivalsLiftOntoTheChorusAndDropIntoOtherParts)
{
    // Onto the chorus below the chord before: lifted to reach it.
    const int plainChorus = goalTop (2, 0, false);
    const int above = plainChorus + 3;
    ASSERT_LT (goalTop (2, above, false), above);
    EXPECT_GE (goalTop (2, above, true), above);

    // Into the verse far above the chord before: dropped an octave toward it.
    const int plainVerse = goalTop (3, 64, false);
    ASSERT_GT (plainVerse, 64 + 1 + 8);
    const int dropped = goalTop (3, 64, true);
    EXPECT_LT (dropped, plainVerse);
    EXPECT_GE (dropped, 64 - 4);
}

TEST (WayKeys, TheGoalsLabelIsSettledWhenThePlanIsBuilt)
{
    // A made verse whose first entry is the goal; its label lives in the slot's own text.
    static char label[8] = "Imaj7";
    static Progression made {};
    made.group = 0;
    made.chordCount = 4;
    made.stepCount = 4;
    for (int i = 0; i < 4; ++i)
    {
        made.chords[i] = { (i * 5) % 12, 0, -1, i == 0 ? label : "x", -1, 2 };
        made.steps[i] = i;
    }

    FormRig rig;
    rig.engine.keys.labels.changeable (label, sizeof label);
    rig.made.slot[0] = &made;
    rig.raw[Param::progression] = (float) kFirstMadeSong;
    rig.engine.params.wayTarget = 3;
    rig.engine.params.wayChords = 2;
    rig.stoppedKey (60 + keyForProgIndex (2));
    const int planned = rig.words.wayCount.load();
    ASSERT_EQ (planned, 2);
    EXPECT_STREQ (rig.words.wayLabel[0].load(), rig.engine.wayPlan[0].label);
    auto shown = [&rig] (int place) {
        char out[PublishedLabel::kLength];
        readLabel (rig.words.wayLabel[place], rig.words.wayGoalMadeLabel, out);
        return std::string (out);
    };
    EXPECT_EQ (shown (planned), "Imaj7");
    EXPECT_EQ (shown (8), "Imaj7");
    EXPECT_EQ (rig.words.wayRoot[8].load(), 0);

    // The message thread writes the slot again: what the window reads stays.
    std::snprintf (label, sizeof (label), "zz");
    rig.play ({});
    EXPECT_EQ (shown (planned), "Imaj7");
}

TEST (WayKeys, TheLastWayChordLeadsIntoTheVoicingTheGoalPartStartedWith)
{
    // The goal is the verse's first chord, whose first voicing the verse keeps (here
    // set high by hand). The last chord of the way is voiced from that voicing, not
    // from the way chord before it: it sits higher.
    const int high[4] = { 67, 71, 74, 78 };
    auto lastWayTop = [&high] (int ending, bool keepCache) {
        FormRig rig;
        rig.engine.params.wayTarget = 3;
        rig.engine.params.wayChords = 3;
        rig.engine.params.ending = ending;
        rig.stoppedKey (36 + keyForProgIndex (0));
        auto& slot = rig.engine.goalCache[0];
        std::copy (high, high + 4, slot.voicing.notes);
        slot.voicing.count = 4;
        rig.stoppedKey (60 + keyForProgIndex (5));
        if (! keepCache)
            slot = ChordEngine::GoalCache {};
        for (int i = 0; i < 3; ++i)
            rig.stoppedKey (kWayKey);
        return topNote (rig.engine);
    };
    for (int ending : { 0, 3, 5 })
        EXPECT_GT (lastWayTop (ending, true), lastWayTop (ending, false)) << ending;
}

TEST (WayHome, TheSongsEndLiesInTheSongsKeyWhateverTheLastStepsShift)
{
    // The same last step with and without a shift of +2: the closing plan and its goal
    // sound on the same notes (roots and basses taken to pitch classes), in the song's C.
    auto absolute = [] (const char* form, int ending, int length, int degreeInC) {
        WayRig rig;
        rig.form (form, 1);
        rig.e.enteredPart();
        rig.e.params.ending = ending;
        rig.e.params.wayChords = length;
        rig.e.setVariation (11);
        const int key = rig.e.curKey;
        rig.e.buildCadence (degreeInC < 0 ? -1 : (degreeInC - key + 12) % 12);
        std::string s = std::to_string ((key + rig.e.cadenceGoal().root) % 12) + ":";
        for (int i = 0; i < rig.e.wayCount; ++i)
        {
            s += " " + std::to_string ((key + rig.e.wayPlan[i].root) % 12) + "/" + std::to_string (rig.e.wayPlan[i].quality);
            if (rig.e.wayBass[i] >= 0)
                s += "@" + std::to_string ((key + rig.e.wayBass[i]) % 12);
        }
        return s;
    };
    for (int ending = -1; ending < 6; ++ending)
        for (int length = 1; length <= 4; ++length)
            for (int degree : { -1, 2, 7 })
            {
                // Vary draws with the degree above the key in force as its salt.
                if (ending < 0 && degree >= 0)
                    continue;
                const std::string home = absolute ("A3:4 B1:4", ending, length, degree);
                ASSERT_EQ (home.substr (0, 2), "0:");
                EXPECT_EQ (absolute ("A3:4 B1:4+2", ending, length, degree), home)
                    << "ending " << ending << ", " << length << " chords from " << degree;
                EXPECT_EQ (absolute ("A3:4 B1:4-5", ending, length, degree), home)
                    << "ending " << ending << ", " << length << " chords from " << degree;
            }

    // The chord the way arrives on is the song's C major 9#11.
    WayRig rig;
    rig.form ("A3:4 B1:4+2", 1);
    rig.e.enteredPart();
    ASSERT_EQ (rig.e.curKey, 2);
    const auto goal = rig.e.cadenceGoal();
    EXPECT_EQ (goal.root, 10);
    EXPECT_EQ (goal.quality, 9);
}

namespace
{
bool sameNotes (const Voicing& a, const Voicing& b)
{
    return a.count == b.count && a.bass == b.bass && a.bass2 == b.bass2 && std::equal (a.notes, a.notes + a.count, b.notes);
}

std::string notesOf (const Voicing& v)
{
    std::string s = std::to_string (v.bass) + ":";
    for (int i = 0; i < v.count; ++i)
        s += " " + std::to_string (v.notes[i]);
    return s;
}

// A rig on one library song (verse and its own chorus) in the song's own sound.
std::unique_ptr<FormRig> songRig (int song)
{
    auto rig = std::make_unique<FormRig>();
    rig->raw[Param::progression] = (float) song;
    rig->raw[Param::chorusSong] = 0;
    const int group = kProgressions[song - 1].group;
    rig->engine.params.style = group <= 8 ? group : 9;
    return rig;
}
} // namespace

TEST (WayWalks, NoWaySoundsTheSameNotesTwiceInARowOrHoldsItsGoalEarly)
{
    // Every part's keys, every length, to the next part of the form and home, over
    // songs whose ways once stood still (331, 718, 94 into the chorus; 92 in Funk;
    // 113 in minor) and a few others: each press of the way sounds other notes than
    // the chord before it, no planned chord is the goal, and the way arrives. In every
    // bass mode: with the bass off, or an octave up, the chords are told apart by their
    // upper notes alone.
    int walks = 0, shortened = 0;
    for (const int bassMode : { 1, 0, 2, 3 })
    for (const int song : { 331, 718, 94, 92, 113, 12, 500, 640 })
        for (const int target : { -1, 0 })
            for (int part = 0; part < 4; ++part)
                for (int length = 1; length <= 8; ++length)
                    for (int entry = 0; entry < 12; entry += 2)
                    {
                        auto rig = songRig (song);
                        ChordEngine& e = rig->engine;
                        e.params.wayTarget = target;
                        e.params.wayChords = length;
                        e.params.bassMode = bassMode;
                        rig->setForm ("A:4 P:4 B:4 C:4 B:4 O:4");
                        rig->play ({});
                        rig->stoppedKey (36 + 12 * part + keyForProgIndex (entry));
                        const int count = e.wayCount;
                        const std::string what = "bass mode " + std::to_string (bassMode) + " song " + std::to_string (song) + " target " + std::to_string (target) + " part "
                                                 + std::to_string (part) + " length " + std::to_string (length) + " entry "
                                                 + std::to_string (entry);
                        ASSERT_GE (count, 1) << what;
                        ASSERT_LE (count, length) << what;
                        shortened += count < length ? 1 : 0;
                        const ChordItem goal = e.cadenceGoal();
                        const int goalRoot = (e.curKey + goal.root) % 12;
                        for (int i = 0; i < count; ++i)
                            EXPECT_FALSE (e.wayBass[i] < 0 && e.wayPlan[i].root % 12 == goal.root && e.wayPlan[i].quality == goal.quality)
                                << what << ", chord " << i << " is the goal";
                        Voicing before = e.voicing;
                        for (int i = 0; i < count; ++i)
                        {
                            rig->stoppedKey (kWayKey);
                            EXPECT_FALSE (sameNotes (e.voicing, before)) << what << ", press " << i << ": " << notesOf (before);
                            before = e.voicing;
                        }
                        rig->stoppedKey (kWayKey);
                        EXPECT_EQ (rig->words.lastRoot.load(), goalRoot) << what;
                        EXPECT_EQ (rig->words.lastQuality.load(), goal.quality) << what;
                        ++walks;
                    }
    EXPECT_EQ (walks, 4 * 8 * 2 * 4 * 8 * 6);
    // The walks meet the rule: the pedal under ii and Vsus, Funk's shells, and more.
    EXPECT_GT (shortened, 0);
}

TEST (WayWalks, AnArrivalThatMovesTheFormStartsANewWayEvenToTheSameGoal)
{
    // A chorus, a second chorus and an outro on the chorus: both ways lead to the
    // chorus's first chord. After the first arrival the way keys walk a new way to the
    // second one instead of repeating the goal; after the way that ends the song, the
    // closing chord repeats.
    auto rig = songRig (331);
    ChordEngine& e = rig->engine;
    e.params.wayChords = 2;
    rig->setForm ("A B B O");
    rig->play ({});
    rig->stoppedKey (60 + keyForProgIndex (3));
    ASSERT_EQ (e.stepIndex, 1);
    std::vector<std::string> heard;
    std::vector<int> steps;
    for (int press = 0; press < 12; ++press)
    {
        rig->stoppedKey (kWayKey);
        heard.push_back (notesOf (e.voicing));
        steps.push_back (e.stepIndex);
    }
    // Two plans of at most two chords and their arrivals bring the form to the outro.
    const auto outro = std::find (steps.begin(), steps.end(), 3);
    ASSERT_NE (outro, steps.end());
    const size_t atOutro = (size_t) (outro - steps.begin());
    EXPECT_LE (atOutro, 5u);
    EXPECT_NE (std::find (steps.begin(), steps.end(), 2), steps.end());
    for (size_t i = 1; i <= atOutro; ++i)
        EXPECT_NE (heard[i], heard[i - 1]) << i;
    // The outro's own way to the song's end, then its closing chord again and again.
    EXPECT_STREQ (rig->words.lastLabel.load(), "Imaj9#11");
    EXPECT_EQ (heard.back(), heard[heard.size() - 2]);
}

TEST (WayWalks, AOneChordWayThatIsItsGoalTakesTheApproachChordBeforeIt)
{
    // To a chorus on Am9 from D9 with the plagal ending in one chord: its iv (D) shares
    // the played root and, after a dominant, becomes the minor chord a fifth above: Am9,
    // the goal itself. The way takes the last approach chord of its tables instead (the
    // one a way of two would start with): the minor tables' half-diminished ii, on B.
    WayRig rig;
    rig.chorus[0] = { 9, 1, -1, "vi", -1, 2 };
    rig.e.params.wayTarget = 2;
    rig.e.params.wayChords = 1;
    rig.e.params.ending = 4;
    rig.e.voicing.quality = 6;
    rig.e.buildCadence (2);
    EXPECT_EQ (rig.plan(), "11/4 vii7b5");

    // Two chords of the same ending neither repeat nor hold the goal: both stay.
    rig.e.params.wayChords = 2;
    rig.e.buildCadence (2);
    EXPECT_EQ (rig.plan(), "5/0 IV 2/8 ii");
}
