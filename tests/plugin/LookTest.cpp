// The look and feel: buttons, combo boxes, knobs, tooltips, alerts and the language menu,
// drawn into images and checked at the points their drawing fixes.
#include "processor/PluginProcessor.h"
#include "shell/Colours.h"
#include "shell/LineBreaks.h"
#include "shell/ZevoLookAndFeel.h"
#include "tests/plugin/LookSupport.h"

using namespace zevo::test;

namespace
{
// Fills in the caller's button and hands the same one back, so it can stand inside a call.
// Properties are only added, so another mix needs a fresh button.
juce::TextButton& button (juce::TextButton& b, const char* text, int height, bool small = false, bool skin = false)
{
    b.setButtonText (juce::String::fromUTF8 (text));
    b.setSize (120, height);
    if (small) b.getProperties().set ("small", false); // presence counts, not the value
    if (skin) b.getProperties().set ("skin", true);
    return b;
}

// Three texts that need two lines or more at 340 pixels. This one is plain ASCII, so it may go
// straight into a juce::String; the two below must pass through fromUTF8.
const char* longEnglish = "Plays the chord of the song that this key holds, voiced for the sound you chose, with a human "
                          "touch in its timing and velocity, and keeps playing it while the key is held down.";
const char* longGerman = "Spielt den Akkord des Liedes, den diese Taste trägt, für den gewählten Klang gesetzt, mit "
                         "menschlichem Gefühl in Timing und Anschlagstärke, und hält ihn, solange die Taste gedrückt bleibt.";
const char* longJapanese = u8"このキーが持つ曲のコードを、選んだ音色に合わせたボイシングで、タイミングとベロシティに"
                           u8"人の手の揺らぎを加えて弾きます。キーを押している間、コードは鳴り続けます。";
} // namespace

TEST (LookButtons, FontRulesPerPropertyTextHeightAndLanguage)
{
    using zevo::res::Face;
    // A "small" button has size 13 whatever its height. Empty text and "?" take the default family
    // at 0.6 of the height, at most 16: height 20 gives 12, height 40 stops at 16. Other text
    // takes SemiBold, up to 13; height 15 gives 9.3, which is 0.62 of it. Languages 4 and 6
    // multiply by 1.3, so 13 becomes 16.9 and 12 becomes 15.6.
    const struct { const char* text; int height; bool small; int language; Face face; float size; } rows[] = {
        { "Thru", 40, true, 1, Face::semiBold, 13.0f },
        { "Thru", 10, true, 1, Face::semiBold, 13.0f },  // whatever the height
        { "Thru", 40, true, 4, Face::semiBold, 16.9f },
        { "?", 40, false, 1, Face::regular, 16.0f },     // the default family
        { "?", 40, false, 4, Face::cjkRegular, 17.0f },  // 20.8, at most 17
        { "?", 40, false, 6, Face::cjkRegular, 17.0f },
        { "?", 20, false, 1, Face::regular, 12.0f },
        { "?", 20, false, 6, Face::cjkRegular, 15.6f },
        { "", 40, false, 1, Face::regular, 16.0f },
        { "Chords", 40, false, 1, Face::semiBold, 13.0f },
        { "Chords", 40, false, 6, Face::semiBold, 16.9f },
        { "Chords", 15, false, 1, Face::semiBold, 9.3f },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.text) + " h" + juce::String (row.height) + " lang " + juce::String (row.language));
        LanguageScope language (row.language);
        ZevoLookAndFeel look;
        juce::TextButton b;
        const auto font = look.getTextButtonFont (button (b, row.text, row.height, row.small), row.height);
        EXPECT_NEAR (font.getHeight(), row.size, 1e-4f);
        // Compares the typeface objects, not their names, so a second copy of the same face would
        // fail.
        EXPECT_EQ (font.getTypefacePtr(), zevo::res::typeface (row.face));
    }
}

