/*
 * Checks how a form, a row of section letters with lengths and key shifts, gets from setForm to
 * the notes: the processor keeps a canonical text, the next block gives the steps to the engine,
 * and a key then sounds in its step's key. Stepping a section to another song or variant is
 * checked through the parameters. Expected roots come from a second processor without a form.
 */
#include "processor/ParameterIds.h"
#include "tests/plugin/ProcessorFixture.h"

#include "engine/form/SectionStep.h"
#include "engine/harmony/KeySlots.h"
#include "engine/library/SongLibrary.h"

using namespace zevo::test;
namespace pid = tolvane::pid;

namespace
{
struct FormListener : juce::ValueTree::Listener
{
    int told = 0;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override { told += id.toString() == "form" ? 1 : 0; }
};
} // namespace

TEST (ProcessorForm, SetFormKeepsTheCanonicalTextAndTheBlockPlaysIt)
{
    TolvaneChordsProcessor p;
    EXPECT_EQ (p.getForm(), "");
    FormListener listener;
    p.apvts.state.addListener (&listener);

    p.setForm ("i:4 a:8 p:4 b:8+1 o:4");
    EXPECT_EQ (p.getForm(), "I:4@BA:8P:4B:8+1O:4@B");
    EXPECT_EQ (p.formCount.load(), 5);
    EXPECT_EQ (p.formKeyShift[3].load(), 1);
    EXPECT_EQ (listener.told, 1);
    p.setForm ("I:4 A:8 P:4 B:8+1 O:4"); // the same kept text: nobody is told
    EXPECT_EQ (listener.told, 1);
    EXPECT_EQ (p.formVersion.load(), 2);

    BlockRunner runner (p);
    // The engine takes the form over when a block runs, so its steps are read only afterwards; the
    // heap counts show that the callback allocated nothing for it.
    runner.run (64);
    EXPECT_EQ (p.engine.stepCount, 5);
    EXPECT_TRUE (p.engine.formHasShifts);
    EXPECT_EQ (runner.lastCounts.news + runner.lastCounts.mallocs, 0);

    p.setForm ("xyz 123");
    EXPECT_EQ (p.getForm(), "");
    runner.run (64);
    EXPECT_EQ (p.engine.stepCount, 0);
    // The listener is destroyed before the processor, so it has to leave the tree first.
    p.apvts.state.removeListener (&listener);
}

TEST (ProcessorForm, StepSectionGivesAPartAnotherSongOrVariant)
{
    TolvaneChordsProcessor p;
    setPlain (p, pid::preVariant, 3);
    p.stepSection ('P');
    EXPECT_EQ (plainValue (p, pid::preVariant), 0.0f);
    p.stepSection ('c');
    EXPECT_EQ (plainValue (p, pid::bridgeVariant), 1.0f);

    // The verse steps on in its group and mode; an automatic chorus is pinned first.
    setPlain (p, pid::progression, 331);
    setPlain (p, pid::chorusSong, 0);
    // Read before the step: an automatic chorus may change with the verse, and the pin must hold
    // this one.
    const int chorusBefore = p.chorusIndex();
    p.stepSection ('A');
    EXPECT_EQ (plainValue (p, pid::progression), 453.0f);
    EXPECT_EQ (plainValue (p, pid::chorusSong), (float) chorusBefore);
    EXPECT_EQ (p.chorusIndex(), chorusBefore);

    setPlain (p, pid::progression, 762);
    p.stepSection ('A');
    EXPECT_EQ (plainValue (p, pid::progression), 2.0f);

    // The chorus skips songs that start on the verse's first root.
    setPlain (p, pid::progression, 331);
    setPlain (p, pid::chorusSong, 331);
    p.stepSection ('B');
    const int next = (int) plainValue (p, pid::chorusSong);
    // Song numbers start at 1 and the table at 0: song 331 is row 330.
    const auto& verse = tolvane::kProgressions[330];
    const auto& chorus = tolvane::kProgressions[next - 1];
    EXPECT_NE (next, 331);
    EXPECT_EQ (chorus.group, verse.group);
    EXPECT_EQ (chorus.minor, verse.minor);
    EXPECT_NE (tolvane::firstPlayedRoot (&chorus), tolvane::firstPlayedRoot (&verse));
    // Each song passed over must fail a condition, so next is the nearest match and not just a
    // match. After a wrap to a lower number the loop has nothing to check.
    for (int n = 332; n < next; ++n)
    {
        const auto& skipped = tolvane::kProgressions[n - 1];
        EXPECT_TRUE (skipped.group != verse.group || skipped.minor != verse.minor
                     || tolvane::firstPlayedRoot (&skipped) == tolvane::firstPlayedRoot (&verse)) << n;
    }
}

