#include "tests/host/HostFixture.h"
#include "tests/host/HostedWindow.h"
#include "tests/support/XClick.h"
#include "tests/support/XDisplay.h"

#include <cstdlib>
#include <iostream>

#include <gtest/gtest.h>

using namespace zevo::test;

namespace
{
double differingShare (const juce::Image& a, const juce::Image& b)
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return differing / (double) (a.getWidth() * a.getHeight());
}
} // namespace

TEST (HostEditor, OpensOnScreenThreeTimesAndClosesCleanly)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";

    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    const juce::Rectangle<int> area (0, 0, 940, 813);
    const auto bare = grabScreen (area.getX(), area.getY(), area.getWidth(), area.getHeight());
    ASSERT_TRUE (bare.isValid());

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        HostedWindow editor (host, area.getPosition());
        ASSERT_TRUE (editor.isOpen());
        EXPECT_EQ (editor.screenArea(), area);
        EXPECT_TRUE (editor->isShowing());

        // The plug-in draws into an X window of its own inside the host's: only
        // the screen shows what it drew.
        const auto shot = editor.grab();
        ASSERT_TRUE (shot.isValid());
        EXPECT_GT (differingShare (bare, shot), 0.9);
        if (round == 0)
            writePng (shot, "zevo-hosted-editor.png");

        // The blocks go on while the window is open.
        host.process (256);
        editor.close();
        EXPECT_EQ (host.plugin().getActiveEditor(), nullptr);
        const auto after = grabScreen (area.getX(), area.getY(), area.getWidth(), area.getHeight());
        EXPECT_LT (differingShare (bare, after), 0.01);
    }

    // The plug-in lives on after its window has gone.
    host.setPlainValue ("velTop", 77.0f);
    host.process (64);
    EXPECT_EQ (host.pluginValue ("velTop"), 77.0f);
}

namespace
{
// The tab row's places from the left (PLAY, MOTION, FORM, SONG LAB, RECORD, SETTINGS,
// ABOUT) at the window's top left: a point inside each tab. The tabs are as wide as their
// words, so each language has its own places (English, and Japanese at its larger size).
struct TabPlace { const char* name; int x; };
const TabPlace englishTabPlaces[] = { { "play", 52 },     { "motion", 126 },   { "form", 202 },  { "song-lab", 283 },
                                      { "record", 372 },  { "settings", 460 }, { "about", 544 } };
const TabPlace japaneseTabPlaces[] = { { "play", 48 },     { "motion", 104 },   { "form", 160 },  { "song-lab", 235 },
                                       { "record", 308 },  { "settings", 364 }, { "about", 420 } };
constexpr int tabRowY = 168;

void writeLanguageSetting (int language)
{
    const char* config = std::getenv ("XDG_CONFIG_HOME");
    ASSERT_NE (config, nullptr);
    const auto file = juce::File (config).getChildFile ("Tolvane/ZEVO/ZEVO.settings");
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"language\" val=\""
                                       + juce::String (language) + "\"/>\n</PROPERTIES>\n"));
}

} // namespace

TEST (HostEditor, EveryTabOnScreen)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";

    // A process of its own may ask for Japanese before the plug-in reads its settings;
    // in the whole run the settings were read already, in English.
    const char* wanted = std::getenv ("ZEVO_TEST_LANGUAGE");
    const int language = wanted != nullptr ? std::atoi (wanted) : 1;
    if (language != 1)
        writeLanguageSetting (language);
    const juce::String tag = language == 4 ? "ja" : language == 1 ? "en" : juce::String (language);

    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    HostedWindow editor (host);
    ASSERT_TRUE (editor.isOpen());

    const juce::Rectangle<int> body (30, 186, 880, 208);
    std::vector<juce::Image> shots;
    const auto& tabPlaces = language == 4 ? japaneseTabPlaces : englishTabPlaces;
    for (const auto& tab : tabPlaces)
    {
        SCOPED_TRACE (tab.name);
        ASSERT_TRUE (clickScreen (tab.x, tabRowY));
        pumpMessages (250);
        host.process (256);
        const auto shot = editor.grab();
        ASSERT_TRUE (shot.isValid());
        const auto name = "zevo-hosted-" + tag + "-" + juce::String (tab.name) + ".png";
        std::cout << "[ picture  ] " << writePng (shot, name.toRawUTF8()).getFullPathName() << std::endl;
        shots.push_back (shot);
    }
    // Every click brought another tab: no two bodies alike.
    for (size_t i = 0; i < shots.size(); ++i)
        for (size_t j = i + 1; j < shots.size(); ++j)
            EXPECT_GT (differingPixels (shots[i], shots[j], body), 2000) << tabPlaces[i].name << " " << tabPlaces[j].name;

    editor.close();
    EXPECT_EQ (host.plugin().getActiveEditor(), nullptr);
}
