// The play page's small displays: roman box, keyswitch box, pedal, mod wheel and run lamps,
// checked at the points their drawing fixes.
#include "views/KeyswitchDisplay.h"
#include "views/ModWheelView.h"
#include "views/PedalView.h"
#include "views/RomanBox.h"
#include "views/RunLamps.h"
#include "shell/Colours.h"
#include "tests/plugin/TranslationFixture.h"
#include "tests/plugin/ViewSupport.h"

using namespace zevo::test;

TEST (RomanBox, GlassOutlineAndTextOnlyWithText)
{
    LanguageScope english (1);
    RomanBox box;
    box.setSize (86, 30);
    EXPECT_EQ (maxAlpha (paintView (box)), 0); // empty: fully transparent
    box.text = "IV";
    const auto image = paintView (box);
    EXPECT_TRUE (close (at (image, 10, 15), colours::glass, 3));                     // the glass
    EXPECT_GT ((int) at (image, 1, 15).getAlpha(), (int) colours::glass.getAlpha()); // the outline over it
    EXPECT_GT (maxAlpha (image, { 30, 5, 26, 20 }), 0xe0);                            // the numeral, centred
}

TEST (KeyswitchDisplay, FreshAndSettledLooks)
{
    for (int language : { 1, 4 })
    {
        TranslationScope scope (language);
        KeyswitchDisplay ks;
        ks.setSize (330, 28);
        ks.action = "Bass: deep";
        ks.detail = "C0";
        ks.stateText = "Bass deep  Mid  Close";

        auto settled = paintView (ks);
        EXPECT_TRUE (close (at (settled, 40, 2), colours::glass, 3));
        ks.freshUntil = 12345;
        auto fresh = paintView (ks);
        EXPECT_TRUE (close (at (fresh, 40, 2), juce::Colour (0x12ffffff), 3));
        EXPECT_GT (at (fresh, 165, 1).getBrightness(), at (settled, 165, 1).getBrightness() + 0.1f); // the brighter rim

        // The text column starts at 12 + 78 + 12 = 102: its ink bright when fresh, at 0xbf settled.
        const juce::Rectangle<int> textArea (102, 2, 226, 24);
        EXPECT_GT (maxAlpha (fresh, textArea), 0xe8);
        // Settled text: colours::text at 0xbf over the glass, so never the fresh text's white.
        float brightest = 0.0f;
        for (int y = 4; y < 24; ++y)
            for (int x = 102; x < 328; ++x)
                brightest = juce::jmax (brightest, settled.getPixelAt (x, y).getBrightness());
        EXPECT_LT (brightest, 0.9f);
        // The caption, in its column (12 .. 90), in both looks.
        EXPECT_GT (maxAlpha (fresh, { 12, 4, 78, 20 }), 0x80);
    }
}

TEST (KeyswitchDisplay, ANarrowBoxDrawsTheBoxAloneAndTheCaptionNeverPushesTheText)
{
    LanguageScope english (1);
    KeyswitchDisplay ks;
    ks.stateText = "Bass deep";
    ks.setSize (24, 28);
    auto image = paintView (ks);
    EXPECT_EQ (maxAlpha (image, { 4, 6, 16, 16 }), colours::glass.getAlpha()); // glass, no ink on it

    // A caption far too long for its 78 px: shortened, the text still starts at 102.
    juce::LocalisedStrings::setCurrentMappings (
        zevo::i18n::parseTranslation ("\"KEYSWITCH\" = \"AN EXTREMELY LONG TRANSLATION OF THE CAPTION\""));
    ks.setSize (330, 28);
    ks.stateText = {};
    image = paintView (ks);
    EXPECT_EQ (maxAlpha (image, { 92, 4, 230, 20 }), colours::glass.getAlpha());
    EXPECT_GT (maxAlpha (image, { 12, 4, 78, 20 }), 0x80);
    juce::LocalisedStrings::setCurrentMappings (nullptr);
}