namespace
{
// The root a key plays in C with no form, the host stopped.
int rootInC (int note)
{
    // A fresh processor for each call, so no form or earlier key affects the root.
    TolvaneChordsProcessor p;
    BlockRunner runner (p, 48000.0, 256);
    setPlain (p, pid::progression, 331);
    juce::MidiBuffer in;
    in.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
    runner.run (in, 256);
    return p.lastRoot.load();
}
} // namespace

TEST (ProcessorForm, TheKeyThatEntersAStepPlaysInItsKeyAtItsOwnSample)
{
    // 174 bpm in blocks of 333 samples: the bars fall inside blocks. Keys on the bars
    // 2 and 4 (their nearest samples), the chorus key at bar 8.125 and a verse key
    // after it, each in the key of the step it enters.
    TolvaneChordsProcessor p;
    BlockRunner runner (p, 48000.0, 333);
    setPlain (p, pid::progression, 331);
    setPlain (p, pid::chorusSong, 331);
    p.setForm ("A:2 A:2+2 A:2+5 B:4+1");
    runner.playHead.playing = true;
    runner.playHead.bpm = 174.0;
    const double samplesPerBar = 4.0 * 60.0 / 174.0 * 48000.0;
    struct Press
    {
        double bar;
        int note, step, shift;
    };
    const Press presses[] = { { 0.0, 36, 0, 0 }, { 2.0, 36, 1, 2 }, { 4.0, 38, 2, 5 }, { 8.125, 60, 3, 1 }, { 9.5, 36, 0, 0 } };
    int64_t clock = 0;
    int64_t allocations = 0;
    for (const auto& press : presses)
    {
        // A bar lasts about 66206.9 samples, so bar 2 is sample 132414: its block starts at 132201
        // and the key goes in at offset 213.
        const int64_t at = std::llround (press.bar * samplesPerBar);
        juce::MidiBuffer in;
        for (;; clock += 333)
        {
            // Set before the break, so the block with the key has its position too, and from the
            // sample clock, so rounding in run()'s own steps does not add up.
            runner.playHead.ppq = (double) clock / samplesPerBar * 4.0;
            if (at < clock + 333)
                break;
            runner.run (333);
        }
        in.addEvent (juce::MidiMessage::noteOn (1, press.note, (juce::uint8) 100), (int) (at - clock));
        in.addEvent (juce::MidiMessage::noteOff (1, press.note), 332);
        runner.run (in, 333);
        allocations += runner.lastCounts.total();
        clock += 333;
        EXPECT_EQ (p.formStep.load(), press.step) << press.bar;
        EXPECT_EQ (p.keyNow.load(), press.shift) << press.bar;
        EXPECT_EQ (p.lastRoot.load(), (rootInC (press.note) + press.shift) % 12) << press.bar;
    }

    EXPECT_EQ (allocations, 0);

    // Stopped: the verse's first chord after four others starts the next step in D.
    TolvaneChordsProcessor s;
    BlockRunner stopped (s, 48000.0, 256);
    setPlain (s, pid::progression, 331);
    s.setForm ("A:4 A:4+2");
    const int first = 36 + tolvane::keyForProgIndex (tolvane::kProgressions[330].steps[0]);
    // Must differ from first, whose return starts the next step; the play head stands still at 0,
    // so only the keys can move the form on.
    const int other = first == 36 ? 38 : 36;
    for (const int note : { other, other, other, other, first })
    {
        juce::MidiBuffer in;
        in.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        in.addEvent (juce::MidiMessage::noteOff (1, note), 100);
        stopped.run (in, 256);
    }
    EXPECT_EQ (s.formStep.load(), 1);
    EXPECT_EQ (s.lastRoot.load(), (rootInC (first) + 2) % 12);
}
