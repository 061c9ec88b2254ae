// The song button's menu and the verse picker's browser as a DAW's window shows them:
// real clicks on the hosted bundle's window, seen on the screen only.
#include "tests/host/HostFixture.h"
#include "tests/host/HostedWindow.h"
#include "tests/support/XClick.h"
#include "tests/support/XDisplay.h"

#include <iostream>

#include <gtest/gtest.h>

using namespace zevo::test;

TEST (HostSongs, TheSongMenuAndTheBrowserOpenOnAClickAndGoOnAClickOutside)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    HostedWindow editor (host);
    ASSERT_TRUE (editor.isOpen());
    const auto shot = [&] { return editor.grab(); };
    const auto bare = shot();
    ASSERT_TRUE (bare.isValid());

    struct Case { const char* name; juce::Point<int> click; juce::Rectangle<int> opens; };
    const Case cases[] = {
        // The song button in the header; its menu drops below it.
        { "song-menu", { 756, 120 }, { 660, 140, 260, 180 } },
        // The verse picker; the browser's call-out hangs below the SONG row.
        { "song-browser", { 600, 237 }, { 200, 270, 700, 400 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (clickScreen (c.click.x, c.click.y));
        pumpMessages (400);
        const auto open = shot();
        std::cout << "[ picture  ] " << writePng (open, ("zevo-hosted-" + juce::String (c.name) + ".png").toRawUTF8()).getFullPathName()
                  << std::endl;
        EXPECT_GT (differingPixels (bare, open, c.opens, 2), c.opens.getWidth() * c.opens.getHeight() / 4 / 4);
        // A click on the header's empty left side closes it.
        ASSERT_TRUE (clickScreen (40, 20));
        pumpMessages (400);
        EXPECT_LT (differingPixels (bare, shot(), c.opens, 2), c.opens.getWidth() * c.opens.getHeight() / 4 / 50);
    }
}

// Save on an unnamed song opens the name prompt; keys typed at once, with no click into
// its field first, name the song (a bare X server: no window manager hands the focus on).
TEST (HostSongs, TheNamePromptTakesTypedKeysAsItOpens)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    HostedWindow editor (host);
    ASSERT_TRUE (editor.isOpen());

    // The default songs folder, as the plug-in finds the music folder.
    const char* music = std::getenv ("XDG_MUSIC_DIR");
    const auto songs = (music != nullptr ? juce::File (music) : juce::File::getSpecialLocation (juce::File::userMusicDirectory))
                           .getChildFile ("Tolvane/ZEVO/Songs");
    const auto saved = songs.getChildFile ("TypedAtOnce.zevosong");
    saved.deleteFile();
    ASSERT_TRUE (clickScreen (892, 120)); // Save
    pumpMessages (500);
    const auto prompt = editor.grab();
    std::cout << "[ picture  ] " << writePng (prompt, "zevo-hosted-name-prompt.png").getFullPathName() << std::endl;
    ASSERT_TRUE (typeKeys ("TypedAtOnce", false));
    pumpMessages (300);
    const auto typed = editor.grab();
    std::cout << "[ picture  ] " << writePng (typed, "zevo-hosted-name-typed.png").getFullPathName() << std::endl;
    ASSERT_TRUE (typeKeys ("", true));
    pumpMessages (500);
    EXPECT_TRUE (saved.existsAsFile()) << "in " << songs.getFullPathName();
    saved.deleteFile();
}

namespace
{
// The host's state with the plug-in's song name replaced, as a project saved with it.
juce::MemoryBlock withSongName (const juce::MemoryBlock& hostState, const juce::String& name)
{
    auto host = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = host != nullptr ? host->getChildByName ("IComponent") : nullptr;
    auto plugin = pluginStateFromHostState (hostState);
    if (component == nullptr || plugin == nullptr)
        return {};
    plugin->setAttribute ("songName", name);
    juce::MemoryBlock inner;
    juce::AudioProcessor::copyXmlToBinary (*plugin, inner);
    component->deleteAllTextElements();
    component->addTextElement (inner.toBase64Encoding());
    juce::MemoryBlock out;
    juce::AudioProcessor::copyXmlToBinary (*host, out);
    return out;
}
} // namespace

// A song named in any script shows its own characters on the song button: each one drawn
// differs from the missing-glyph box that a character no face has (U+E000) draws there.
TEST (HostSongs, NamesInEveryScriptShowTheirGlyphsOnTheSongButton)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    const auto plain = host.saveState();
    HostedWindow editor (host);
    ASSERT_TRUE (editor.isOpen());

    const juce::Rectangle<int> button (658, 106, 196, 28);
    auto shownAs = [&] (const juce::String& name)
    {
        const auto state = withSongName (plain, name);
        EXPECT_GT (state.getSize(), 0u);
        host.restoreState (state);
        pumpMessages (700); // the song button follows the name every half second
        return grabScreen (button.getX(), button.getY(), button.getWidth(), button.getHeight());
    };
    const auto box = shownAs (juce::String::charToString ((juce::juce_wchar) 0xe000));
    const auto name = juce::String::fromUTF8 (u8"鬱蒼な夜 봄비 Ωμ");
    std::cout << "[ picture  ] " << writePng (shownAs (name), "zevo-hosted-song-button-scripts.png").getFullPathName() << std::endl;
    for (auto c : juce::String::fromUTF8 (u8"鬱蒼な夜봄비휘Ωέ龍爱Жїłế"))
    {
        SCOPED_TRACE ("U+" + juce::String::toHexString ((int) c).toUpperCase().toStdString());
        const auto shot = shownAs (juce::String::charToString (c));
        int differing = 0;
        for (int y = 0; y < shot.getHeight(); ++y)
            for (int x = 0; x < shot.getWidth(); ++x)
                differing += shot.getPixelAt (x, y) != box.getPixelAt (x, y) ? 1 : 0;
        EXPECT_GT (differing, 12) << "drawn as the missing-glyph box";
    }
}
