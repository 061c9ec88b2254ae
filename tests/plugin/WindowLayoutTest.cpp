// The main window's one layout: the rectangles at 940 x 787, what changes at 813 and
// 987, the text-measured widths, and the pictures behind the window.
#include "editor/PluginEditor.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/plugin/TranslationFixture.h"

#include <cmath>

using namespace zevo::test;

namespace
{
using Window = TolvaneChordsEditor;
using R = juce::Rectangle<int>;

// Compares the window's geometry with literal numbers. A row pairs a component, reached through a
// function, with its expected rectangle, and expectFixedPlaces walks the rows for whichever window
// it is given, so one table serves three heights. The tests build a processor, then a window on
// it, change state by hand and call the layout again before they compare. Widths that depend on
// text are worked out from the window's own fonts, and the background pictures are checked for
// size, sharing and content.
struct Place
{
    const char* name;
    // A plain function pointer, so the table can be built before any window exists. It may return
    // null, which expectFixedPlaces checks before use.
    const juce::Component* (*of) (Window&);
    // As getBounds gives it, relative to the component's parent.
    R at787;
};

// The member is also turned into text, so a failure names it, as in styleBox.combo. The lambda
// captures nothing, which lets it convert to the function pointer.
#define PLACE(member, x, y, w, h) Place { #member, [] (Window& win) -> const juce::Component* { return &win.member; }, R (x, y, w, h) }
// For a choice held through a pointer: the component is what choice points to, and it is null
// until one has been made.
#define SEGMENT(member, x, y, w, h) Place { #member, [] (Window& win) -> const juce::Component* { return win.member.choice.get(); }, R (x, y, w, h) }

// Rectangles may coincide, because bounds are compared whether or not a component is visible:
// thruButton and chordsButton share one place, as do the finger balance's segment and box. The
// four wide PLAY columns are 194 with gaps of 14, starting at 92, 300, 508 and 716, so the last
// ends at 910, the right edge of the tab body.
const Place fixedPlaces[] = {
    PLACE (languageButton, 870, 22, 60, 60), PLACE (tourButton, 20, 104, 30, 30),
    PLACE (keyLabel, 16, 108, 200, 30), PLACE (thruButton, 62, 105, 86, 28), PLACE (chordsButton, 62, 105, 86, 28),
    PLACE (melodyButton, 156, 105, 86, 28), PLACE (goHomeButton, 158, 105, 230, 28),
    PLACE (saveButton, 860, 106, 64, 28), PLACE (songButton, 658, 106, 196, 28),
    // the tab line and the tab body
    PLACE (journeyToggle, 826, 156, 84, 24), PLACE (scaleToggle, 826, 176, 84, 24),
    PLACE (resetButton, 746, 157, 70, 22), PLACE (tabs, 30, 156, 708, 24), PLACE (formStrip, 30, 186, 880, 150),
    PLACE (aboutPanel, 30, 186, 880, 208), PLACE (songLab, 30, 186, 880, 208),
    // PLAY
    PLACE (journey, 30, 201, 880, 114), PLACE (melodyGuide, 38, 201, 872, 114),
    PLACE (styleBox.label, 92, 201, 194, 16), PLACE (styleBox.combo, 92, 223, 194, 28),
    PLACE (keyBox.label, 300, 201, 78, 16), PLACE (keyBox.combo, 300, 223, 78, 28),
    PLACE (modeBox.label, 386, 201, 108, 16), PLACE (modeBox.combo, 386, 223, 108, 28),
    PLACE (verseLabel, 508, 201, 194, 16), PLACE (verseSongBox, 508, 223, 194, 28),
    PLACE (chorusLabel, 716, 201, 194, 16), PLACE (chorusSongBox, 716, 223, 194, 28),
    PLACE (bridgeColourBox.label, 92, 265, 194, 16), PLACE (bridgeColourBox.combo, 92, 287, 142, 28),
    PLACE (newBridgeButton, 240, 287, 46, 28), PLACE (wayLengthBox.label, 300, 265, 194, 16),
    PLACE (wayLengthBox.combo, 300, 287, 194, 28), PLACE (endingBox.combo, 508, 287, 194, 28),
    PLACE (wayTargetBox.combo, 716, 287, 194, 28), PLACE (timingBox.label, 92, 329, 194, 16),
    PLACE (timingBox.combo, 92, 351, 194, 28), PLACE (fingerBalanceSegment.label, 300, 329, 194, 16),
    SEGMENT (fingerBalanceSegment, 300, 351, 194, 28), PLACE (fingerBalanceBox.combo, 300, 351, 194, 28),
    PLACE (fingerBalanceBox.label, 300, 329, 194, 16), SEGMENT (graceSegment, 508, 351, 194, 28),
    PLACE (graceBox.combo, 508, 351, 194, 28), PLACE (runsLabel, 716, 329, 194, 16),
    PLACE (runSpeed, 716, 351, 28, 28), PLACE (runLamps, 754, 351, 92, 28), PLACE (runSync, 850, 351, 60, 28),
    // MOTION
    PLACE (arpVoicesSegment.label, 104, 329, 396, 16), SEGMENT (arpVoicesSegment, 104, 351, 396, 28),
    PLACE (arpLabel, 104, 201, 191, 16), PLACE (arpOn, 104, 223, 58, 28), PLACE (arpSync, 162, 223, 70, 28),
    PLACE (patternLabel, 309, 201, 191, 16), PLACE (patternPrev, 309, 223, 16, 28),
    PLACE (patternNext, 484, 223, 16, 28), PLACE (arpPattern, 327, 223, 155, 28),
    SEGMENT (arpRateSegment, 514, 223, 191, 28), PLACE (arpOctavesSegment.label, 719, 201, 95, 16),
    SEGMENT (arpOctavesSegment, 719, 223, 95, 28), PLACE (lengthLabel, 828, 201, 82, 16),
    PLACE (arpGate, 828, 223, 28, 28), PLACE (accentLabel, 104, 265, 191, 16), PLACE (accentPrev, 104, 287, 16, 28),
    PLACE (accent, 122, 287, 155, 28), PLACE (accentNext, 279, 287, 16, 28), PLACE (strengthLabel, 309, 265, 95, 16),
    PLACE (accentAmt, 309, 287, 28, 28), PLACE (dynamicsLabel, 404, 265, 96, 16), PLACE (dynamics, 404, 287, 28, 28),
    PLACE (swingLabel, 514, 265, 191, 16), PLACE (swingPct, 514, 287, 28, 28), PLACE (swingGrid8, 556, 287, 56, 28),
    PLACE (swingGrid16, 612, 287, 64, 28), PLACE (swingPresetsLabel, 719, 265, 191, 16),
    PLACE (swingPresets, 719, 287, 150, 28),
    // SETTINGS
    PLACE (spreadStepSlider.label, 30, 186, 206, 16), PLACE (spreadStepSlider.slider, 30, 202, 206, 24),
    PLACE (louderEarlierSlider.slider, 30, 250, 206, 24), PLACE (graceSpeedSlider.slider, 30, 298, 206, 24),
    PLACE (graceOverlapSlider.label, 30, 330, 206, 16), PLACE (graceOverlapSlider.slider, 30, 346, 206, 24),
    PLACE (velTopSlider.slider, 254, 202, 206, 24), PLACE (velInnerSlider.label, 254, 234, 206, 16),
    PLACE (velBassSlider.slider, 254, 298, 206, 24), PLACE (registerBox.label, 478, 186, 206, 16),
    PLACE (registerBox.combo, 478, 202, 206, 26), PLACE (bassBox.combo, 478, 252, 206, 26),
    PLACE (openToggle, 478, 286, 206, 24), PLACE (tipsToggle, 478, 310, 206, 24),
    PLACE (graceLandsBox.label, 478, 340, 206, 16), PLACE (graceLandsBox.combo, 478, 356, 206, 26),
    PLACE (sectionBox.combo, 702, 202, 208, 26), PLACE (holdCommonToggle, 702, 230, 208, 22),
    PLACE (wheelVoicingToggle, 702, 252, 208, 22), PLACE (autoFingersToggle, 702, 274, 208, 22),
    PLACE (keyswitchToggle, 702, 296, 208, 22), PLACE (playNote, 702, 318, 208, 34),
    PLACE (hoverHelpToggle, 702, 352, 104, 22), PLACE (sunSkyToggle, 806, 352, 104, 22),
    PLACE (logButton, 702, 376, 56, 18),
    // RECORD (the text-measured ones below)
    PLACE (recButton, 30, 186, 90, 30), PLACE (clearTakeButton, 128, 186, 110, 30),
    PLACE (takesButton, 246, 186, 80, 30), PLACE (graceOnToggle, 342, 186, 112, 30),
    PLACE (graceAmountBox, 454, 186, 80, 30), PLACE (recordNote, 30, 346, 880, 48),
    // the lower band
    PLACE (ravaLegend, 16, 410, 908, 18), PLACE (playedRava, 94, 434, 751, 92), PLACE (modWheel, 32, 452, 66, 88),
    PLACE (pedal, 27, 530, 66, 54), PLACE (keyswitchDisplay, 305, 534, 330, 28), PLACE (chordName, 342, 568, 160, 46),
    PLACE (romanBox, 512, 571, 86, 40), PLACE (wayHome, 16, 620, 908, 42), PLACE (sentRava, 16, 668, 908, 99),
};

// Width of one line of text in whole pixels, rounded up: 40.2 gives 41. The -1 takes the glyphs to
// the end and true counts white space too.
int measured (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    return (int) std::ceil (glyphs.getBoundingBox (0, -1, true).getWidth());
}

// A null component ends this function but not the calling test, as ASSERT returns only from where
// it stands. Wrong bounds are reported and the walk goes on, so one run lists all the misplaced
// components.
void expectFixedPlaces (Window& w)
{
    for (const auto& place : fixedPlaces)
    {
        const auto* c = place.of (w);
        ASSERT_NE (c, nullptr) << place.name;
        EXPECT_EQ (c->getBounds(), place.at787) << place.name << " at height " << w.getHeight();
    }
}
} // namespace