TEST (LookButtons, SkinnedButtonsGetNoBackgroundAndWhiteTextAtTheirAlpha)
{
    LanguageScope english (1);
    ZevoLookAndFeel look;

    // Draws on a clear image, so the largest alpha tells whether anything was painted, whatever
    // the base colour.
    auto drawBackground = [&] (bool skin)
    {
        juce::TextButton b;
        button (b, "Thru", 30, true, skin);
        auto image = clearImage (120, 30);
        juce::Graphics g (image);
        look.drawButtonBackground (g, b, juce::Colours::red, false, false);
        return maxAlpha (image);
    };
    EXPECT_EQ (drawBackground (true), 0);
    EXPECT_GT (drawBackground (false), 200);

    auto textAlpha = [&] (bool on, bool highlighted, bool down)
    {
        juce::TextButton b;
        button (b, "MELODY", 30, true, true);
        b.setToggleState (on, juce::dontSendNotification);
        auto image = clearImage (120, 30);
        juce::Graphics g (image);
        look.drawButtonText (g, b, highlighted, down);
        // White text: every drawn pixel is white, however covered.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 120; ++x)
                if (image.getPixelAt (x, y).getAlpha() > 40)
                {
                    // Pixels with an alpha of 40 or less are passed over, since the rounding of
                    // premultiplied pixels shifts their colour too much to judge.
                    EXPECT_GT (image.getPixelAt (x, y).getBrightness(), 0.97f);
                }
        return maxAlpha (image);
    };
    // The full strength as drawn, used as the measure instead of 255 because thin letters may
    // cover no pixel fully. Above 120, half of it stays far outside the tolerance of 3.
    const int bright = textAlpha (true, false, false);
    ASSERT_GT (bright, 120);
    // Full strength when the button is on, or when the mouse is over it and it is not pressed.
    // Being on wins over a press.
    const struct { bool on, highlighted, down; bool full; } rows[] = {
        { false, false, false, false }, { false, true, false, true }, { false, true, true, false }, // pressed: dim
        { true, true, true, true },     { true, false, false, true }, { false, false, true, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String ((int) row.on) + juce::String ((int) row.highlighted) + juce::String ((int) row.down));
        const int alpha = textAlpha (row.on, row.highlighted, row.down);
        // Multiplied before dividing, as these are whole numbers and 0x80 / 0xff alone would be 0.
        // A full strength of 200 gives 25600 / 255, so 100 for the dim text.
        EXPECT_NEAR (alpha, row.full ? bright : bright * 0x80 / 0xff, 3);
    }
}

TEST (LookComboBox, UnderlineChevronAndLabel)
{
    LanguageScope english (1);
    ZevoLookAndFeel look;
    // Lets the test disable the box through an ancestor, since a JUCE component counts as enabled
    // only when its parents are too.
    juce::Component parent;
    juce::ComboBox box;
    parent.addAndMakeVisible (box);
    box.setBounds (0, 0, 100, 24);

    auto draw = [&]
    {
        auto image = clearImage (100, 24);
        juce::Graphics g (image);
        look.drawComboBox (g, 100, 24, false, 0, 0, 100, 24, box);
        return image;
    };
    // One pixel of slack around x 85 to 93 and y 10 to 14 takes in the width of the stroke.
    const juce::Rectangle<int> chevron (84, 9, 11, 7); // around (89 +- 4, 12 +- 2)
    auto enabled = draw();
    EXPECT_TRUE (close (enabled.getPixelAt (50, 23), colours::edge));
    EXPECT_EQ (enabled.getPixelAt (50, 22).getAlpha(), 0); // no background
    // This band, 0xa0 to 0xcc, and the disabled one below, above 0x30 and up to 0x4c, do not meet.
    // The lower ends show that a chevron is drawn at all.
    EXPECT_GT (maxAlpha (enabled, chevron), 0xa0);
    EXPECT_LE (maxAlpha (enabled, chevron), 0xcc);

    const struct { bool boxOn, parentOn; } disabled[] = { { false, true }, { true, false } };
    for (const auto& row : disabled)
    {
        // Both are set in each pass, so the second row turns the box back on and the parent alone
        // makes it dim.
        box.setEnabled (row.boxOn);
        parent.setEnabled (row.parentOn);
        const int alpha = maxAlpha (draw(), chevron);
        EXPECT_LE (alpha, 0x4c);
        EXPECT_GT (alpha, 0x30);
    }

    juce::Label label;
    for (int language : { 1, 4 })
    {
        LanguageScope scope (language);
        // The label leaves 22 pixels on the right for the chevron (100 - 22 = 78) and one above
        // and below (24 - 2 = 22). Only the font follows the language: 12.5 x 1.3 = 16.25.
        look.positionComboBoxText (box, label);
        EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (0, 1, 78, 22));
        EXPECT_EQ (label.getBorderSize(), juce::BorderSize<int> (0, 1, 0, 0));
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), language == 4 ? 16.25f : 12.5f);
    }
}

