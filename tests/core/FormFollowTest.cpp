#include "engine/form/FormCopy.h"
#include "engine/form/SectionStep.h"
#include "engine/frame/Publish.h"
#include "engine/frame/SongRecords.h"
#include "engine/harmony/KeySlots.h"
#include "engine/library/SongLibrary.h"
#include "engine/touch/HumanTouch.h"
#include "tests/core/FormRig.h"

#include <gtest/gtest.h>

#include <random>

using namespace tolvane;
using namespace zevo::test;

namespace
{
const Progression& song331() { return kProgressions[330]; }

// The verse key (C1..B1) that plays entry `entry`.
int verseKey (int entry) { return 36 + keyForProgIndex (entry); }
int chorusKey (int entry) { return 60 + keyForProgIndex (entry); }
} // namespace

TEST (FormFollow, ByBarsWithinOnePart)
{
    FormRig rig;
    rig.setForm ("A:4 A:4");
    float lastLeft = 99.0f;
    for (double bar = 0.0; bar < 6.0; bar += 0.25)
    {
        rig.play ({}, playingAtBar (bar));
        const int want = bar < 4.0 ? 0 : 1;
        ASSERT_EQ (rig.words.formStep.load(), want) << bar;
        if (want == 0)
        {
            const float left = rig.words.stepBarsLeft.load();
            EXPECT_FLOAT_EQ (left, (float) (4.0 - bar));
            EXPECT_LT (left, lastLeft);
            lastLeft = left;
        }
    }
    EXPECT_DOUBLE_EQ (rig.engine.stepStartBar, 4.0);

    // Another part starts only with its key, however long the verse runs.
    FormRig other;
    other.setForm ("A:4 B:4");
    for (double bar = 0.0; bar < 12.0; bar += 0.5)
        other.play ({}, playingAtBar (bar));
    EXPECT_EQ (other.words.formStep.load(), 0);
    other.key (chorusKey (0), playingAtBar (12.25));
    other.play ({}, playingAtBar (12.5));
    EXPECT_EQ (other.words.formStep.load(), 1);
}

TEST (FormFollow, AJumpForwardCatchesUpOneStepABlock)
{
    FormRig rig;
    rig.setForm ("A:1 A:1 A:1 A:1");
    rig.play ({}, playingAtBar (0.0));
    for (int want = 1; want <= 3; ++want)
    {
        rig.play ({}, playingAtBar (10.0));
        EXPECT_EQ (rig.words.formStep.load(), want);
    }
    // A jump back leaves the step where it is.
    rig.play ({}, playingAtBar (0.5));
    EXPECT_EQ (rig.words.formStep.load(), 3);
}

TEST (FormFollow, StoppedAStepLastsItsBarsInChordsAndEndsOnTheFirstChord)
{
    FormRig rig;
    rig.setForm ("A:4 A:4");
    rig.play ({});
    const int first = song331().steps[0];
    const int other = first == 1 ? 2 : 1;

    // The first entry before four chords have played does not move on.
    rig.stoppedKey (verseKey (other));
    rig.stoppedKey (verseKey (first));
    EXPECT_EQ (rig.words.formStep.load(), 0);
    rig.stoppedKey (verseKey (other));
    rig.stoppedKey (verseKey (other));
    EXPECT_EQ (rig.engine.chordsInStep, 4);
    rig.stoppedKey (verseKey (other));
    EXPECT_EQ (rig.words.formStep.load(), 0);
    rig.stoppedKey (verseKey (first));
    EXPECT_EQ (rig.words.formStep.load(), 1);
    EXPECT_EQ (rig.engine.chordsInStep, 1);
}

TEST (FormFollow, AKeyOfAnotherPartJumpsToItsNextStepAndWraps)
{
    FormRig rig;
    rig.setForm ("A B A");
    rig.play ({});
    rig.stoppedKey (verseKey (0));
    EXPECT_EQ (rig.engine.stepIndex, 0);
    rig.stoppedKey (chorusKey (0));
    EXPECT_EQ (rig.engine.stepIndex, 1);
    rig.stoppedKey (verseKey (0));
    EXPECT_EQ (rig.engine.stepIndex, 2);
    rig.stoppedKey (chorusKey (0));
    EXPECT_EQ (rig.engine.stepIndex, 1);
    EXPECT_EQ (rig.engine.currentPart, 2);
}

