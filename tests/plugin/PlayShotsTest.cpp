// The whole window as the player sees it while playing: PLAY with the journey, its sun at
// home, away and mid-way, fading out; the other tabs at rest. Saved as pictures
// (play-*.png) so two builds can be compared pixel for pixel.
#include "editor/PluginEditor.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/plugin/TranslationFixture.h"
#include "tests/support/XDisplay.h"

#include <iostream>

using namespace zevo::test;

namespace
{
using Window = TolvaneChordsEditor;

juce::Image shoot (Window& w, const char* name)
{
    const auto shot = w.createComponentSnapshot (w.getLocalBounds(), true, 1.0f);
    const auto file = writePng (shot, name);
    std::cout << "[ picture  ] " << file.getFullPathName() << std::endl;
    return shot;
}

void ticks (JourneyView& j, int n)
{
    for (int i = 0; i < n; ++i)
        j.tick();
}

} // namespace

TEST (PlayShots, TheSunAndSkyWhilePlaying)
{
    LanguageScope english (1);
    TolvaneChordsProcessor p;
    Window w (p);
    w.journey.clock = [] { return 1000.0; }; // a fixed ease: the same pictures every run
    w.journey.setSunOn (true);
    const auto rest = shoot (w, "play-0-rest.png");

    w.journeyShown = true;
    w.journeyToggle.setToggleState (true, juce::dontSendNotification);
    w.applyTab();
    ASSERT_TRUE (w.journey.isVisible());
    w.playGlow = 1.0f;
    const int keys[] = { 0, 9, 5, 7, 2, 10, 4 };
    const juce::Colour parts[] = { juce::Colour (0xff4aa3df), juce::Colour (0xff7d8cff) };
    for (int i = 0; i < 7; ++i)
    {
        w.journey.push (keys[i], i == 3 ? 5 : 0, false, parts[i % 2]);
        ticks (w.journey, 200);
    }
    ASSERT_TRUE (w.journey.settled());
    const auto away = shoot (w, "play-1-away.png");

    w.journey.push (7, 5, false, parts[0]);
    ticks (w.journey, 4);
    shoot (w, "play-2-moving.png");

    w.journey.push (0, 0, false, parts[1]);
    ticks (w.journey, 6);
    EXPECT_EQ (w.journey.caption, "Lands home");
    shoot (w, "play-3-landing.png");
    ticks (w.journey, 400);
    const auto home = shoot (w, "play-4-home.png");

    w.playGlow = 0.35f;
    const auto fading = shoot (w, "play-5-fading.png");

    // The sun and sky light the top of the window, and fade with the playing.
    EXPECT_GT (differingPixels (home, rest, { 0, 0, 940, 404 }), 20000);
    EXPECT_GT (differingPixels (home, fading, { 0, 0, 940, 404 }), 20000);
    EXPECT_NE (differingPixels (away, home, { 0, 0, 940, 404 }), 0);

    w.playGlow = 0.0f;
    for (const int tab : { 1, 2, 4 })
    {
        w.onTabChange (tab);
        const juce::String name = "play-tab-" + juce::String (tab) + ".png";
        shoot (w, name.toRawUTF8());
    }
}