TEST (PedalView, RedGlowWhileDownGreyPedalWhileUp)
{
    LanguageScope english (1);
    PedalView pedal;
    pedal.setSize (66, 54); // label 12 high; the pedal 22 x 26 at (22, 8)
    auto up = paintView (pedal);
    EXPECT_TRUE (close (at (up, 33, 21), juce::Colour (0xff2a2a2e), 3));           // filled grey
    EXPECT_EQ (at (up, 10, 21).getAlpha(), 0);                                     // no glow
    EXPECT_GT (maxAlpha (up, { 0, 42, 66, 12 }), 0x40);                            // "SUSTAIN"
    EXPECT_LE (maxAlpha (up, { 0, 42, 66, 12 }), 0x74);

    pedal.down = true;
    auto down = paintView (pedal);
    EXPECT_TRUE (close (at (down, 33, 21), juce::Colour (0xffe0533f), 3));         // the glow's full centre
    const auto mid = at (down, 33 + 14, 21);                                       // R = 13: 14 px out, a fading stop
    EXPECT_GT ((int) mid.getAlpha(), 0x20);
    EXPECT_LT ((int) mid.getAlpha(), 0xd0);
    EXPECT_EQ (at (down, 33 + 20, 21).getAlpha(), 0);                              // beyond 1.45 R
    int red = 0;
    for (int y = 42; y < 54; ++y)
        for (int x = 0; x < 66; ++x)
            if (down.getPixelAt (x, y).getAlpha() > 0xc0) ++red;
    EXPECT_GT (red, 10); // the label lit

    // All label: under 12 px high the pedal has no height, so not even its outline is drawn.
    pedal.setSize (66, 10);
    for (bool down : { false, true })
    {
        pedal.down = down;
        const auto label = paintView (pedal);
        EXPECT_EQ (maxAlpha (label, { 0, 0, 66, 1 }), 0);
        EXPECT_GT (maxAlpha (label), 0x40);
    }
}

TEST (ModWheelView, ThumbRibsAndStepDots)
{
    ModWheelView wheel;
    wheel.setSize (66, 131); // h1 117, slot 114, wheel 110: thumb from 108 down to 6 (travel 102)
    const int sx = (66 - 16) / 2 - 5;

    const struct { int value; float y; } thumbs[] = { { 0, 108.0f }, { 127, 6.0f }, { 64, 108.0f - 64.0f * 102.0f / 127.0f },
                                                      { -50, 108.0f }, { 400, 6.0f } };
    for (const auto& row : thumbs)
    {
        wheel.value = row.value;
        EXPECT_NEAR (ModWheelView::thumbY (row.value, 131.0f), row.y, 1e-3f);
        const auto image = paintView (wheel);
        EXPECT_TRUE (close (at (image, sx + 8, (int) row.y), juce::Colour (0xffd9a441), 3)) << row.value;
    }

    // A wheel shorter than its thumb's travel has no travel: it never runs backwards.
    for (float h : { 20.0f, 25.0f, 0.0f })
        EXPECT_EQ (ModWheelView::thumbY (127, h), ModWheelView::thumbY (0, h)) << h;

    // The ribs stand at the same places for 0 and 127, and elsewhere at 64.
    auto ribRows = [&] (int value)
    {
        wheel.value = value;
        wheel.active = false;
        const auto image = paintView (wheel);
        std::vector<int> rows;
        for (int y = 2; y < 112; ++y)
            if (image.getPixelAt (sx + 4, y).getBrightness() < image.getPixelAt (sx + 4, y + 1).getBrightness() - 0.02f
                && image.getPixelAt (sx + 4, y).getBrightness() < image.getPixelAt (sx + 4, y - 1).getBrightness() - 0.02f)
                rows.push_back (y);
        wheel.active = true;
        return rows;
    };
    EXPECT_EQ (ribRows (0), ribRows (127));
    EXPECT_NE (ribRows (0), ribRows (64));
    EXPECT_GE (ribRows (0).size(), 10u);

    // Colours: gold with auto fingers, cyan without, grey when the wheel does not climb.
    wheel.value = 0;
    const struct { bool active, accent; juce::uint32 thumb; bool dots; } looks[] = {
        { true, true, 0xffd9a441, true }, { true, false, 0xff9fe8ff, true },
        { false, true, juce::Colour (0xff1a1a1d).overlaidWith (juce::Colour (0x99e8e4da)).getARGB(), false } };
    for (const auto& look : looks)
    {
        wheel.active = look.active;
        wheel.accentOn = look.accent;
        wheel.step = 2;
        wheel.steps = 5;
        const auto image = paintView (wheel);
        EXPECT_TRUE (close (at (image, sx + 8, 108), juce::Colour (look.thumb), 6)); // grey: over the wheel's dark end
        // Step 2 of 5 at yb - 2 t / 4 = 57, 5 across in the thumb's colour; step 0 at 108, 3 across.
        if (look.dots)
        {
            EXPECT_TRUE (close (at (image, sx + 22, 57), juce::Colour (look.thumb), 12));
            EXPECT_EQ (at (image, sx + 22, 60).getAlpha(), 0); // 5 across: gone 3 px below its centre
            EXPECT_GT ((int) at (image, sx + 22, 108).getAlpha(), 0x10);
            EXPECT_LT ((int) at (image, sx + 22, 108).getAlpha(), 0x40);
        }
        else
        {
            EXPECT_EQ (maxAlpha (image, { sx + 19, 0, 6, 131 }), 0);
        }
    }

    // 0 or 1 steps: no dots; 9 steps: one eighth of the travel apart.
    wheel.active = true;
    for (int steps : { 0, 1, -4 })
    {
        wheel.steps = steps;
        EXPECT_EQ (maxAlpha (paintView (wheel), { sx + 19, 0, 6, 131 }), 0) << steps;
    }
    wheel.steps = 9;
    wheel.step = 3;
    EXPECT_TRUE (close (at (paintView (wheel), sx + 22, (int) std::round (108.0f - 3.0f * 102.0f / 8.0f)), juce::Colour (0xffd9a441), 30));
}