TEST (FormFollow, EachStepHasItsOwnSeedAndReplaysIt)
{
    FormRig rig;
    rig.setForm ("A#5 A#5");
    rig.words.formRestartRequest.store (true);
    rig.play ({});
    const uint32_t seed0 = rig.engine.rng;
    const int first = song331().steps[0];
    auto playStep = [&] {
        std::vector<std::string> lines;
        for (int entry : { first, 3, 5, 7 })
            for (auto& l : rig.stoppedKey (verseKey (entry)))
                lines.push_back (l);
        return lines;
    };
    const auto step0 = playStep();
    for (int n = 4; n < stepBars (rig.engine, 0); ++n)
        rig.stoppedKey (verseKey (3));
    rig.stoppedKey (verseKey (first)); // the first entry once the step's bars are played: step 1
    ASSERT_EQ (rig.engine.stepIndex, 1);
    EXPECT_NE (rig.engine.rng, seed0);

    // Back at the start, the same keys play the same notes.
    rig.words.formRestartRequest.store (true);
    rig.play ({});
    EXPECT_EQ (rig.engine.rng, seed0);
    rig.engine.fullReset();
    EXPECT_EQ (playStep(), step0);
}

TEST (FormFollow, AShiftedStepPlaysItsChordsHigher)
{
    FormRig rig;
    rig.setForm ("A:1 A:1+2");
    const int key = verseKey (2);
    const int bass0 = rig.key (key, playingAtBar (0.0));
    const int root0 = rig.words.lastRoot.load();
    const int bass1 = rig.key (key, playingAtBar (1.0));
    EXPECT_EQ (rig.words.formStep.load(), 1);
    EXPECT_EQ (rig.words.lastRoot.load(), (root0 + 2) % 12);
    ASSERT_LT (bass1, 128);
    EXPECT_EQ (((bass1 - bass0) % 12 + 12) % 12, 2);
    EXPECT_EQ (rig.words.keyNow.load(), 2);
}

TEST (FormFollow, ANewFormKeepsTheStepOnlyInsideIt)
{
    FormRig rig;
    rig.setForm ("A:8 B:8");
    rig.play ({});
    rig.stoppedKey (chorusKey (0));
    ASSERT_EQ (rig.engine.stepIndex, 1);
    rig.setForm ("A:8");
    rig.play ({});
    EXPECT_EQ (rig.words.formStep.load(), 0);
    EXPECT_EQ (rig.engine.stepCount, 1);
}

TEST (FormFollow, WithoutAFormNothingChanges)
{
    // The same seeded run of keys and transport, once with no form ever set and once
    // with a text that holds no step: the output is the same to the bit.
    auto run = [] (bool emptyForm) {
        FormRig rig;
        if (emptyForm)
            rig.setForm ("xyz 123");
        std::mt19937 random (5);
        std::vector<std::string> all;
        double bar = 0.0;
        for (int n = 0; n < 400; ++n)
        {
            const bool playing = (n / 50) % 2 == 1;
            bar += 0.1;
            HostPosition pos = playing ? playingAtBar (bar) : HostPosition {};
            const int note = 36 + (int) (random() % 60);
            auto lines = rig.play (midiOf ({ { 0, on (1, note, 30 + (int) (random() % 90)) }, { 300, off (1, note) } }), pos);
            all.insert (all.end(), lines.begin(), lines.end());
        }
        return all;
    };
    EXPECT_EQ (run (false), run (true));
}

TEST (SectionStep, NothingQualifyingChangesNothing)
{
    // A group with no song of the mode finds none.
    EXPECT_EQ (tolvane::nextVerseSong (1, 99, false), 0);
    EXPECT_EQ (tolvane::nextChorusSong (1, 2, 99, true, -1), 0);
    int count = 0;
    for (const auto& s : tolvane::kProgressions)
        count += s.group == 0 && ! s.minor ? 1 : 0;
    // Walking a group's songs comes back to the start after every one of them.
    int n = 331, steps = 0;
    do
    {
        n = tolvane::nextVerseSong (n, 0, false);
        ++steps;
    } while (n != 331 && steps < 1000);
    EXPECT_EQ (steps, count);
}

namespace
{
// The root (pitch class) a key plays in C with no form: what a step's key shift moves.
int rootInC (int note)
{
    FormRig plain;
    plain.stoppedKey (note);
    return plain.words.lastRoot.load();
}

std::string planOf (const ChordEngine& e)
{
    std::string s;
    for (int i = 0; i < e.wayCount; ++i)
        s += std::to_string (e.wayPlan[i].root) + "/" + std::to_string (e.wayPlan[i].quality) + " ";
    return s;
}
} // namespace

