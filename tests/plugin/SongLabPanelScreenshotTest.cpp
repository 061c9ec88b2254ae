// Pictures of the Song Lab panel for people to look at, in English and in Japanese (the
// test translation): before anything is made (the library link under the status) and
// after a song with locked chords and a part renewed around them:
// song-lab-en.png and song-lab-ja.png in $ZEVO_SCREENSHOT_DIR, else build/screenshots.
#include "shell/Colours.h"
#include "tests/plugin/LabHostStandIn.h"
#include "tests/plugin/TranslationFixture.h"
#include "tests/plugin/ViewSupport.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace zevo::test;

namespace
{
// The window's background and glass behind two panels, the empty one above.
struct Stage : juce::Component
{
    void paint (juce::Graphics& g) override
    {
        g.fillAll (colours::bg);
        g.setColour (colours::glass);
        for (int k = 0; k < 2; ++k)
            g.fillRoundedRectangle (juce::Rectangle<float> (8.0f, 8.0f + 224.0f * (float) k, 904.0f, 216.0f), 10.0f);
    }
};

juce::Image shoot (int language, const char* file)
{
    TranslationScope scope (language);
    LabHostStandIn emptyHost, host (3);
    host.key = 2.0f; // D major
    ProgressionsPanel empty (emptyHost), made (host);
    Stage stage;
    stage.setSize (920, 456);
    for (auto* panel : { &empty, &made })
    {
        stage.addAndMakeVisible (*panel);
        panel->setBounds (20, panel == &empty ? 12 : 236, 880, 208);
    }
    made.styleBox.setSelectedId (3, juce::sendNotificationSync); // Soul
    made.colourBox.setSelectedId (1, juce::sendNotificationSync);
    made.make (15);
    made.verseLocks[0] = made.verseLocks[2] = made.chorusLocks[1] = true;
    made.make (1);
    made.make (15);
    EXPECT_EQ (made.status, tr ("A new song."));
    made.mouseMove (mouseEvent (made, { (int) ProgressionsPanel::chipX (880.0f, 1) + 10, 120 }, {}));
    EXPECT_EQ (made.hoverPart, 2);

    const auto image = stage.createComponentSnapshot (stage.getLocalBounds(), true, 1.0f);
    const char* env = std::getenv ("ZEVO_SCREENSHOT_DIR");
    const juce::File folder (env != nullptr && *env != 0 ? juce::String (env) : juce::String (ZEVO_SCREENSHOT_FALLBACK));
    folder.createDirectory();
    const auto out = folder.getChildFile (file);
    out.deleteFile();
    {
        juce::FileOutputStream stream (out);
        juce::PNGImageFormat png;
        EXPECT_TRUE (stream.openedOk() && png.writeImageToStream (image, stream));
    }
    std::cout << "[ picture  ] " << out.getFullPathName() << std::endl;

    // The locked chips carry the accent outline; an unlocked one does not.
    auto outline = [&] (int r, int j) {
        const int x = 20 + (int) ProgressionsPanel::chipX (880.0f, j) + 20;
        return image.getPixelAt (x, 236 + (int) ProgressionsPanel::rowY (r));
    };
    EXPECT_TRUE (sameHue (outline (0, 0), colours::accent, 40));
    EXPECT_TRUE (sameHue (outline (2, 1), colours::accent, 40));
    EXPECT_FALSE (sameHue (outline (0, 1), colours::accent, 40));
    EXPECT_TRUE (empty.libraryLink.isVisible());
    EXPECT_FALSE (made.libraryLink.isVisible());
    EXPECT_GT (maxAlpha (paintView (empty.libraryLink)), 0);
    stage.removeAllChildren();
    return image;
}
} // namespace

TEST (SongLabPanelScreenshot, MadeWithLocksAndEmptyWithTheLinkInEnglishAndJapanese)
{
    const auto english = shoot (1, "song-lab-en.png");
    const auto japanese = shoot (4, "song-lab-ja.png");
    EXPECT_EQ (english.getWidth(), japanese.getWidth());
}
