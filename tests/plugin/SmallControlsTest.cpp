// The swing letters, the globe, the step arrows and the TRY NEXT line.
#include "views/LanguageButton.h"
#include "views/StepArrow.h"
#include "views/SwingLetters.h"
#include "views/TipsLabel.h"
#include "editor/PluginEditor.h"
#include "engine/base/SwingPresets.h"
#include "shell/LineBreaks.h"
#include "shell/Resources.h"
#include "tests/plugin/TranslationFixture.h"
#include "tests/plugin/ViewSupport.h"

using namespace zevo::test;

// Checked when compiling: a separate nested class of the same name would let these tests pass on a
// label the window does not use.
static_assert (std::is_same_v<TolvaneChordsEditor::TipsLabel, TipsLabel>, "the window names the TRY NEXT line as its own");

// At 120 px each letter has 20: x = 19 gives 19 * 6 / 120 = 0 and x = 20 gives 1. x = 120 would
// give 6 and x = -30 a negative number, so both are limited to 0..5.
TEST (SwingLetters, APressPicksTheLetterUnderItsSixth)
{
    SwingLetters letters;
    letters.setSize (120, 20);
    std::vector<int> picked;
    // Calling an empty std::function throws, so the press has to check first. The list expected
    // below starts with the pick for x = 0, which shows that this press added nothing.
    letters.mouseDown (mouseEvent (letters, { 5, 5 })); // no onPick: nothing
    letters.onPick = [&] (int i) { picked.push_back (i); };
    for (int x : { 0, 19, 20, 59, 60, 119, 120, 500, -30 })
        letters.mouseDown (mouseEvent (letters, { x, 5 }));
    EXPECT_EQ (picked, (std::vector<int> { 0, 0, 1, 2, 3, 5, 5, 5, 0 }));

    // The width is taken as at least 1, which avoids a division by zero; x = 1 then gives 6,
    // limited to 5.
    letters.setSize (0, 0); // no width: x * 6 / 1, limited
    letters.mouseDown (mouseEvent (letters, { 0, 3 }));
    EXPECT_EQ (picked.back(), 0);
    letters.mouseDown (mouseEvent (letters, { 1, 3 }));
    EXPECT_EQ (picked.back(), 5);
}

TEST (SwingLetters, ALetterLightsWithinAQuarterPercentOfItsPreset)
{
    // Both ends of the range count: 57.75 is exactly 0.25 below 58 and lights letter 2, while 58.3
    // is 0.3 above and lights none. The quarter values are exact in a float, so rounding cannot
    // blur those ends. A lit of -1 means no letter.
    const struct { float value; int lit; } rows[] = {
        { 50.0f, 0 }, { 58.2f, 2 }, { 58.3f, -1 }, { 57.75f, 2 }, { 70.74f, -1 }, { 70.75f, 5 }, { 71.25f, 5 },
        { 71.26f, -1 }, { 54.0f, 1 }, { 62.0f, 3 }, { 66.0f, 4 }, { 0.0f, -1 }, { 1e9f, -1 },
    };
    // All six letters are asked for each value, so a second letter lighting along with the right
    // one fails too.
    for (const auto& row : rows)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ (SwingLetters::lights (i, row.value), i == row.lit) << row.value << " letter " << i;
    // 71 is the last letter's own preset, so only the index past the end can make this false.
    EXPECT_FALSE (SwingLetters::lights (6, 71.0f));

    // Drawn: the lit letter at full alpha, bold; the others at 0.45.
    LanguageScope english (1);
    SwingLetters letters;
    letters.setSize (120, 20);
    // 58 lights letter 2, whose cell runs from x = 40 to 59.
    letters.value = 58.0f;
    const auto image = paintView (letters);
    EXPECT_GT (maxAlpha (image, { 40, 0, 20, 20 }), 0xf0);
    // 0.45 * 255 is about 115, or 0x73; the limit leaves one step for rounding.
    for (int i : { 0, 1, 3, 4, 5 })
        EXPECT_LE (maxAlpha (image, { i * 20, 0, 20, 20 }), 0x74) << i;
    // A letter not drawn at all would pass the upper limit, so a dim one must also show some ink.
    EXPECT_GT (maxAlpha (image, { 0, 0, 20, 20 }), 0x50);
}

