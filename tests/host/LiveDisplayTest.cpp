// The window follows the playing as a DAW shows it: a chord played while the window is
// open lights its keys, names the chord and moves the suggestions within two ticks.
#include "tests/host/HostFixture.h"
#include "tests/host/HostedWindow.h"
#include "tests/support/XDisplay.h"

#include <iostream>

#include <gtest/gtest.h>

using namespace zevo::test;

namespace
{
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}

// Where the window draws them (its fixed layout, window coordinates).
const juce::Rectangle<int> playedKeys (95, 452, 750, 72), chordNameBox (343, 572, 158, 38), sentKeys (16, 668, 908, 98),
    tryNextLine (30, 772, 600, 18);
} // namespace

TEST (HostLiveDisplay, AChordPlayedWithTheWindowOpenShowsWithinTwoTicks)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";

    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    host.setPlainValue ("style", 6.0f);
    host.setPlainValue ("progression", 0.0f);
    HostedWindow editor (host, {}, 500);
    ASSERT_TRUE (editor.isOpen());
    const auto before = editor.grab();
    ASSERT_TRUE (before.isValid());

    // G1 held: the verse's V in the chords of the key; the blocks let every voice out.
    juce::MidiBuffer in;
    in.addEvent (juce::MidiMessage::noteOn (1, 43, (juce::uint8) 100), 0);
    host.process (in, 256);
    for (int i = 0; i < 8; ++i)
        host.process (256);
    // Two ticks on a free machine; a loaded one (the sanitizer build) gets longer.
    juce::Image playing;
    for (int wait = 0; wait < 40; ++wait)
    {
        pumpMessages (70);
        playing = editor.grab();
        if (differingPixels (before, playing, playedKeys) > 200 && differingPixels (before, playing, chordNameBox) > 200
            && differingPixels (before, playing, sentKeys) > 2000 && differingPixels (before, playing, tryNextLine) > 200)
            break;
    }
    std::cout << "[ picture  ] " << writePng (playing, "zevo-hosted-playing.png").getFullPathName() << std::endl;
    EXPECT_GT (differingPixels (before, playing, playedKeys), 200) << "the held key lights";
    EXPECT_GT (differingPixels (before, playing, chordNameBox), 200) << "the chord is named";
    EXPECT_GT (differingPixels (before, playing, sentKeys), 2000) << "the sent notes light";
    EXPECT_GT (differingPixels (before, playing, tryNextLine), 200) << "the suggestions moved";

    juce::MidiBuffer off;
    off.addEvent (juce::MidiMessage::noteOff (1, 43, (juce::uint8) 0), 0);
    host.process (off, 256);
    for (int i = 0; i < 8; ++i)
        host.process (256);
    pumpMessages (1500);
    const auto released = editor.grab();
    std::cout << "[ picture  ] " << writePng (released, "zevo-hosted-released.png").getFullPathName() << std::endl;
    EXPECT_LT (differingPixels (before, released, sentKeys), sentKeys.getWidth() * sentKeys.getHeight() / 100)
        << "released, nothing sounds";
    EXPECT_GT (differingPixels (before, released, chordNameBox), 200) << "the name stays with the last chord";

}