TEST (WindowLayout, EveryRectangleAt787AndTheDifferencesAbove)
{
    TolvaneChordsProcessor p;
    // Set before the window is built, because its height is checked straight after construction.
    p.apvts.state.setProperty ("showNext", false, nullptr);
    Window w (p);
    ASSERT_EQ (w.getHeight(), 787);
    expectFixedPlaces (w);
    EXPECT_EQ (w.noteOverlay.getBounds(), R (0, 0, 940, 787));
    EXPECT_EQ (w.tour.getBounds(), R (0, 0, 940, 787));
    // The log ends 16 px above the window's bottom: 771 + 0 + 16 = 787. The same sum holds with
    // the tips line, 795 + 2 + 16 = 813, and with the log shown, 771 + 200 + 16 = 987.
    EXPECT_EQ (w.logView.getBounds(), R (16, 771, 908, 0));
    EXPECT_EQ (w.songCaptionArea, R (584, 106, 74, 28));
    EXPECT_EQ (w.skyArea, juce::Rectangle<float> (16, 148, 908, 254));
    EXPECT_EQ (w.songRowCaption, R (30, 223, 52, 28));
    EXPECT_EQ (w.waysRowCaption, R (30, 287, 52, 28));
    EXPECT_EQ (w.feelRowCaption, R (30, 351, 52, 28));
    EXPECT_EQ (w.playRowsArea, R (30, 201, 880, 114));
    EXPECT_EQ (w.arpCaptionArea, R (30, 223, 64, 28));
    EXPECT_EQ (w.grooveCaptionArea, R (30, 287, 64, 28));
    EXPECT_EQ (w.voicesCaptionArea, R (30, 351, 64, 28));
    // The painted box is 3 px shorter than the chordName label at top and bottom: 571 to 611
    // inside 568 to 614.
    EXPECT_EQ (w.chordNameBox, juce::Rectangle<float> (342, 571, 160, 40));
    EXPECT_EQ (w.journey.sunArea, R (0, 77, 940, 327));
    EXPECT_FLOAT_EQ (w.sentRava.blackRatio, 62.0f / 90.0f);
    EXPECT_EQ (w.styleBox.label.getBorderSize(), juce::BorderSize<int> (1));

    // 813: only the overlays, the tips line and the log differ.
    p.apvts.state.setProperty ("showNext", true, nullptr);
    // No notification is sent, so the property, the toggle and the line's visibility are each set
    // by hand, and applyWindowSize then works out the height from the new state.
    w.tipsToggle.setToggleState (true, juce::dontSendNotification);
    w.tips.setVisible (true);
    w.applyWindowSize();
    ASSERT_EQ (w.getHeight(), 813);
    expectFixedPlaces (w);
    EXPECT_EQ (w.tips.getBounds(), R (36, 771, 888, 20));
    EXPECT_EQ (w.logView.getBounds(), R (16, 795, 908, 2));
    EXPECT_EQ (w.tour.getBounds(), R (0, 0, 940, 813));

    // 987: the log takes its 200 px; Clear log sits beside the Log button while it shows.
    w.tipsToggle.setToggleState (false, juce::dontSendNotification);
    w.tips.setVisible (false);
    w.logView.setVisible (true);
    w.onTabChange (4);
    w.applyWindowSize();
    ASSERT_EQ (w.getHeight(), 987);
    expectFixedPlaces (w);
    EXPECT_EQ (w.logView.getBounds(), R (16, 771, 908, 200));
    // 6 px after the Log button, which ends at 702 + 56 = 758.
    EXPECT_EQ (w.clearLogButton.getBounds(), R (764, 376, 90, 22));
    EXPECT_EQ (w.noteOverlay.getBounds(), R (0, 0, 940, 987));
    // Hidden again, Clear log keeps its last place.
    w.logView.setVisible (false);
    w.applyWindowSize();
    EXPECT_EQ (w.clearLogButton.getBounds(), R (764, 376, 90, 22));
}