TEST (LookComboBox, PopupOpensInsideTheEnclosingEditor)
{
    ZevoLookAndFeel look;
    TolvaneChordsProcessor p;
    std::unique_ptr<juce::AudioProcessorEditor> editor (p.createEditor());
    // Stands between the editor and the box, so the look has to climb past the direct parent to
    // find the editor.
    juce::Component middle;
    juce::ComboBox inside, alone;
    editor->addAndMakeVisible (middle);
    middle.addAndMakeVisible (inside);
    juce::Label label;

    EXPECT_EQ (look.getOptionsForComboBoxPopupMenu (inside, label).getParentComponent(), editor.get());
    EXPECT_EQ (look.getOptionsForComboBoxPopupMenu (alone, label).getParentComponent(), nullptr);
    EXPECT_EQ (look.getOptionsForComboBoxPopupMenu (inside, label).getTargetComponent(), &inside); // the V4 options kept
    middle.removeAllChildren();
    // Tells the processor its editor is going, before the unique_ptr deletes it. p is declared
    // earlier and so outlives the editor.
    p.editorBeingDeleted (editor.get());
}

TEST (LookKnob, RadiusRingAndPointer)
{
    ZevoLookAndFeel look;
    juce::Slider slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);

    // Angles run clockwise from the top, so the turn is -2.5 + 5 x position: 0.5 points straight
    // up and 1 gives 2.5.
    auto draw = [&] (int size, float position)
    {
        auto image = clearImage (size, size);
        juce::Graphics g (image);
        look.drawRotarySlider (g, 0, 0, size, size, position, -2.5f, 2.5f, slider);
        return image;
    };
    // 20 x 20: radius 8.5 around (10, 10), the ring 1.4 wide.
    const auto knob = draw (20, 0.5f);
    const auto ink = inkBounds (knob);
    // The ring reaches 8.5 + 0.7 = 9.2 from the centre, so its ink runs from 0.8 to 19.2; a
    // tolerance of one covers the pixels it only partly fills.
    EXPECT_NEAR (ink.getX(), 1, 1);
    EXPECT_NEAR (ink.getRight(), 19, 1);
    EXPECT_NEAR (ink.getY(), 1, 1);
    EXPECT_GT (knob.getPixelAt (10, 5).getAlpha(), 200);  // position 0.5: angle 0, straight up
    EXPECT_EQ (knob.getPixelAt (10, 14).getAlpha(), 0);   // nothing below the centre but the ring
    EXPECT_LT (knob.getPixelAt (10, 10).getAlpha(), 40);  // the pointer starts at r / 4
    const auto right = draw (20, 1.0f);                   // angle 2.5: down and to the right
    EXPECT_GT (right.getPixelAt (14, 14).getAlpha(), 100);

    // The radius fits size / 2 - 1.5, which gives 8.5 for 20 and 0 for 3. A smaller size would
    // make it negative, so it has to stop at 0.
    for (int size : { 0, 1, 2 }) // narrower than 3 pixels: radius 0, nothing drawn
        EXPECT_EQ (maxAlpha (draw (juce::jmax (1, size), 0.3f)), 0) << size;
}

