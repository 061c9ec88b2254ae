// The way home view: nothing without steps, the title by target, the boxes and their looks.
#include "views/WayHomeView.h"
#include "shell/Colours.h"
#include "tests/plugin/TranslationFixture.h"
#include "tests/plugin/ViewSupport.h"

using namespace zevo::test;

namespace
{
WayHomeView::Step step (const char* chord, const char* roman) { return { chord, roman }; }
}

TEST (WayHomeView, TitleTableByTargetLimitedToItsRows)
{
    const struct { int target; const char* key; } rows[] = {
        { -5, "WAY HOME  (C#0 D#0)" }, { 0, "WAY HOME  (C#0 D#0)" }, { 1, "WAY TO BRIDGE  (C#0 D#0)" },
        { 2, "WAY TO CHORUS  (C#0 D#0)" }, { 3, "WAY TO VERSE  (C#0 D#0)" }, { 4, "WAY TO PRE-CHORUS" },
        { 9, "WAY TO PRE-CHORUS" } };
    for (const auto& row : rows)
        EXPECT_STREQ (WayHomeView::titleKey (row.target), row.key) << row.target;
}

TEST (WayHomeView, BoxesStandAfterTheTitleColumnAndNeverGoNegative)
{
    WayHomeView way;
    const struct { int width, n; int bw; } rows[] = {
        { 600, 3, 92 },                  // room to spare: 92 wide
        { 400, 4, (400 - 150 - 24) / 4 }, // 56
        { 200, 3, (200 - 150 - 16) / 3 }, // 11
        { 160, 4, 0 },                    // (160 - 150 - 24) / 4 < 0: clamped to 0
        { 100, 2, 0 },                    // the title takes the whole width
    };
    for (const auto& row : rows)
    {
        way.setSize (row.width, 44);
        way.steps.assign ((size_t) row.n, step ("C", "I"));
        const int tw = juce::jmin (150, row.width);
        for (int i = 0; i < row.n; ++i)
            EXPECT_EQ (way.boxBounds (i), juce::Rectangle<int> (tw + i * (row.bw + 8), 0, row.bw, 44)) << row.width << " box " << i;
        paintView (way); // narrow: no crash
    }
}

TEST (WayHomeView, NothingWithoutStepsThenTheReachedBoxHighlighted)
{
    LanguageScope english (1);
    WayHomeView way;
    way.setSize (600, 44);
    way.target = 2;
    way.ending = "Plagal";
    EXPECT_EQ (maxAlpha (paintView (way)), 0); // not even the title

    way.steps = { step ("Dm7", "ii7"), step ("G7", "V7"), step ("Cmaj7", "Imaj7") };
    way.currentStep = 1;
    const auto image = paintView (way);
    // Boxes at 150, 250, 350 (92 wide, gaps of 8). Fill colours at a point clear of text and rim.
    EXPECT_TRUE (close (at (image, 160, 40), colours::glass.withAlpha ((juce::uint8) 0x59), 3));  // before
    EXPECT_TRUE (close (at (image, 260, 40), juce::Colour (0xcc8a5cc0), 3));                       // reached
    EXPECT_TRUE (close (at (image, 360, 40), colours::glass, 3));                                   // after
    // Rims: white 2 px on the reached box; text at 0x40 before and 0x80 after, over their fills.
    EXPECT_TRUE (close (at (image, 296, 0), juce::Colours::white, 12));
    EXPECT_LT ((int) at (image, 196, 0).getBrightness() * 100, (int) at (image, 396, 0).getBrightness() * 100 + 1);
    // The title and the ending in the title column, the separators between boxes.
    EXPECT_GT (maxAlpha (image, { 0, 0, 150, 22 }), 0x80);
    EXPECT_GT (maxAlpha (image, { 0, 22, 150, 22 }), 0x80);
    EXPECT_GT (maxAlpha (image, { 242, 10, 8, 24 }), 0x20);
    EXPECT_EQ (maxAlpha (image, { 442, 0, 158, 44 }), 0); // nothing after the last box

    // Chord text before the reached box at 0x59, after it at full.
    EXPECT_LE (maxAlpha (image, { 155, 3, 82, 20 }), 0xa0);
    EXPECT_GT (maxAlpha (image, { 355, 3, 82, 20 }), 0xe0);
}

TEST (WayHomeView, CurrentStepOutsideTheChainAndTheBlink)
{
    LanguageScope english (1);
    WayHomeView way;
    way.setSize (600, 44);
    way.steps = { step ("Dm7", "ii7"), step ("G7", "V7") };
    const struct { int current; juce::Colour fill; } rows[] = {
        { -1, colours::glass }, { 2, colours::glass.withAlpha ((juce::uint8) 0x59) }, { 40, colours::glass.withAlpha ((juce::uint8) 0x59) } };
    for (const auto& row : rows)
    {
        way.currentStep = row.current;
        const auto image = paintView (way);
        for (int x : { 160, 260 })
            EXPECT_TRUE (close (at (image, x, 40), row.fill, 3)) << row.current;
    }

    // Pulsing: the reached box shows FFB07AE8 in the even 300 ms periods, CC8A5CC0 in the odd.
    way.currentStep = 0;
    way.pulsing = true;
    for (int tries = 0; tries < 8; ++tries)
    {
        const auto before = juce::Time::getMillisecondCounter() / 300;
        const auto image = paintView (way);
        if (juce::Time::getMillisecondCounter() / 300 != before)
            continue; // painted across a period's edge
        EXPECT_TRUE (close (at (image, 160, 40), juce::Colour (before % 2 == 0 ? 0xffb07ae8 : 0xcc8a5cc0), 3));
        juce::Thread::sleep (150);
    }
}

TEST (WayHomeView, TranslatedTitlesAndAnEmptyEndingLeaveItsLineBlank)
{
    for (int language : { 2, 4 })
    {
        TranslationScope scope (language);
        WayHomeView way;
        way.setSize (600, 44);
        way.steps = { step ("C", "I") };
        way.target = 0;
        EXPECT_NE (tr (WayHomeView::titleKey (0)), juce::String (WayHomeView::titleKey (0)));
        const auto image = paintView (way);
        EXPECT_GT (maxAlpha (image, { 0, 0, 150, 22 }), 0x80);
        EXPECT_EQ (maxAlpha (image, { 0, 22, 148, 22 }), 0); // the reached box's 2 px rim reaches 149
    }
}
