#include "processor/ParameterIds.h"
#include "tests/plugin/ProcessorFixture.h"

#include "engine/form/SectionStep.h"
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
    runner.run (64);
    EXPECT_EQ (p.engine.stepCount, 5);
    EXPECT_TRUE (p.engine.formHasShifts);
    EXPECT_EQ (runner.lastCounts.news + runner.lastCounts.mallocs, 0);

    p.setForm ("xyz 123");
    EXPECT_EQ (p.getForm(), "");
    runner.run (64);
    EXPECT_EQ (p.engine.stepCount, 0);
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
    const auto& verse = tolvane::kProgressions[330];
    const auto& chorus = tolvane::kProgressions[next - 1];
    EXPECT_NE (next, 331);
    EXPECT_EQ (chorus.group, verse.group);
    EXPECT_EQ (chorus.minor, verse.minor);
    EXPECT_NE (tolvane::firstPlayedRoot (&chorus), tolvane::firstPlayedRoot (&verse));
    for (int n = 332; n < next; ++n)
    {
        const auto& skipped = tolvane::kProgressions[n - 1];
        EXPECT_TRUE (skipped.group != verse.group || skipped.minor != verse.minor
                     || tolvane::firstPlayedRoot (&skipped) == tolvane::firstPlayedRoot (&verse)) << n;
    }
}