TEST (LookTooltip, BoundsFlipPastTheMiddleAndClampToTheArea)
{
    LanguageScope english (1);
    ZevoLookAndFeel look;
    const juce::String tip ("Choose the voicing");
    // The expected sizes come from a layout made here, so they follow the fonts. The card adds 12
    // pixels on each side, hence 24.
    const auto layout = tooltipLayout (tip, 340.0f);
    const int lw = (int) std::ceil (layout.getWidth()), lh = (int) std::ceil (layout.getHeight());
    const int w = lw + 24, h = lh + 24;
    // The origin is not (0, 0), so a centre worked out from the size alone, (600, 450), would be
    // caught.
    const juce::Rectangle<int> area (100, 50, 1200, 900); // centre (700, 500)

    // Each axis flips on its own, when the mouse is past the centre. Unflipped, the card starts 18
    // from the mouse. Flipped, it ends 12 left of it (lw + 36 = w + 12) or 8 above it (lh + 32 = h
    // + 8). The mouse at (1290, 60) flips x but not y: 60 + 18 = 78.
    const struct { juce::Point<int> mouse; juce::Rectangle<int> expected; } rows[] = {
        { { 200, 100 }, { 218, 118, w, h } },                            // upper left: below and right
        { { 700, 500 }, { 718, 518, w, h } },                            // the centre itself does not flip
        { { 701, 501 }, { 701 - lw - 36, 501 - lh - 32, w, h } },        // past it: above and left
        { { 1295, 945 }, { 1295 - lw - 36, 945 - lh - 32, w, h } },      // the bottom-right corner
        { { 1290, 60 }, { 1290 - lw - 36, 78, w, h } },                  // top right
        { { 100, 50 }, { 118, 68, w, h } },
        { { 1260, 200 }, { 1260 - lw - 36, 218, w, h } },
        { { 690, 940 }, { 708, 940 - lh - 32, w, h } },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.mouse.toString());
        const auto bounds = look.getTooltipBounds (tip, row.mouse, area);
        EXPECT_EQ (bounds, row.expected);
        EXPECT_TRUE (area.contains (bounds));
    }

    // Clamped: a tip that would leave the area stays inside it; one wider than the area is cut to it.
    EXPECT_EQ (look.getTooltipBounds (tip, { 101, 890 }, area).getBottom() <= area.getBottom(), true);
    const juce::Rectangle<int> narrow (0, 0, 120, 40);
    // Too big both ways, so the card takes the area's size and also its corner, not the offset
    // from the mouse.
    const auto cut = look.getTooltipBounds (longEnglish, { 10, 10 }, narrow);
    EXPECT_EQ (cut, juce::Rectangle<int> (0, 0, 120, 40));
    const auto left = look.getTooltipBounds (tip, { 5, 900 }, { 0, 0, 1280, 1024 });
    // 5 + 18: the mouse is past the middle in y only, so x does not flip.
    EXPECT_EQ (left.getX(), 23);
}

TEST (LookTooltip, LongTextsBalanceWithin340AndJapaneseBreaksBetweenCharacters)
{
    const struct { const char* text; int language; } rows[] = { { longEnglish, 1 }, { longGerman, 2 }, { longJapanese, 4 } };
    for (const auto& row : rows)
    {
        LanguageScope scope (row.language);
        const auto text = juce::String::fromUTF8 (row.text);
        SCOPED_TRACE (text.substring (0, 12));
        const auto layout = tooltipLayout (text, 340.0f);
        EXPECT_LE (layout.getWidth(), 340.0f);
        EXPECT_GE (layout.getNumLines(), 2);
        EXPECT_GT (layout.getWidth(), 200.0f); // balanced, not squeezed

        // Balanced: the lines are of like length.
        float shortest = 1e9f, longest = 0.0f;
        // The last line is left out, since it takes what remains and may be short.
        for (int i = 0; i + 1 < layout.getNumLines(); ++i)
        {
            const float lineWidth = layout.getLine (i).getLineBoundsX().getLength();
            shortest = juce::jmin (shortest, lineWidth);
            longest = juce::jmax (longest, lineWidth);
        }
        EXPECT_GT (shortest, longest * 0.75f);
    }

    // The Japanese text has no spaces: its lines break between characters, none starting
    // with closing punctuation, and no character is lost.
    LanguageScope japanese (4);
    const auto text = juce::String::fromUTF8 (longJapanese);
    // 16.25 is 12.5 x 1.3, the size for Japanese. The last check holds this line count against the
    // tooltip's own layout, so the two must break lines alike.
    const auto lines = zevo::text::balancedLines (text, juce::Font (16.25f), 340.0f);
    EXPECT_GE (lines.size(), 3);
    // Joining with nothing gives back the text only because it has no spaces; a space at a break
    // is dropped, as "one two" and "three" show in the next test.
    EXPECT_EQ (lines.joinIntoString (""), text);
    for (const auto& line : lines)
        EXPECT_FALSE (juce::String::fromUTF8 (u8"、。）」ー").containsChar (line[0])) << line;
    EXPECT_EQ (tooltipLayout (text, 340.0f).getNumLines(), lines.size());
}

