/*
 * Drives a plug-in processor the way a host would and checks its fixed answers, its bus layouts,
 * its buffers and its tolerance of unusual call orders. Tests that need a processor build their
 * own, so nothing set on one instance reaches the next test. Allocation checks rest on a guard
 * that counts while it is in scope, and one test turns that guard on known allocations to prove
 * that a zero count means something.
 */
#include "tests/plugin/ProcessorFixture.h"
#include "tests/support/TestEnvironment.h"

#include <set>

using namespace zevo::test;

TEST (HostQueries, ConstantAnswers)
{
    TolvaneChordsProcessor p;
    EXPECT_EQ (p.getName(), "Orvanto Rava - ZEVO");
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_TRUE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getTotalNumInputChannels(), 0);
    EXPECT_EQ (p.getTotalNumOutputChannels(), 2);
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getLatencySamples(), 0);
}

TEST (HostQueries, OneProgramNamedAfterThePlugInThatNeverChanges)
{
    TolvaneChordsProcessor p;
    const auto before = saveState (p);
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getProgramName (0), "Orvanto Rava - ZEVO");
    EXPECT_EQ (p.getProgramName (5), "Orvanto Rava - ZEVO");
    // Index 3 lies outside the single program; the state saved above must still match after this
    // call and the rename.
    p.setCurrentProgram (3);
    p.changeProgramName (0, "renamed");
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "Orvanto Rava - ZEVO");
    EXPECT_EQ (saveState (p), before);
}

TEST (HostQueries, NewInstancesDrawTheirOwnVariation)
{
    // A set drops duplicates, so two equal draws out of three still pass, and only three equal
    // ones fail.
    std::set<int> drawn;
    for (int i = 0; i < 3; ++i)
    {
        TolvaneChordsProcessor p;
        const int v = (int) plainValue (p, "variation");
        EXPECT_GE (v, 1);
        EXPECT_LE (v, 999);
        drawn.insert (v);
    }
    EXPECT_GT (drawn.size(), 1u);
}

TEST (HostQueries, AnyOutputLayoutIsAcceptedAndStaysSilent)
{
    using CS = juce::AudioChannelSet;
    const std::pair<const char*, CS> layouts[] = {
        { "mono", CS::mono() }, { "stereo", CS::stereo() }, { "5.1", CS::create5point1() }, { "disabled", CS::disabled() },
    };
    for (auto& [name, set] : layouts)
    {
        SCOPED_TRACE (name);
        TolvaneChordsProcessor p;
        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add (set);
        EXPECT_TRUE (p.checkBusesLayoutSupported (layout));
        ASSERT_TRUE (p.setBusesLayout (layout));

        // The disabled layout gives 0 channels here and 5.1 gives 6.
        const int channels = set.size();
        p.prepareToPlay (48000.0, 256);
        // At least one channel is allocated even for the disabled layout; the view below then
        // narrows the count to what the layout really has.
        juce::AudioBuffer<float> audio (std::max (channels, 1), 256);
        audio.clear();
        // Starts from a non-zero level, so the silence checked below can only come from
        // processBlock overwriting it.
        for (int c = 0; c < channels; ++c)
            juce::FloatVectorOperations::fill (audio.getWritePointer (c), 0.25f, 256);
        // The view refers to the same samples without copying them, which is why the results can
        // be read back from audio.
        juce::AudioBuffer<float> view (audio.getArrayOfWritePointers(), channels, 256);
        juce::MidiBuffer midi;
        p.processBlock (view, midi);
        for (int c = 0; c < channels; ++c)
            EXPECT_EQ (audio.getMagnitude (c, 0, 256), 0.0f);
    }
}

