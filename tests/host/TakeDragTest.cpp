// The take as a DAW's user meets it through the built bundle: Rec and Stop clicked in
// the plug-in's own window (real pointer events), chord keys played through the host,
// the drag box showing the take, and the take dragged onto another program's window.
#include "tests/host/HostFixture.h"
#include "tests/host/HostedWindow.h"
#include "tests/support/TestPointer.h"
#include "tests/support/XDisplay.h"

#include <gtest/gtest.h>

using namespace zevo::test;

TEST (HostTake, RecordedThroughTheHostAndDraggedOutAsAMidiFile)
{
#if ZEVO_SANITIZE
    // JUCE's X11 drag decodes its own hand cursor from a GIF with a decoder that
    // indexes before its table: undefined behaviour in the framework, which the
    // sanitizer build stops on. The plain build runs the drag.
    GTEST_SKIP() << "JUCE's X11 drag is not sanitizer-clean";
#endif
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    TestPointer pointer (pumpMessages);
    if (! pointer.usable())
        GTEST_SKIP() << "the X server has no test extension";

    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    host.playHead.playing = true;
    HostedWindow editor (host);
    ASSERT_TRUE (editor.isOpen());
    pointer.click (372, 168); // the RECORD tab
    pumpMessages (200);
    const auto before = grabScreen (0, 0, 940, 813);

    pointer.click (75, 201); // Rec
    for (int note : { 40, 43, 45 })
    {
        juce::MidiBuffer down, up;
        down.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        up.addEvent (juce::MidiMessage::noteOff (1, note), 0);
        host.process (down, 512);
        for (int i = 0; i < 30; ++i)
            host.process (512);
        host.process (up, 512);
        for (int i = 0; i < 20; ++i)
            host.process (512);
    }
    pumpMessages (200);
    pointer.click (75, 201); // Stop
    pumpMessages (300);

    // The box now offers the take: drawn in the accent colour, where it was grey.
    const auto after = grabScreen (0, 0, 940, 813);
    writePng (after, "zevo-hosted-take.png");
    const auto edgeBefore = before.getPixelAt (470, 283), edgeAfter = after.getPixelAt (470, 283);
    EXPECT_LT (std::abs ((int) edgeBefore.getRed() - (int) edgeBefore.getBlue()), 20) << edgeBefore.toDisplayString (true);
    EXPECT_GT ((int) edgeAfter.getRed(), (int) edgeAfter.getBlue() + 40) << edgeAfter.toDisplayString (true);

    XdndTarget target;
    ASSERT_TRUE (target.start (ZEVO_XDND_TARGET, { 960, 300, 300, 200 }, pumpMessages));
    pointer.drag ({ 470, 311 }, { 1100, 400 });
    const auto file = target.droppedFile (pumpMessages);
    ASSERT_TRUE (file.existsAsFile()) << "no drop came";

    // The file the drag handed over, read by JUCE: one track at 960 ticks, the
    // chords' notes paired.
    juce::FileInputStream in (file);
    juce::MidiFile midi;
    ASSERT_TRUE (midi.readFrom (in, false));
    ASSERT_EQ (midi.getNumTracks(), 1);
    EXPECT_EQ (midi.getTimeFormat(), 960);
    auto track = *midi.getTrack (0);
    track.updateMatchedPairs();
    int notes = 0;
    for (const auto* e : track)
        if (e->message.isNoteOn())
        {
            ++notes;
            EXPECT_NE (e->noteOffObject, nullptr);
        }
    EXPECT_GE (notes, 9); // three chords of three notes at least

}
