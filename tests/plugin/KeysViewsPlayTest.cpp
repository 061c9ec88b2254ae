// The keyboards and the melody guide following the processor in the same process: chord
// keys go through the block callback, a stand-in for the window's frame update reads the
// published words, and the pictures show what was played and what was sent.
#include "tests/plugin/FrameStandIn.h"
#include "tests/plugin/KeyboardPixels.h"
#include "tests/plugin/ProcessorFixture.h"

#include <set>

using namespace zevo::test;

namespace
{
// The notes on at the plug-in's output, on any channel, as an instrument hears them.
struct OutputNotes
{
    int on[128] {};

    void take (const juce::MidiBuffer& midi)
    {
        for (const auto m : midi)
        {
            const auto msg = m.getMessage();
            if (msg.isNoteOn())
                ++on[msg.getNoteNumber()];
            else if (msg.isNoteOff() && on[msg.getNoteNumber()] > 0)
                --on[msg.getNoteNumber()];
        }
    }

    std::set<int> notes (int lo = 0, int hi = 127) const
    {
        std::set<int> s;
        for (int n = lo; n <= hi; ++n)
            if (on[n] > 0)
                s.insert (n);
        return s;
    }
};

std::set<int> maskNotes (uint64_t lo, uint64_t hi)
{
    std::set<int> s;
    for (int n = 0; n < 128; ++n)
        if ((((n < 64 ? lo : hi) >> (n & 63)) & 1) != 0)
            s.insert (n);
    return s;
}
} // namespace

TEST (KeysViewsPlay, TheKeyboardsLightWhatIsPlayedAndSentAndTheGuideFollows)
{
    LanguageScope english (1);
    TolvaneChordsProcessor p;
    BlockRunner runner (p, 48000.0, 256);
    FrameStandIn frame;
    OutputNotes out;
    auto blocks = [&] (const juce::MidiBuffer& first, int count)
    {
        out.take (runner.run (first, 256));
        for (int i = 1; i < count; ++i)
            out.take (runner.run (256));
    };

    // A verse key, a chorus key, a black fill key, a key change, and a chord of the
    // pre-chorus: each held, then let go.
    for (int key : { 40, 60, 44, 55, 86 })
    {
        SCOPED_TRACE (key);
        juce::MidiBuffer press;
        press.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 96), 0);
        blocks (press, 40); // 213 ms: the spread and the grace notes have landed
        const int chords = p.chordCount.load();
        frame.update (p);

        EXPECT_EQ (litKeys (frame.played), std::set<int> { key });
        const auto sounding = out.notes();
        ASSERT_FALSE (sounding.empty());
        EXPECT_EQ (maskNotes (p.soundingMask[0].load(), p.soundingMask[1].load()), sounding);
        EXPECT_EQ (litKeys (frame.sent), out.notes (21, 108));

        // The guide: the chord just published, over the key in force.
        EXPECT_EQ (frame.seenChordCount, chords);
        ASSERT_GE (p.lastRoot.load(), 0);
        EXPECT_TRUE (frame.guide.hasChord);
        EXPECT_EQ (frame.guide.root, p.lastRoot.load());
        EXPECT_EQ (frame.guide.quality, p.lastQuality.load());
        const auto expected = tolvane::makeMelodyGuide (p.keyNow.load(), p.minorNow.load() != 0, p.lastRoot.load(), p.lastQuality.load());
        for (int pc = 0; pc < 12; ++pc)
            EXPECT_EQ (frame.guide.guide.role[pc], expected.role[pc]) << pc;
        EXPECT_FALSE (frame.guide.chordName.isEmpty());
        // The chord's root is one of the notes sent.
        bool rootSent = false;
        for (int n : sounding)
            rootSent = rootSent || n % 12 == p.lastRoot.load();
        EXPECT_TRUE (rootSent);

        juce::MidiBuffer release;
        release.addEvent (juce::MidiMessage::noteOff (1, key), 0);
        blocks (release, 400); // 2.1 s: a ringing bass ends too
        frame.update (p);
        EXPECT_TRUE (litKeys (frame.played).empty());
        EXPECT_EQ (litKeys (frame.sent), out.notes (21, 108));
        EXPECT_TRUE (out.notes().empty());
    }
}