TEST (LanguageButton, ShowsFrames0145AndClicksOnPress)
{
    const auto strip = zevo::res::globeStrip();
    ASSERT_TRUE (strip.isValid());
    // Six frames of equal height are stacked in the strip. An open menu adds 1 to the frame and
    // the mouse over it adds 4, so 2 and 3 do not occur in the rows below.
    const int fh = strip.getHeight() / 6;

    LanguageButton globe;
    globe.setSize (strip.getWidth(), fh); // one to one: the frame is the strip's rows
    // The strip's frame the painted globe is nearest to.
    auto shownFrame = [&]
    {
        const auto image = paintView (globe);
        int best = -1;
        // Larger than any sum of differences over the picture, so the first frame compared is
        // always taken.
        double bestDistance = 1e18;
        for (int frame = 0; frame < 6; ++frame)
        {
            double distance = 0;
            for (int y = 0; y < fh; ++y)
                for (int x = 0; x < strip.getWidth(); ++x)
                {
                    const auto a = image.getPixelAt (x, y), b = strip.getPixelAt (x, frame * fh + y);
                    distance += std::abs (a.getAlpha() - b.getAlpha()) + std::abs (a.getRed() - b.getRed())
                              + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
                }
            if (distance < bestDistance)
            {
                bestDistance = distance;
                best = frame;
            }
        }
        return best;
    };
    const struct { bool open, over; int frame; } rows[] = { { false, false, 0 }, { true, false, 1 }, { false, true, 4 }, { true, true, 5 } };
    for (const auto& row : rows)
    {
        globe.menuOpen = row.open;
        if (row.over) globe.mouseEnter (mouseEvent (globe, { 3, 3 }));
        else globe.mouseExit (mouseEvent (globe, { -3, -3 }));
        // frame() tests the choice and shownFrame() the drawing, so a right number with the wrong
        // rows painted is still caught.
        EXPECT_EQ (globe.frame(), row.frame);
        EXPECT_EQ (shownFrame(), row.frame);
    }

    int clicks = 0;
    // A press with no handler must do nothing. Of the next press and release only the press
    // counts, which leaves one click.
    globe.mouseDown (mouseEvent (globe, { 3, 3 }));
    globe.onClick = [&] { ++clicks; };
    globe.mouseDown (mouseEvent (globe, { 3, 3 }));
    globe.mouseUp (mouseEvent (globe, { 3, 3 }, {}));
    EXPECT_EQ (clicks, 1);
}

TEST (StepArrow, ClicksOnlyOnAReleaseInsideAndPointsItsWay)
{
    StepArrow back (-1), next (+1);
    for (auto* arrow : { &back, &next })
        arrow->setSize (20, 20);
    int clicks = 0;
    back.onClick = [&] { ++clicks; };
    // The area is half open: in a 20 px arrow (19, 19) is inside and x = 20 is already outside.
    // Each row presses in the middle, so the release alone decides.
    const struct { juce::Point<int> release; int clicks; } rows[] = {
        { { 10, 10 }, 1 }, { { 0, 0 }, 1 }, { { 19, 19 }, 1 }, { { 20, 10 }, 0 }, { { 10, -1 }, 0 }, { { 40, 40 }, 0 } };
    for (const auto& row : rows)
    {
        clicks = 0;
        back.mouseDown (mouseEvent (back, { 10, 10 }));
        back.mouseUp (mouseEvent (back, row.release, {}, { 10, 10 }));
        EXPECT_EQ (clicks, row.clicks) << row.release.toString();
    }
    EXPECT_EQ (back.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));

    // Left: the wide side at x = 13.5, the tip at 6.5; right: mirrored. Brighter under the mouse.
    auto leftArrow = paintView (back), rightArrow = paintView (next);
    // Row 6 lies above the middle, where the triangle still covers the column near its wide side
    // but has narrowed past the one near its tip. Ink in one and none in the other tells which way
    // it points.
    EXPECT_NEAR ((int) at (leftArrow, 12, 6).getAlpha(), 0x80, 12);
    EXPECT_EQ (at (leftArrow, 7, 6).getAlpha(), 0);
    EXPECT_NEAR ((int) at (rightArrow, 7, 6).getAlpha(), 0x80, 12);
    EXPECT_EQ (at (rightArrow, 12, 6).getAlpha(), 0);
    back.mouseEnter (mouseEvent (back, { 3, 3 }));
    // The middle row is well inside the triangle, so the alpha is held to a closer tolerance than
    // near the slanted edge.
    EXPECT_NEAR ((int) at (paintView (back), 12, 10).getAlpha(), 0xf2, 6);
    back.mouseExit (mouseEvent (back, { 30, 3 }));
    EXPECT_NEAR ((int) at (paintView (back), 12, 10).getAlpha(), 0x80, 6);
}

