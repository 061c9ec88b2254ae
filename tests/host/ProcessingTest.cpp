/*
 * Runs blocks of many sizes through the hosted plug-in and checks that parameter changes and MIDI
 * get through. The parameter tests send random values from a fixed seed, remember the last one
 * sent for each id, and at the end compare these with the host's values and the plug-in's saved
 * XML. Two MIDI tests turn buffers into sorted records and compare them whole. The last test calls
 * the plug-in directly with blocks longer than it was prepared for and follows its notes on a
 * clock of its own.
 */
#include "tests/host/HostFixture.h"
#include "tests/support/ParameterTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace zevo::test;

namespace
{
// Parameters that nothing in the plug-in follows or sets by itself, so the last
// value the host sent is the one it must hold.
const char* const quietParameters[] = {
    "velTop", "velInner", "velBass", "rollMs", "velTiming", "runMs", "graceMs", "graceOverlap", "arpGate", "swingPct",
    "accentAmt", "dynamics", "takeSwingPct", "fillAmount", "takeBassType", "tightFast", "holdCommon", "arpPattern", "accent",
};

// An unknown id marks the test as failed but does not stop it; the first row is returned because a
// reference must refer to something.
const ParameterRow& rowFor (const std::string& id)
{
    for (const auto& row : parameterTable())
        if (id == row.id)
            return row;
    ADD_FAILURE() << "no parameter " << id;
    return parameterTable().front();
}

float randomPlain (const ParameterRow& row, juce::Random& random)
{
    // Picks a point on the step grid, as a value between steps would snap and no longer match what
    // was sent. nextInt leaves out its upper bound, hence the + 1: for 0 to 1 in steps of 0.25 it
    // draws 0 to 4, so both ends can come up. The rounding absorbs a quotient that falls just
    // short of a whole number.
    if (row.kind == ParamKind::real)
        return row.lo + (float) random.nextInt (juce::roundToInt ((row.hi - row.lo) / row.step) + 1) * row.step;
    // The other kinds take whole numbers, both ends included: a range of 0 to 1 draws from nextInt
    // (2).
    return row.lo + (float) random.nextInt ((int) (row.hi - row.lo) + 1);
}

using Values = std::map<std::string, float>;

void setRandomValue (HostFixture& host, juce::Random& random, Values& last)
{
    const std::string id = quietParameters[random.nextInt ((int) std::size (quietParameters))];
    const float value = randomPlain (rowFor (id), random);
    host.setPlainValue (id.c_str(), value);
    // A later draw of the same id overwrites the earlier one, and an id that was never drawn is
    // not checked.
    last[id] = value;
}

// While the transport plays, a block must have run since the last change, or the plug-in's state
// still holds the older value.
void expectPluginHolds (HostFixture& host, const Values& last)
{
    auto state = host.pluginState();
    ASSERT_NE (state, nullptr);
    for (const auto& [id, value] : last)
    {
        // The tolerance covers rounding on the way to a normalised float and back.
        EXPECT_NEAR (host.plainValue (id.c_str()), value, 1e-4) << id;
        auto* param = state->getChildByAttribute ("id", id.c_str());
        ASSERT_NE (param, nullptr) << id;
        EXPECT_NEAR (param->getDoubleAttribute ("value"), value, 1e-4) << id;
    }
}

// A MIDI event as a comparable record: time and bytes.
using Event = std::pair<int, std::vector<juce::uint8>>;

std::vector<Event> events (const juce::MidiBuffer& midi)
{
    std::vector<Event> list;
    for (const auto m : midi)
        list.emplace_back (m.samplePosition, std::vector<juce::uint8> (m.data, m.data + m.numBytes));
    // Sorting by time and then by bytes makes the order within one sample irrelevant: two buffers
    // that differ only there compare equal.
    std::sort (list.begin(), list.end());
    return list;
}
} // namespace

TEST (HostProcessing, ParameterChangesBetweenBlocksOfAnySizeReachThePlugin)
{
    HostFixture host (48000.0, 512);
    ASSERT_TRUE (host.loaded()) << host.loadError();
    // While the transport plays, the plug-in takes parameters from the blocks only.
    host.playHead.playing = true;

    juce::Random random (3);
    Values last;
    const int sizes[] = { 0, 1, 17, 512, 0, 64, 3, 511, 0 };
    for (int round = 0; round < 90; ++round)
    {
        setRandomValue (host, random, last);
        // The 90 rounds run through the nine sizes ten times, so the final round, 89 % 9 = 8, uses
        // the closing 0.
        host.process (sizes[round % (int) std::size (sizes)]);
    }
    // The last block had no samples: it carried its change all the same.
    expectPluginHolds (host, last);
}