TEST (LineBreaks, RulesAtTheEdges)
{
    LanguageScope english (1);
    const juce::Font font (12.5f);
    // Measured from the font, so the rows hold whichever typeface is loaded; the half pixel keeps
    // rounding from pushing the last character down.
    const float w = font.getStringWidthFloat (juce::String::fromUTF8 (u8"日本語")) + 0.5f; // room for three ideographs
    // In the second row 日本語 would fit, but 。 would then start a line, so 語 goes down with it. In
    // the third, 「 would end the first line, so it goes down itself. A line feed breaks however
    // wide the line is.
    const struct { const char* text; float width; std::vector<const char*> lines; } rows[] = {
        { u8"日本語日本語", w, { u8"日本語", u8"日本語" } },
        { u8"日本語。日本", w, { u8"日本", u8"語。日", u8"本" } }, // "。" never starts a line
        { u8"日本「語日本", w, { u8"日本", u8"「語日", u8"本" } }, // "「" never ends one
        { "one two three", font.getStringWidthFloat ("one two") + 0.5f, { "one two", "three" } },
        { "one\ntwo", 1000.0f, { "one", "two" } },
        { "", 100.0f, {} },
        { u8"Key 日本", 1000.0f, { u8"Key 日本" } },
        { u8"Key日本語", font.getStringWidthFloat (juce::String::fromUTF8 (u8"Key日")) + 0.5f, { u8"Key日", u8"本語" } },
    };
    for (const auto& row : rows)
    {
        const auto text = juce::String::fromUTF8 (row.text);
        SCOPED_TRACE (text);
        juce::StringArray expected;
        for (auto* line : row.lines)
            expected.add (juce::String::fromUTF8 (line));
        EXPECT_EQ (zevo::text::wrapLines (text, font, row.width).joinIntoString ("|"), expected.joinIntoString ("|"));
    }
    // A word wider than the line keeps a line of its own; a run of ideographs is cut anywhere.
    const auto words = zevo::text::wrapLines ("a Supercalifragilistic b", font, 30.0f);
    EXPECT_TRUE (words.contains ("Supercalifragilistic"));
    // One pixel holds no character, yet a line takes at least one, so nine characters make nine
    // lines and the wrapping comes to an end.
    EXPECT_EQ (zevo::text::wrapLines (juce::String::fromUTF8 (u8"日本語日本語日本語"), font, 1.0f).size(), 9);
}

TEST (LookAlert, GradientBoxWithTheMakersWordAndTheLightNote)
{
    LanguageScope english (1);
    ZevoLookAndFeel look;
    const int w = 320, h = 160;

    auto draw = [&] (bool note)
    {
        juce::AlertWindow alert ("Save as + song", "Name of the song:", juce::MessageBoxIconType::NoIcon);
        alert.setSize (w, h);
        if (note)
            alert.getProperties().set ("note", true);
        juce::AttributedString message;
        // Laid out in white, so dark text on the note can come only from the look's own
        // recolouring.
        message.append ("Name of the song:", juce::Font (14.0f), juce::Colours::white);
        juce::TextLayout layout;
        layout.createLayout (message, 200.0f);
        auto image = clearImage (w, h);
        juce::Graphics g (image);
        look.drawAlertBox (g, alert, { 20, 20, 200, 40 }, layout);
        return image;
    };

    const auto dark = draw (false);
    EXPECT_TRUE (close (dark.getPixelAt ((int) (0.75f * w), (int) (0.1f * h)), juce::Colour (0xff2a2a2d))); // the gradient's centre
    const auto far = dark.getPixelAt ((int) (0.1f * w) + 2, h - 3);                            // near its outer point
    EXPECT_LT (far.getBrightness(), juce::Colour (0xff1a1a1c).getBrightness());
    EXPECT_EQ (dark.getPixelAt (0, 0).getAlpha(), 0);                                          // corner 6
    EXPECT_TRUE (close (dark.getPixelAt (w / 2, 0), juce::Colour (0xff3a3a3e)));                // the outline
    // "TOLVANE" at 59E8E4DA in (16, h - 26, 120, 14): lighter pixels there, none to its right.
    const auto word = dark.getClippedImage ({ 16, h - 26, 120, 14 });
    // Counts pixels over 0.2, a bound between the ground and the word: the gradient's centre, 0x2d
    // at most, is 0.18, and E8 at strength 0x59 over 0x1a comes to about 98 of 255, or 0.38.
    int lit = 0;
    for (int y = 0; y < word.getHeight(); ++y)
        for (int x = 0; x < word.getWidth(); ++x)
            lit += word.getPixelAt (x, y).getBrightness() > 0.2f ? 1 : 0;
    EXPECT_GT (lit, 20);
    EXPECT_LT (dark.getPixelAt (16, h - 19).getBrightness(), 0.4f);
    EXPECT_GT (maxAlpha (dark.getClippedImage ({ 20, 20, 200, 40 })), 0);

    const auto light = draw (true);
    EXPECT_TRUE (close (light.getPixelAt (w / 2, h - 19), colours::noteBg)); // no maker's word on a note
    EXPECT_TRUE (close (light.getPixelAt (w - 40, h / 2), colours::noteBg));
    EXPECT_TRUE (close (light.getPixelAt (w / 2, 0), colours::noteEdge));
    EXPECT_EQ (light.getPixelAt (0, 0).getAlpha(), 0);                                 // corner 5
    // Its text is drawn dark, in the note's text colour, whatever the layout said.
    float darkest = 1.0f;
    // The same rectangle that was handed over for the message. White text on the light card would
    // leave nothing dark in it.
    for (int y = 20; y < 60; ++y)
        for (int x = 20; x < 220; ++x)
            darkest = juce::jmin (darkest, light.getPixelAt (x, y).getBrightness());
    EXPECT_LT (darkest, 0.4f);
}

