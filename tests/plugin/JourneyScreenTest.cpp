// The journey on screen after a song form was played through the processor: a stage of
// the window's size paints the PLAY panel's glass, the sky and the sun in the order the
// main window will, and the journey pushed as the window's tick pushes it. Grabbed from
// the X server with the sun on and off (journey-sun-on.png, journey-sun-off.png).
#include "processor/ParameterIds.h"
#include "shell/Colours.h"
#include "tests/plugin/LookSupport.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/support/XDisplay.h"
#include "views/JourneyView.h"

using namespace zevo::test;

namespace
{
// The window's layout: the PLAY panel, the journey in the PLAY rows, the sun's area.
struct Stage : juce::Component
{
    const juce::Rectangle<float> skyArea { 16, 148, 908, 254 };
    JourneyView journey;
    float playGlow = 1.0f;

    Stage()
    {
        setSize (940, 813);
        addAndMakeVisible (journey);
        journey.setBounds (30, 201, 880, 114);
        journey.sunArea = { 0, JourneyView::skyTop, 940, 404 - JourneyView::skyTop };
        journey.sunPanel = skyArea.getSmallestIntegerContainer();
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (colours::bg);
        g.setColour (colours::glass);
        g.fillRoundedRectangle (skyArea, 4.0f);
        journey.paintSky (g, skyArea, playGlow);
        g.setColour (colours::edge);
        g.drawRoundedRectangle (skyArea.translated (0.5f, 0.5f).withSizeKeepingCentre (skyArea.getWidth() - 1.0f, skyArea.getHeight() - 1.0f), 4.0f, 1.0f);
        // The sun last, inside the panel.
        g.reduceClipRegion (journey.sunPanel);
        journey.paintSun (g, journey.getBounds().toFloat(), playGlow);
    }
};

// The main window's part colours: verse, pre-chorus, chorus, bridge; anything else in text colour.
juce::Colour partColour (int part)
{
    const juce::uint32 table[4] = { 0xff4aa3df, 0xff53c7bd, 0xff7d8cff, 0xffe07aa8 };
    return part >= 0 && part < 4 ? juce::Colour (table[part]) : colours::text;
}

} // namespace

TEST (JourneyScreen, APlayedSongFormWithTheSunOnAndOff)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    LanguageScope english (1);

    TolvaneChordsProcessor p;
    BlockRunner runner (p, 48000.0, 480);
    p.setForm ("A:4 P:2 B:4 C:2 B:2");
    // A new instance draws its own variation, and with it the way home: this one
    // takes two chords before home (IV, then iv), whatever the instance drew.
    setPlain (p, tolvane::pid::variation, 7.0f);
    runner.playHead.bpm = 120.0;
    runner.playHead.playing = true;

    Stage stage;
    stage.setTopLeftPosition (0, 0);
    stage.addToDesktop (0);
    stage.setVisible (true);
    pumpMessages (200);
    ASSERT_TRUE (stage.journey.isShowing());

    // Two chords a bar (one every 100 blocks of 10 ms) on white keys, each part in its
    // octave as the form plays them; then the way home, two chords, and home itself.
    const int whiteKeys[] = { 0, 9, 5, 7, 4, 2, 11, 5 };
    int seenChords = p.chordCount.load(), pushes = 0, held = -1;
    auto play = [&] (int note)
    {
        juce::MidiBuffer in;
        if (held >= 0)
            in.addEvent (juce::MidiMessage::noteOff (1, held), 0);
        if (note >= 0)
            in.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 96), 1);
        held = note;
        for (int b = 0; b < 100; ++b)
        {
            runner.run (b == 0 ? in : juce::MidiBuffer(), 480);
            // The window's tick: each new chord with a root goes onto the journey.
            if (p.chordCount.load() != seenChords)
            {
                seenChords = p.chordCount.load();
                if (p.lastRoot.load() >= 0)
                {
                    const int rel = ((p.lastRoot.load() - p.keyNow.load()) % 12 + 12) % 12;
                    stage.journey.push (rel, p.lastQuality.load(), p.minorNow.load() != 0, partColour (p.lastPart.load()));
                    ++pushes;
                }
            }
        }
        pumpMessages (60);
    };
    const int plan[][2] = { { 0, 8 }, { 1, 4 }, { 2, 8 }, { 3, 4 }, { 2, 4 } }; // part, chords
    int chord = 0;
    for (const auto& step : plan)
        for (int c = 0; c < step[1]; ++c)
        {
            play (36 + 12 * step[0] + whiteKeys[chord++ % 8]);
            EXPECT_EQ (p.lastPart.load(), step[0]);
        }
    EXPECT_EQ (p.formStep.load(), 4);
    setPlain (p, tolvane::pid::cadenceTarget, 1.0f); // Home
    play (25);
    play (25);
    play (36);
    play (-1);
    for (int waited = 0; waited < 4000 && stage.journey.animating(); waited += 50)
        pumpMessages (50);

    const auto& j = stage.journey;
    EXPECT_GE (pushes, 28);
    EXPECT_EQ (j.count, pushes > 32 ? pushes - 32 : pushes);
    EXPECT_FALSE (j.animating());
    EXPECT_TRUE (j.settled());
    EXPECT_EQ (j.caption, "Lands home");
    EXPECT_EQ (j.values[j.count - 1], 0.0f);

    pumpMessages (100);
    const auto on = grabScreen (0, 0, 940, 813);
    ASSERT_TRUE (on.isValid());
    writePng (on, "journey-sun-on.png");

    stage.journey.setSunOn (false);
    pumpMessages (200);
    const auto off = grabScreen (0, 0, 940, 813);
    writePng (off, "journey-sun-off.png");

    // The sun's disc stands at the newest point; with the sun off only the dot is there.
    const auto l = JourneyView::layout (880, 114);
    const auto centre = l.point (j.count - 1, j.values[j.count - 1]).translated (30.0f, 201.0f);
    const auto disc = on.getPixelAt ((int) centre.x - 12, (int) centre.y - 3); // inside the disc, off the dot and ring
    EXPECT_GT (disc.getBrightness(), 0.7f) << disc.toString();
    EXPECT_LT (off.getPixelAt ((int) centre.x - 12, (int) centre.y - 3).getBrightness(), 0.3f);
    // The sky tints the top of the panel only with the sun on.
    const auto skyOn = on.getPixelAt (470, 155), skyOff = off.getPixelAt (470, 155);
    EXPECT_GT (skyOn.getBlue(), skyOff.getBlue() + 10) << skyOn.toString() << " / " << skyOff.toString();
    // The curve stays either way: the newest dot in its part's colour.
    EXPECT_TRUE (close (off.getPixelAt ((int) centre.x, (int) centre.y), j.colours[j.count - 1], 4))
        << off.getPixelAt ((int) centre.x, (int) centre.y).toString();
    stage.removeFromDesktop();
}