TEST (HostProcessing, ParameterChangesDuringBlocksOnAnotherThreadReachThePlugin)
{
    HostFixture host (44100.0, 256);
    ASSERT_TRUE (host.loaded()) << host.loadError();
    host.playHead.playing = true;

    // The flag is shared by both threads, so it is atomic.
    std::atomic<bool> done { false };
    std::thread audio ([&]
    {
        const int sizes[] = { 256, 0, 31, 128, 1, 0, 200 };
        juce::MidiBuffer notes;
        notes.addEvent (juce::MidiMessage::noteOn (1, 90, (juce::uint8) 80), 0);
        // On and off share offset 0, in that order, so no key stays held from one block to the
        // next.
        notes.addEvent (juce::MidiMessage::noteOff (1, 90), 0);
        for (int i = 0; ! done; ++i)
        {
            const int n = sizes[i % (int) std::size (sizes)];
            host.process (n > 0 && i % 5 == 0 ? notes : juce::MidiBuffer(), n);
        }
    });

    juce::Random random (11);
    Values last;
    for (int round = 0; round < 200; ++round)
    {
        setRandomValue (host, random, last);
        if (round % 20 == 0)
            pumpMessages (1);
    }
    // The pump runs while the other thread is still processing, so messages are also handled
    // alongside blocks.
    pumpMessages (20);
    done = true;
    // Joining first keeps the fixture's process from running on two threads at once.
    audio.join();

    // Carries over whatever was set after the other thread's last block.
    host.process (0);
    expectPluginHolds (host, last);
}

TEST (HostProcessing, InThruEveryNoteAndControllerLeavesAsItCame)
{
    HostFixture host (48000.0, 256);
    ASSERT_TRUE (host.loaded()) << host.loadError();
    host.playHead.playing = true;
    host.playHead.bpm = 97.0;
    host.setPlainValue ("bypass", 1.0f);
    // With the transport playing, the switch to Thru needs a block to reach the plug-in; an empty
    // one brings it without using up any of the timeline.
    host.process (0);
    ASSERT_EQ (host.pluginValue ("bypass"), 1.0f);

    using M = juce::MidiMessage;
    juce::MidiBuffer timeline;
    timeline.addEvent (M::noteOn (1, 60, (juce::uint8) 100), 0);
    timeline.addEvent (M::noteOn (1, 64, (juce::uint8) 90), 5);
    timeline.addEvent (M::controllerEvent (1, 64, 127), 100); // pedal and wheel at one time,
    timeline.addEvent (M::controllerEvent (1, 1, 40), 100);   // with a note
    timeline.addEvent (M::noteOn (2, 67, (juce::uint8) 1), 100);
    timeline.addEvent (M::controllerEvent (1, 1, 41), 300);   // one controller twice within a block
    timeline.addEvent (M::controllerEvent (1, 1, 42), 310);
    timeline.addEvent (M::pitchWheel (1, 12000), 700);
    timeline.addEvent (M::channelPressureChange (1, 33), 701);
    timeline.addEvent (M::noteOff (1, 60), 1023);
    timeline.addEvent (M::noteOff (1, 64), 1024);
    timeline.addEvent (M::noteOff (2, 67, (juce::uint8) 64), 1500);
    timeline.addEvent (M::controllerEvent (1, 64, 0), 2000);
    timeline.addEvent (M::controllerEvent (16, 123, 0), 2999);
    // Both of these fall on the last of the 3000 samples played, so an event at the very end must
    // not be lost.
    timeline.addEvent (M::controllerEvent (16, 120, 0), 2999);

    const auto out = host.play (timeline, 3000, 256);
    // At sample 100 play sends the controllers ahead of the note, and sorting both sides keeps
    // such an order from counting as a difference.
    EXPECT_EQ (events (out), events (timeline));
}