// Repeats the layout's sums from the texts the window really shows, in English and Japanese, so a
// changed translation does not need new numbers here. The constants are the layout's own minimum
// widths and paddings.
TEST (WindowLayout, TextMeasuredWidthsFollowTheirTexts)
{
    for (const int language : { 1, 4 })
    {
        SCOPED_TRACE (language);
        // The translation stands before the window is built, so its texts are made in that
        // language, and it outlives the window.
        TranslationScope scope (language);
        TolvaneChordsProcessor p;
        Window w (p);
        const auto small = juce::Font (language == 4 ? 16.25f : 12.5f);

        // A text of 40 px is raised to 56 and gets 14 of padding: 70. One of 900 px is cut to 880,
        // which leaves analysisLabel a width of 0.
        const int a = std::min (880, std::max (measured (w.analyseLabel.getFont(), w.analyseLabel.getText()), 56) + 14);
        EXPECT_EQ (w.analyseLabel.getBounds(), R (30, 226, a, 20));
        EXPECT_EQ (w.analysisLabel.getBounds(), R (30 + a, 226, 880 - a, 20));
        const int g = measured (small, w.graceBeatToggle.getButtonText()) + 34;
        EXPECT_EQ (w.graceBeatToggle.getBounds(), R (30, 246, g, 28));
        // The row is a chain in which each control starts where the one before ends, plus any gap:
        // with g = 150 the swing label starts at 198. A wider text therefore moves everything to
        // its right.
        const int swingX = 30 + g + 18;
        const int swingW = std::max (measured (w.takeSwingLabel.getFont(), w.takeSwingLabel.getText()), 36) + 8;
        EXPECT_EQ (w.takeSwingLabel.getBounds(), R (swingX, 246, swingW, 28));
        // Measured as the English word in both languages; only the font size differs.
        const int offW = std::max (measured (small, "Off"), 20) + 30;
        EXPECT_EQ (w.takeSwingOff.getBounds(), R (swingX + swingW, 246, offW, 28));
        EXPECT_EQ (w.takeSwing8.getBounds(), R (swingX + swingW + offW, 246, 50, 28));
        EXPECT_EQ (w.takeSwing16.getBounds(), R (swingX + swingW + offW + 50, 246, 58, 28));
        EXPECT_EQ (w.takeSwingAmount.getBounds(), R (swingX + swingW + offW + 108, 246, 30, 28));
        // 108 + 30 for the amount + a gap of 6 gives 144. At a height of 22 it is centred in the
        // row's 28, hence 249 and not 246.
        EXPECT_EQ (w.takeSwingPresets.getBounds(), R (swingX + swingW + offW + 144, 249, 130, 22));

        // The library link starts 10 px after the verse caption's text, never past the chorus column less 8.
        juce::GlyphArrangement verse;
        verse.addLineOfText (w.verseLabel.getFont(), w.verseLabel.getText(), 0.0f, 0.0f);
        // The width is cut to whole pixels here, not rounded up as in measured: 40.7 counts as 40.
        const int linkX = 508 + (int) verse.getBoundingBox (0, -1, true).getWidth() + 10;
        // A link starting at 560 is 148 wide; from 708 on it has no width left.
        EXPECT_EQ (w.libraryLink.getBounds(), R (linkX, 201, std::max (0, 716 - linkX - 8), 16));
    }
}

