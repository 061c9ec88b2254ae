// The window follows the playing as a DAW shows it: a chord played while the window is
// open lights its keys, names the chord and moves the suggestions within two ticks.
#include "tests/host/HostFixture.h"
#include "tests/host/HostedWindow.h"
#include "tests/support/XClick.h"
#include "tests/support/XDisplay.h"

#include <iostream>

#include <gtest/gtest.h>

using namespace zevo::test;

namespace
{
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

// What the instrument hears shows, with the MIDI log open: a Song Lab chip held with the
// mouse lights the sent keys, names its chord and writes OUT lines, and leaves the played
// keys dark; in Thru a passed note writes its lines too.
TEST (HostLiveDisplay, AnAuditionAndThruShowOnTheKeysAndInTheLog)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";

    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    HostedWindow editor (host, {}, 500);
    ASSERT_TRUE (editor.isOpen());
    auto blocks = [&] (int n) { for (int i = 0; i < n; ++i) host.process (256); };
    auto shot = [&] { return editor.grab(); };

    ASSERT_TRUE (clickScreen (460, 168)); // SETTINGS
    pumpMessages (250);
    ASSERT_TRUE (clickScreen (730, 385)); // Log
    pumpMessages (400);
    ASSERT_EQ (editor->getHeight(), 1013);
    const juce::Rectangle<int> logArea (16, 830, 908, 170);
    ASSERT_TRUE (clickScreen (287, 168)); // SONG LAB
    pumpMessages (250);
    ASSERT_TRUE (clickScreen (817, 202)); // New song
    pumpMessages (600);
    blocks (4);
    pumpMessages (300);
    const auto before = shot();

    ASSERT_TRUE (pressScreen (208, 238, true)); // the verse's first chip, held
    pumpMessages (100);
    blocks (8);
    juce::Image held;
    for (int wait = 0; wait < 20; ++wait)
    {
        pumpMessages (70);
        held = shot();
        if (differingPixels (before, held, sentKeys) > 1000 && differingPixels (before, held, logArea) > 300)
            break;
    }
    std::cout << "[ picture  ] " << writePng (held, "zevo-hosted-audition.png").getFullPathName() << std::endl;
    ASSERT_TRUE (pressScreen (208, 238, false));
    pumpMessages (100);
    EXPECT_GT (differingPixels (before, held, sentKeys), 1000) << "the audition's notes light";
    EXPECT_GT (differingPixels (before, held, chordNameBox), 200) << "its chord is named";
    EXPECT_GT (differingPixels (before, held, logArea), 300) << "its notes are logged";
    EXPECT_LT (differingPixels (before, held, playedKeys), 50) << "no key was played";
    blocks (8);
    pumpMessages (500);

    host.setPlainValue ("bypass", 1.0f);
    blocks (2);
    pumpMessages (300);
    const auto thruBefore = shot();
    juce::MidiBuffer in;
    in.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 90), 0);
    host.process (in, 256);
    blocks (2);
    juce::Image thru;
    for (int wait = 0; wait < 20; ++wait)
    {
        pumpMessages (70);
        thru = shot();
        if (differingPixels (thruBefore, thru, logArea) > 300)
            break;
    }
    std::cout << "[ picture  ] " << writePng (thru, "zevo-hosted-thru-log.png").getFullPathName() << std::endl;
    EXPECT_GT (differingPixels (thruBefore, thru, logArea), 300) << "Thru logs what passes";
    juce::MidiBuffer off;
    off.addEvent (juce::MidiMessage::noteOff (1, 64, (juce::uint8) 0), 0);
    host.process (off, 256);
    host.setPlainValue ("bypass", 0.0f);
    blocks (2);
    pumpMessages (200);
}