TEST (HostProcessing, JucesHostMovesAControllerToTheStartOfItsBlockAndKeepsItsLastValue)
{
    // What HostFixture::play works around: through JUCE's host a controller is a
    // parameter change, one value a block, delivered at offset 0.
    HostFixture host (48000.0, 256);
    ASSERT_TRUE (host.loaded()) << host.loadError();
    host.setPlainValue ("bypass", 1.0f);

    using M = juce::MidiMessage;
    juce::MidiBuffer in;
    in.addEvent (M::controllerEvent (1, 1, 10), 50);
    in.addEvent (M::noteOn (1, 60, (juce::uint8) 5), 100);
    in.addEvent (M::controllerEvent (1, 1, 20), 100);
    in.addEvent (M::controllerEvent (1, 7, 30), 120);

    juce::MidiBuffer expected;
    // Controller 1 came twice, with 10 at 50 and 20 at 100: only the 20 is left, at offset 0.
    // Controller 7 moves from 120 to 0, while the note stays at 100.
    expected.addEvent (M::controllerEvent (1, 1, 20), 0);
    expected.addEvent (M::controllerEvent (1, 7, 30), 0);
    expected.addEvent (M::noteOn (1, 60, (juce::uint8) 5), 100);
    EXPECT_EQ (events (host.process (in, 256)), events (expected));
}

TEST (HostProcessing, BlocksLongerThanThePreparedSizeAreSafeAndTheirMidiIsHandledWhole)
{
    // Against the VST3 rules, a host calls with more samples than it prepared:
    // the plug-in writes no audio past JUCE's scratch buffer (of the prepared
    // size) and hands the wrapper silence to copy out, yet plays the block's MIDI
    // over all of it. Under the sanitizer build a write or read past the scratch
    // buffer would show here.
    HostFixture host (48000.0, 64);
    ASSERT_TRUE (host.loaded()) << host.loadError();
    host.setPlainValue ("liveGrace", 0.0f);
    host.process (0);

    // The clock counts the samples of all blocks so far, so clock plus an event's offset is its
    // time across blocks. It is not reset between the two sizes, and keyTime is on the same scale.
    juce::int64 clock = 0, keyTime = -1;
    std::vector<std::pair<juce::int64, juce::MidiMessage>> out;
    auto block = [&] (int n, juce::MidiBuffer midi) {
        juce::AudioBuffer<float> audio (2, n);
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (audio.getWritePointer (c), 0.5f, n);
        // Goes past HostFixture::process, which takes at most maxBlock samples, here 64.
        host.plugin().processBlock (audio, midi);
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ (audio.getMagnitude (c, 0, n), 0.0f) << "the host hears more than silence";
        for (const auto m : midi)
        {
            EXPECT_LT (m.samplePosition, n);
            out.emplace_back (clock + m.samplePosition, m.getMessage());
        }
        // For the same reason the play head is moved on by hand.
        host.playHead.advance (n, host.sampleRate);
        clock += n;
    };

    // One size is exactly two prepared blocks; the other is no multiple of 64, since 15 * 64 = 960
    // leaves 40.
    for (const int n : { 128, 1000 })
    {
        SCOPED_TRACE (n);
        out.clear();
        juce::MidiBuffer press;
        // The key falls at 98 or 970, beyond the first 64 samples, so MIDI read only up to the
        // prepared size would miss it.
        press.addEvent (juce::MidiMessage::noteOn (1, 40, (juce::uint8) 100), n - 30);
        keyTime = clock + n - 30;
        block (n, press);
        // 400 blocks of 64 are 25600 samples, just over half a second at 48 kHz, for the chord's
        // notes to come out; the same wait follows the release.
        for (int i = 0; i < 400; ++i)
            block (64, {});
        juce::MidiBuffer release;
        // Released on the block's last sample, the furthest offset an event can have.
        release.addEvent (juce::MidiMessage::noteOff (1, 40), n - 1);
        block (n, release);
        for (int i = 0; i < 400; ++i)
            block (64, {});

        // Adds one for each note-on and takes one off for each note-off, per note number. Zero at
        // the end means they balance: a hanging note would leave 1, a surplus note-off -1.
        std::map<int, int> sounding;
        int ons = 0;
        for (const auto& [t, m] : out)
        {
            if (m.isNoteOn())
            {
                EXPECT_GE (t, keyTime) << "a chord note before its key";
                ++ons;
                ++sounding[m.getNoteNumber()];
            }
            else if (m.isNoteOff())
                --sounding[m.getNoteNumber()];
        }
        // Without a minimum, a plug-in that sent nothing would pass the balance check.
        EXPECT_GE (ons, 3);
        for (const auto& [note, count] : sounding)
            EXPECT_EQ (count, 0) << "note " << note;
    }
}