// The steps build on one another, since the count carries on from the window's construction
// through each change of size.
TEST (WindowLayout, ThePicturesAreMadeOncePerSize)
{
    TolvaneChordsProcessor p;
    Window w (p);
    EXPECT_EQ (w.backgroundRenders, 1);
    // showNext is left alone in this test, and the window opens at 813 instead of 787.
    EXPECT_EQ (w.background.getBounds(), R (0, 0, 940, 813));
    // The sky is a quarter of the window in each direction, fractions dropped: 813 / 4 gives 203,
    // and 987 / 4 gives 246 below.
    EXPECT_EQ (w.skyImage.getBounds(), R (0, 0, 235, 203));

    w.resized(); // a relayout at the same size
    w.applyTab();
    EXPECT_EQ (w.backgroundRenders, 1);

    // Another window of the size shares them: no second copy in the process.
    {
        Window other (p);
        // JUCE's == on images asks whether both refer to the same pixel data, so an equal copy
        // would fail here.
        EXPECT_TRUE (other.background == w.background);
        EXPECT_TRUE (other.skyImage == w.skyImage);
    }

    w.setSize (940, 987);
    EXPECT_EQ (w.backgroundRenders, 2);
    EXPECT_EQ (w.skyImage.getBounds(), R (0, 0, 235, 246));
    // Setting the size it already has must not count as another render.
    w.setSize (940, 987);
    EXPECT_EQ (w.backgroundRenders, 2);

    // A window too small for the bands squeezes them and never goes below nothing.
    w.setSize (100, 60);
    for (auto* c : w.getChildren())
        EXPECT_GE (c->getWidth(), 0);
    EXPECT_GE (w.skyArea.getHeight(), 0.0f);
    EXPECT_EQ (w.skyImage.getBounds(), R (0, 0, 25, 15));
}