TEST (TipsLabel, HeadDimmedChordsInTheirColourAndNothingWhenEmpty)
{
    for (int language : { 1, 2, 4 })
    {
        TranslationScope scope (language);
        TipsLabel tips;
        tips.setSize (400, 20);
        EXPECT_EQ (tips.colour, juce::Colour (0xfff2c45a));
        EXPECT_EQ (maxAlpha (paintView (tips)), 0); // no text: nothing

        // The head is put in as translated for the scope's language, since the label looks for
        // that wording to split the text into its two runs.
        tips.setText (tr ("TRY NEXT") + "   Dm7  G7  Cmaj7", juce::dontSendNotification);
        const auto s = tips.attributedText();
        ASSERT_EQ (s.getNumAttributes(), 2);
        // The same colour at alpha 0x99, which is 153 of 255 or 0.6.
        EXPECT_EQ (s.getAttribute (0).colour, juce::Colour (0x99f2c45a));
        EXPECT_EQ (s.getAttribute (1).colour, juce::Colour (0xfff2c45a));
        EXPECT_EQ (s.getText(), tr ("TRY NEXT") + "   Dm7  G7  Cmaj7");
        // Language 4 has a head 1.3 times as high, 10.5 * 1.3 = 13.65, with a fifth of the letter
        // spacing, 0.08 / 5 = 0.016. The chords keep 12.5 in every language tried.
        EXPECT_NEAR (s.getAttribute (0).font.getHeight(), language == 4 ? 13.65f : 10.5f, 1e-4f);
        EXPECT_NEAR (s.getAttribute (0).font.getExtraKerningFactor(), language == 4 ? 0.016f : 0.08f, 1e-6f);
        EXPECT_NEAR (s.getAttribute (1).font.getHeight(), 12.5f, 1e-4f);
        EXPECT_TRUE (s.getAttribute (1).font.isBold());
        EXPECT_GT (maxAlpha (paintView (tips)), 0x80);

        // A text without the head still shows the head, and an empty second run.
        tips.setText ("Dm7 G7", juce::dontSendNotification);
        EXPECT_EQ (tips.attributedText().getText(), tr ("TRY NEXT") + "   ");
        // Only the dimmed head is left to paint, so the limit is lower than the one for a text
        // with chords.
        EXPECT_GT (maxAlpha (paintView (tips)), 0x30);
    }
    EXPECT_EQ (TipsLabel().colour, TolvaneChordsEditor::TipsLabel().colour);
}

TEST (TipsLabel, JapaneseWrapsThroughTheLineBreaker)
{
    TranslationScope japanese (4);
    TipsLabel tips;
    tips.setSize (150, 60);
    // A line of chords and words with no spaces to break at.
    const auto rest = juce::String::fromUTF8 (u8"明るいキーはコードの音で、いつでも合います");
    // One space goes in here and three are expected back: the label sets its own gap between head
    // and rest.
    tips.setText (tr ("TRY NEXT") + " " + rest, juce::dontSendNotification);
    const auto text = tips.attributedText().getText();
    const auto lines = juce::StringArray::fromLines (text);
    // Without a second line the loop below would check nothing, so the test stops here.
    ASSERT_GE (lines.size(), 2);
    EXPECT_EQ (text.removeCharacters ("\n"), tr ("TRY NEXT") + "   " + rest); // no character lost
    // Every line fits: the first beside the head, the others across the whole label.
    const juce::Font restFont (12.5f, juce::Font::bold);
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_LE (restFont.getStringWidthFloat (lines[i]), 150.0f) << lines[i];
}