TEST (FormKeys, TheKeyThatEntersAStepPlaysInThatStepsKey)
{
    struct Press
    {
        int note;
        double bar; // < 0: the host stopped
        int step, shift;
    };
    struct Case
    {
        const char* form;
        std::vector<Press> presses;
    };
    const int first = song331().steps[0];
    const int other = first == 1 ? 2 : 1;
    const Case cases[] = {
        // Playing: the verse steps change by bars, the chorus key jumps, the verse key wraps.
        { "A:2 A:2+2 A:2+5 B:4+1",
          { { verseKey (0), 0.0, 0, 0 }, { verseKey (0), 2.0, 1, 2 }, { verseKey (3), 4.0, 2, 5 },
            { chorusKey (0), 8.125, 3, 1 }, { chorusKey (2), 9.0, 3, 1 }, { verseKey (0), 10.0, 0, 0 } } },
        // Stopped: four chords, then the verse's first chord starts the next step in its key.
        { "A:4 A:4+2",
          { { verseKey (other), -1, 0, 0 }, { verseKey (other), -1, 0, 0 }, { verseKey (other), -1, 0, 0 },
            { verseKey (other), -1, 0, 0 }, { verseKey (first), -1, 1, 2 }, { verseKey (other), -1, 1, 2 } } },
        // A chorus key of another part, stopped, enters its step in that step's key.
        { "A:4 B:4-3", { { verseKey (0), -1, 0, 0 }, { chorusKey (0), -1, 1, -3 }, { verseKey (0), -1, 0, 0 } } },
    };
    for (const auto& c : cases)
    {
        FormRig rig;
        rig.setForm (c.form);
        rig.words.formRestartRequest.store (true);
        rig.play ({});
        for (const auto& p : c.presses)
        {
            if (p.bar >= 0)
                rig.key (p.note, playingAtBar (p.bar));
            else
                rig.stoppedKey (p.note);
            const std::string at = std::string (c.form) + " key " + std::to_string (p.note) + " bar " + std::to_string (p.bar);
            ASSERT_EQ (rig.engine.stepIndex, p.step) << at;
            EXPECT_EQ (rig.words.lastRoot.load(), (rootInC (p.note) + p.shift + 12) % 12) << at;
            EXPECT_EQ (rig.words.keyNow.load(), (p.shift + 12) % 12) << at;
            // The way home starts from the chord as it sounded, in the key in force.
            const std::string plan = planOf (rig.engine);
            rig.engine.buildCadence ((rig.words.lastRoot.load() - rig.engine.curKey + 12) % 12);
            EXPECT_EQ (planOf (rig.engine), plan) << at;
        }
    }
}

TEST (FormKeys, AStepChangesAtItsBarForEveryBlockSize)
{
    // 174 bpm, "A:1 A:1+2": bar 1 falls inside blocks of most sizes. A key on the bar
    // (its nearest sample) or 2 ms after plays the shifted step; 20 ms before, the first.
    constexpr double tempo = 174.0, rate = 48000.0;
    const double barSamples = 4.0 * 60.0 / tempo * rate;
    const int key = verseKey (2);
    const int root = rootInC (key);
    struct Offset
    {
        double ms;
        int step;
    };
    const Offset offsets[] = { { 0.0, 1 }, { 2.0, 1 }, { -20.0, 0 } };
    for (const int n : { 1, 64, 333, 512, 4096 })
        for (const auto& o : offsets)
        {
            FormRig rig;
            rig.blockSize = n;
            rig.setForm ("A:1 A:1+2");
            const int64_t at = std::llround (barSamples + o.ms * rate / 1000.0);
            HostPosition pos;
            pos.known = true;
            pos.playing = true;
            pos.tempo = tempo;
            for (;;)
            {
                const int64_t start = rig.frame.sampleClock;
                pos.ppq = (double) start * tempo / 60.0 / rate;
                pos.bar = pos.ppq / 4.0;
                if (start + n <= at)
                {
                    rig.play ({}, pos);
                    continue;
                }
                rig.play (midiOf ({ { (int) (at - start), on (1, key, 100) } }), pos);
                break;
            }
            const std::string what = std::to_string (n) + " samples, " + std::to_string (o.ms) + " ms";
            EXPECT_EQ (rig.engine.stepIndex, o.step) << what;
            EXPECT_EQ (rig.words.lastRoot.load(), (root + 2 * o.step) % 12) << what;
        }
}