TEST (RunLamps, TheLitLampFollowsTheRunsDirection)
{
    RunLamps lamps;
    lamps.setSize (92, 28); // left lamp from (11, 7.5) down to (35, 20.5); right from (57, 20.5) up to (81, 7.5)
    const struct { int lit; bool left, right; } rows[] = {
        { 0, false, false }, { 1, false, true }, { 2, true, false }, { 3, false, false }, { -1, false, false } };
    for (const auto& row : rows)
    {
        lamps.lit = row.lit;
        const auto image = paintView (lamps);
        for (int i = 0; i < 5; ++i)
        {
            const auto left = at (image, 11 + 6 * i, (int) (7.5f + 3.25f * (float) i));
            const auto right = at (image, 57 + 6 * i, (int) (20.5f - 3.25f * (float) i));
            EXPECT_TRUE (close (left, row.left ? colours::text : colours::dim.withAlpha ((juce::uint8) 0xb2), 40)) << row.lit;
            EXPECT_TRUE (close (right, row.right ? colours::text : colours::dim.withAlpha ((juce::uint8) 0xb2), 40)) << row.lit;
        }
        // A lit dot is 4.6 across in the text colour, an unlit one 3.8 in dim at 0xb2: more ink.
        auto ink = [&] (int cx, int cy)
        {
            int sum = 0;
            for (int y = cy - 4; y < cy + 4; ++y)
                for (int x = cx - 4; x < cx + 4; ++x)
                    sum += image.getPixelAt (x, y).getAlpha();
            return sum / 255.0f;
        };
        const float lit = juce::MathConstants<float>::pi * 2.3f * 2.3f, unlit = juce::MathConstants<float>::pi * 1.9f * 1.9f * 0xb2 / 255.0f;
        EXPECT_NEAR (ink (11, 7), row.left ? lit : unlit, 1.0f) << row.lit;
        EXPECT_NEAR (ink (57, 20), row.right ? lit : unlit, 1.0f) << row.lit;
    }
}