TEST (WindowLayout, BackgroundCurvesAndSky)
{
    // Called without a window, so the picture depends on nothing but the size passed in.
    const auto image = TolvaneChordsEditor::renderBackground (940, 787);
    ASSERT_EQ (image.getBounds(), R (0, 0, 940, 787));
    // Opaque everywhere; the radial gradient is brightest near (0.72 w, 0.18 h).
    auto luma = [&image] (int x, int y) { return image.getPixelAt (x, y).getPerceivedBrightness(); };
    EXPECT_EQ (image.getPixelAt (470, 400).getAlpha(), 255);
    // 0.72 x 940 is 677 and 0.18 x 787 is 142, rounded; the other point lies far off, near the
    // lower left corner.
    EXPECT_GT (luma (677, 142), luma (94, 748));
    // The band between curves A and B is darker than the open background just below it.
    EXPECT_LT (luma (5, 273), luma (5, 300));
    // The rim stroke of curve A shows bright against the band beside it, at 0.55 of its run.
    float brightest = 0;
    // The brightest pixel of a stretch is taken, so the stroke need not fall on one exact row.
    for (int y = 100; y < 180; ++y)
        brightest = std::max (brightest, luma (120, y));
    EXPECT_GT (brightest, luma (120, 200) + 0.05f);

    // Kept without alpha: the same colours JUCE's own conversion draws, every pixel.
    const auto opaque = TolvaneChordsEditor::opaqueBackground (image);
    const auto converted = image.convertedToFormat (juce::Image::RGB);
    ASSERT_EQ (opaque.getFormat(), juce::Image::RGB);
    // Differences are counted and checked once, as an expectation per pixel could print 739,780
    // failures.
    int differing = 0;
    for (int y = 0; y < 787; ++y)
        for (int x = 0; x < 940; ++x)
            differing += opaque.getPixelAt (x, y) != converted.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0);

    const auto sky = TolvaneChordsEditor::renderSky (image);
    ASSERT_EQ (sky.getBounds(), R (0, 0, 235, 196));
    // A blur: neighbours differ little.
    float step = 0;
    for (int x = 1; x < 235; ++x)
        step = std::max (step, std::abs (sky.getPixelAt (x, 40).getPerceivedBrightness() - sky.getPixelAt (x - 1, 40).getPerceivedBrightness()));
    EXPECT_LT (step, 0.05f);
    // An empty image gives an invalid one back.
    EXPECT_FALSE (TolvaneChordsEditor::renderSky ({}).isValid());

    // The same blur as the square 11 x 11 Gaussian kernel, to a level, edges included.
    const auto small = image.rescaled (235, 196, juce::Graphics::mediumResamplingQuality);
    juce::Image square (juce::Image::ARGB, 235, 196, true);
    juce::ImageConvolutionKernel kernel (11);
    kernel.createGaussianBlur (5.0f);
    kernel.applyToImage (square, small, square.getBounds());
    int worst = 0;
    for (int y = 0; y < 196; ++y)
        for (int x = 0; x < 235; ++x)
        {
            const auto a = sky.getPixelAt (x, y), b = square.getPixelAt (x, y);
            // The channels are promoted to int before the subtraction, so 3 - 5 is -2 and counts
            // as 2, without wrapping.
            worst = std::max ({ worst, std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                std::abs (a.getBlue() - b.getBlue()), std::abs (a.getAlpha() - b.getAlpha()) });
        }
    // One level out of 255 is left for rounding, and the loop takes in the border pixels, where
    // the kernel reaches past the image.
    EXPECT_LE (worst, 1);
}