TEST (LookTooltip, CardDrawn)
{
    LanguageScope english (1);
    ZevoLookAndFeel look;
    auto image = clearImage (200, 60);
    {
        juce::Graphics g (image);
        look.drawTooltip (g, "Choose the voicing", 200, 60);
    }
    EXPECT_TRUE (close (image.getPixelAt (100, 0), colours::noteEdge));
    EXPECT_TRUE (close (image.getPixelAt (190, 50), colours::noteBg));
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_LT (image.getPixelAt (13, 20).getBrightness() + 0.0f, 2.0f);
    float darkest = 1.0f;
    // Stays inside the 12 pixel margins, so the dark pixel found is text and not the outline.
    for (int y = 12; y < 48; ++y)
        for (int x = 12; x < 188; ++x)
            darkest = juce::jmin (darkest, image.getPixelAt (x, y).getBrightness());
    EXPECT_LT (darkest, 0.35f); // noteText on the card
    auto tiny = clearImage (10, 10);
    juce::Graphics g (tiny);
    // The margins want 24 pixels and the card has 10, which leaves less than nothing for the text.
    look.drawTooltip (g, "x", 10, 10); // smaller than its margins: no crash
}

TEST (LanguageMenu, RowsFilledByState)
{
    LanguageScope english (1);
    LanguageMenuLook look;
    const juce::Rectangle<int> area (0, 0, 160, 24);
    auto draw = [&] (bool separator, bool active, bool highlighted, bool ticked)
    {
        auto image = clearImage (160, 24);
        juce::Graphics g (image);
        look.drawPopupMenuItem (g, area, separator, active, highlighted, ticked, false, juce::String::fromUTF8 (u8"日本語"), {},
                                nullptr, nullptr);
        return image;
    };
    const struct { bool highlighted, ticked; int fill; } rows[] = {
        { true, true, 0x4c }, { false, true, 0x38 }, { true, false, 0x1a }, { false, false, 0 } };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String ((int) row.highlighted) + juce::String ((int) row.ticked));
        const auto image = draw (false, true, row.highlighted, row.ticked);
        EXPECT_NEAR ((int) image.getPixelAt (5, 10).getAlpha(), row.fill, 1);  // left of the text (trimmed by 20)
        EXPECT_NEAR ((int) image.getPixelAt (155, 10).getAlpha(), row.fill, 1);
        // Alpha of one colour over another is a + b - a x b / 255. For the first row that is 31 +
        // 76 - 9 = 98; with no fill it is the line's own 31.
        const int line = 0x1f + row.fill - row.fill * 0x1f / 255;               // the line under the row, over the fill
        EXPECT_NEAR ((int) image.getPixelAt (80, 23).getAlpha(), line, 2);
        // 23 rows high, to leave out the line at y 23. The bound of 0x80 is above the strongest
        // fill, 0x4c, so only text can pass it.
        EXPECT_GT (maxAlpha (image, { 20, 0, 128, 23 }), 0x80); // the text
    }
    // Inactive text at 66E8E4DA; a separator draws nothing.
    EXPECT_LE (maxAlpha (draw (false, false, false, false), { 20, 0, 128, 23 }), 0x66);
    // The separator flag wins over the other three, which are set here too.
    EXPECT_EQ (maxAlpha (draw (true, true, true, true)), 0);
}