TEST (HostQueries, PrepareTwiceKeepsTheMidiBuffersAndTakesTheNewRate)
{
    TolvaneChordsProcessor p;
    p.prepareToPlay (44100.0, 512);
    {
        // Room for twice the 2048 events a host may pass in: filling it allocates nothing.
        AllocationGuard guard;
        for (int i = 0; i < 2 * 2048; ++i)
            p.engineOutput.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1), 0);
        EXPECT_EQ (guard.counts().total(), 0);
        p.engineOutput.clear();
    }
    // Equal addresses after the second prepare and the release show that the storage was kept
    // rather than allocated anew.
    const auto* engineData = p.engineOutput.data.begin();
    const auto* copyData = p.outputCopy.data.begin();

    p.prepareToPlay (96000.0, 64);
    EXPECT_EQ (p.sampleRate.load(), 96000.0);
    EXPECT_EQ (p.engineOutput.data.begin(), engineData);
    EXPECT_EQ (p.outputCopy.data.begin(), copyData);
    p.releaseResources();
    EXPECT_EQ (p.engineOutput.data.begin(), engineData);
}

TEST (HostQueries, ConstructionAndDestructionWriteNoFile)
{
    const auto& home = useTempHome();
    const auto before = listFiles (home.root);
    {
        // The inner scope ends the processor's life before the second listing, so files written by
        // its destructor would show up too.
        TolvaneChordsProcessor p;
        pumpMessages (120); // let a few ticks run
    }
    EXPECT_EQ (listFiles (home.root), before);
}

TEST (HostQueries, BlocksOfAnySizeSilenceTheAudioAndPassTheMidiWithoutAllocating)
{
    TolvaneChordsProcessor p;
    BlockRunner runner (p, 48000.0, 256);

    // MidiBuffer sorts by sample position, so the controller at 0 comes first although it is added
    // second. In the one-sample block, positions 3 and 10 lie past the end, yet all three events
    // are expected back.
    juce::MidiBuffer in;
    in.addEvent (juce::MidiMessage::noteOn (1, 12, (juce::uint8) 100), 3); // below the keyswitches: passes
    in.addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), 0);
    in.addEvent (juce::MidiMessage::noteOff (1, 12), 10);

    for (int samples : { 0, 1, 64, 256, 1024 }) // 1024: larger than prepared
    {
        SCOPED_TRACE (samples);
        const auto out = runner.run (samples == 0 ? juce::MidiBuffer() : in, samples);
        EXPECT_EQ (runner.lastCounts.total(), 0);
        for (int c = 0; c < runner.audio.getNumChannels(); ++c)
            EXPECT_EQ (runner.audio.getMagnitude (c, 0, runner.audio.getNumSamples()), 0.0f);
        if (samples > 0)
        {
            EXPECT_EQ (out.getNumEvents(), in.getNumEvents());
        }
    }
}

TEST (HostQueries, TheAllocationGuardSeesAnAllocation)
{
    // The guard must catch what it is there to catch, or every zero above means nothing.
    AllocationCounts counts;
    {
        AllocationGuard guard;
        // A volatile pointer keeps the compiler from eliding the pair.
        int* volatile p = new int (3);
        delete p;
        juce::MidiBuffer grows;
        grows.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1), 0);
        // Read while grows is still alive, and kept outside the scope so that the expectations run
        // after the guard has gone.
        counts = guard.counts();
    }
    EXPECT_GE (counts.news, 1);
    EXPECT_GE (counts.deletes, 1);
    // MidiBuffer takes its storage from malloc rather than new, so this count is checked only
    // where malloc can be observed.
    if (mallocIsWatched())
    {
        EXPECT_GE (counts.mallocs, 1);
    }
}

TEST (HostQueries, AnyOrderOfCallsIsSafe)
{
    TolvaneChordsProcessor p;
    const auto state = saveState (p);
    p.setStateInformation (state.getData(), (int) state.getSize()); // before prepare
    juce::AudioBuffer<float> audio (2, 32);
    juce::MidiBuffer midi;
    p.processBlock (audio, midi); // before prepare
    p.prepareToPlay (48000.0, 32);
    p.prepareToPlay (48000.0, 32);
    p.releaseResources();
    p.processBlock (audio, midi);
    // Reaching this point is the whole result: no output is compared, only that none of the calls
    // crashes.
    SUCCEED();
}
