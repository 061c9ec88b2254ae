// The melody guide view drawn into images and checked at the points its drawing fixes:
// the cells' colours over chords, the legend, the header, the sizes per language, and
// the flash that fades on its own timer.
#include "views/MelodyGuideView.h"
#include "tests/plugin/LookSupport.h"
#include "tests/plugin/RepaintRecorder.h"
#include "tests/plugin/TranslationFixture.h"

using namespace zevo::test;

namespace
{
// At the window's size, 872 x 114: cells 74 wide from x 177, white keys 12..110, their
// chips 72..106; black keys 12..68.8, chips 34.8..64.8.
constexpr int viewW = 872, viewH = 114;
constexpr float cell = 74.0f, keysX = 177.0f;
constexpr int whitePc[7] = { 0, 2, 4, 5, 7, 9, 11 };
constexpr struct { int pc, column; } blackPc[5] = { { 1, 0 }, { 3, 1 }, { 6, 3 }, { 8, 4 }, { 10, 5 } };

juce::Image paintView (MelodyGuideView& view)
{
    auto image = clearImage (view.getWidth(), view.getHeight());
    juce::Graphics g (image);
    view.paint (g);
    return image;
}

void showChord (MelodyGuideView& view, int key, bool minor, int root, int quality, const char* name)
{
    view.guide = tolvane::makeMelodyGuide (key, minor, root, quality);
    view.root = root;
    view.quality = quality;
    view.chordName = name;
    view.hasChord = true;
}

bool isBlackPc (int pc) { return pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10; }

// The cell's x and where its chip and the body above the chip are sampled.
struct CellPoints
{
    juce::Rectangle<float> cell;
    juce::Point<int> chip, body;
    juce::Rectangle<int> interval;
};

CellPoints pointsOf (int pc)
{
    if (isBlackPc (pc))
    {
        int column = 0;
        for (const auto& b : blackPc)
            if (b.pc == pc)
                column = b.column;
        const float x = keysX + (float) (column + 1) * cell - 0.3f * cell;
        return { { x, 12.0f, 0.6f * cell, 56.84f }, { (int) x + 8, 38 }, { (int) x + 10, 20 },
                 juce::Rectangle<int> ((int) x + 4, 52, 36, 12) };
    }
    int column = 0;
    while (whitePc[column] != pc)
        ++column;
    const float x = keysX + (float) column * cell;
    return { { x, 12.0f, cell, 98.0f }, { (int) x + 9, 76 }, { (int) x + 37, 70 },
             juce::Rectangle<int> ((int) x + 6, 92, 62, 13) };
}

// Pixels of a region that are not its background: the text drawn over it.
int inkOver (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (! close (image.getPixelAt (x, y), background, 40))
                ++n;
    return n;
}

const juce::Colour strong { 0xff3fbf78 }, pale { 0xffa6d8b6 }, yellow { 0xffeacb3c }, orange { 0xffee8a3a },
    red { 0xffff5a6e };

juce::Colour codeColour (char code)
{
    switch (code)
    {
        case 'G': return strong;
        case 'P': return pale;
        case 'Y': return yellow;
        case 'O': return orange;
        case 'R': return red;
        default: return juce::Colours::transparentBlack;
    }
}
} // namespace

TEST (MelodyGuideView, RoleNamesInEnglishAndThroughATranslation)
{
    const struct { int role; const char* english; const char* japanese; } rows[] = {
        { 1, "land", u8"コード音" }, { 10, "safe", u8"いい音" }, { 2, "colour", u8"色" }, { 3, "passing", u8"間の音" },
        { 4, "spice", u8"揺らぎ" },  { 0, "avoid", u8"×" },      { 5, "avoid", u8"×" }, { -1, "avoid", u8"×" },
        { 255, "avoid", u8"×" },
    };
    {
        LanguageScope english (1);
        for (const auto& r : rows)
            EXPECT_EQ (MelodyGuideView::roleName (r.role), r.english) << r.role;
    }
    {
        TranslationScope japanese (4, japaneseKeysTable);
        for (const auto& r : rows)
            EXPECT_EQ (MelodyGuideView::roleName (r.role), juce::String::fromUTF8 (r.japanese)) << r.role;
    }
    EXPECT_EQ (MelodyGuideView::roleName (4), "spice"); // the table is gone again

    // The fixture's words have glyphs in the embedded CJK faces, so its screenshots are real.
    const auto table = juce::String::fromUTF8 (japaneseKeysTable); // held: the pointer walks its text
    for (auto c = table.getCharPointer(); ! c.isEmpty(); ++c)
        if (*c > 0x7f)
        {
            EXPECT_TRUE (zevo::res::covers (zevo::res::Face::cjkRegular, *c) && zevo::res::covers (zevo::res::Face::cjkBold, *c))
                << "U+" << juce::String::toHexString ((int) *c);
        }
}

TEST (MelodyGuideView, BeforeAnyChordCellsAreDimAndTheLegendStands)
{
    LanguageScope english (1);
    MelodyGuideView view;
    view.setSize (viewW, viewH);
    EXPECT_FALSE (view.hasChord);
    EXPECT_EQ (view.root, -1);
    EXPECT_EQ (view.quality, -1);
    const auto image = paintView (view);

    for (int pc = 0; pc < 12; ++pc)
    {
        SCOPED_TRACE (pc);
        const auto p = pointsOf (pc);
        const juce::Colour body (isBlackPc (pc) ? 0xff15171b : 0x59e9e6df);
        EXPECT_TRUE (close (image.getPixelAt (p.chip.x, p.chip.y), body)) << image.getPixelAt (p.chip.x, p.chip.y).toString();
        EXPECT_TRUE (close (image.getPixelAt (p.body.x, p.body.y), body));
        EXPECT_EQ (inkOver (image, p.interval, body), 0); // no interval labels
    }
    // Five legend rows from y 18, 18 apart, their swatches at x 752 + 8.5, their words after 769.
    const juce::Colour swatches[5] = { strong, pale, yellow, orange, red };
    for (int row = 0; row < 5; ++row)
    {
        EXPECT_TRUE (close (image.getPixelAt (760, 27 + 18 * row), swatches[row], 4)) << row;
        EXPECT_GT (maxAlpha (image, { 769, 18 + 18 * row, 100, 18 }), 0x80) << row;
    }
    EXPECT_GT (maxAlpha (image, { 0, 2, 60, 16 }), 0x80);   // SCALE
    EXPECT_GT (maxAlpha (image, { 0, 18, 20, 20 }), 0x80);  // "-"
    EXPECT_GT (maxAlpha (image, { 0, 38, 170, 30 }), 0x80); // "play a chord"
}

TEST (MelodyGuideView, CellColoursAndLabelsOverChords)
{
    LanguageScope english (1);
    // Per pitch class from C: G the chord's third or seventh, P its other tones, Y colour,
    // O passing, R spice, . none.
    const struct { int key; bool minor; int root, quality; const char* name; const char* cells; } rows[] = {
        { 0, false, 0, 20, "C7", "P.YRGO.P.YGO" },
        { 0, false, 0, 12, "Cm", "P.YGOY.P.Y.O" },      // Bb moves down to A
        { 0, false, 0, 14, "Csus4", "P.Y.OP.P.Y.O" },   // no third: no strong green
        { 0, false, 0, 21, "Cdim", "P.YGOYPO.Y.O" },    // F# the b5, pale
        { 5, false, 0, 21, "Cdim", "P.YGOYPO.YO." },    // F major: D# and F# the same, Bb passing
        { 7, false, 0, 9, "Cmaj9#11", "P.Y.G.YP.Y.G" }, // G major: the #11 in the key
        { 0, false, 0, 9, "Cmaj9#11", "P.Y.GOYP.Y.G" }, // C major: the chord sounds it, it stays
        { 9, true, 4, 20, "E7", "OYG.POYRGO.P" },
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (juce::String (r.name) + " in key " + juce::String (r.key));
        MelodyGuideView view;
        view.setSize (viewW, viewH);
        showChord (view, r.key, r.minor, r.root, r.quality, r.name);
        const auto image = paintView (view);
        for (int pc = 0; pc < 12; ++pc)
        {
            SCOPED_TRACE (pc);
            const auto p = pointsOf (pc);
            const auto colour = codeColour (r.cells[pc]);
            const bool black = isBlackPc (pc);
            const juce::Colour body (black ? 0xff15171b : (colour.isTransparent() ? 0x59e9e6df : 0xebe9e6df));
            const auto expected = colour.isTransparent() ? body : body.overlaidWith (colour.withAlpha ((juce::uint8) (black ? 0xf2 : 0xe6)));
            EXPECT_TRUE (close (image.getPixelAt (p.chip.x, p.chip.y), expected, 4))
                << image.getPixelAt (p.chip.x, p.chip.y).toString() << " wanted " << expected.toString();
            EXPECT_TRUE (close (image.getPixelAt (p.body.x, p.body.y), body, 4));
            EXPECT_EQ (inkOver (image, p.interval, expected) > 10, ! colour.isTransparent()); // the interval label
        }
    }
}

TEST (MelodyGuideView, HostileFieldsDrawNothingWrong)
{
    LanguageScope english (1);
    MelodyGuideView view;
    view.setSize (viewW, viewH);
    view.hasChord = true;
    view.root = -7;
    view.quality = 99;
    for (int pc = 0; pc < 12; ++pc)
        view.guide.role[pc] = (uint8_t) (pc < 6 ? 200 + pc : tolvane::MelodyRole::land);
    const auto image = paintView (view);
    // Unknown roles have no colour; land over an unknown quality is "safe".
    EXPECT_TRUE (close (image.getPixelAt (pointsOf (0).chip.x, pointsOf (0).chip.y), juce::Colour (0x59e9e6df)));
    const auto b = pointsOf (11);
    EXPECT_TRUE (close (image.getPixelAt (b.chip.x, b.chip.y), juce::Colour (0xebe9e6df).overlaidWith (pale.withAlpha ((juce::uint8) 0xe6)), 4));

    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (3, 2), juce::Point<int> (100, 5) })
    {
        view.setSize (size.x, size.y);
        if (size.x > 0)
            paintView (view); // tiny sizes: no negative rectangles, no crash
    }
}

TEST (MelodyGuideView, NarrowViewAndTheLargerJapaneseSizes)
{
    LanguageScope english (1);
    MelodyGuideView narrow;
    narrow.setSize (100, viewH);
    const auto image = paintView (narrow);
    // Cells of 92 / 7 from x 4: the B cell ends at 96, the legend and header span the view.
    EXPECT_TRUE (close (image.getPixelAt (89, 17), juce::Colour (0x59e9e6df)));
    EXPECT_EQ (image.getPixelAt (97, 17).getAlpha(), 0);

    // The header's label and chord name as drawn here at the sizes of the language (and the
    // label's kerning): the same pixels.
    for (int language : { 1, 4, 6 })
    {
        LanguageScope scope (language);
        const bool large = language != 1;
        MelodyGuideView view;
        view.setSize (viewW, viewH);
        showChord (view, 0, false, 0, 18, "Cmaj7");
        const auto drawn = paintView (view);
        auto expected = clearImage (viewW, viewH);
        {
            juce::Graphics g (expected);
            g.setColour (juce::Colour (0xff8a8f99));
            g.setFont (juce::Font (large ? 13.0f : 10.0f, juce::Font::bold).withExtraKerningFactor (large ? 0.036f : 0.18f));
            g.drawText ("SCALE", juce::Rectangle<float> (0, 2, 170, 16), juce::Justification::centredLeft, true);
            g.setColour (juce::Colour (0xffe8e4da));
            g.setFont (juce::Font (large ? 16.25f : 12.5f, juce::Font::bold));
            g.drawText ("Cmaj7", juce::Rectangle<float> (0, 18, 170, 20), juce::Justification::centredLeft, true);
        }
        int differ = 0;
        for (int y = 0; y < 38; ++y)
            for (int x = 0; x < 170; ++x)
                differ += close (drawn.getPixelAt (x, y), expected.getPixelAt (x, y), 2) ? 0 : 1;
        EXPECT_EQ (differ, 0) << language;
    }
}

TEST (MelodyGuideView, TheFlashFadesAbout4Point2SecondsThenStops)
{
    MelodyGuideView view;
    view.setSize (viewW, viewH);
    EXPECT_EQ (view.flash, 0.0f);
    auto& repaints = RepaintRecorder::attach (view); // shows the view: the flash starts
    EXPECT_EQ (view.flash, 1.0f);
    EXPECT_TRUE (view.isFading());
    repaints.clear();

    int ticks = 0;
    while (view.isFading() && ticks < 1000)
    {
        view.tick();
        ++ticks;
    }
    // 103 ticks stay at or above 0.01 (0.956278^103 = 0.01000); the 104th ends it, 4.26 s in.
    EXPECT_EQ (ticks, 104);
    EXPECT_EQ (ticks * MelodyGuideView::flashPeriodMs, 4264);
    EXPECT_EQ (view.flash, 0.0f);
    EXPECT_EQ (repaints.whole, 104); // every tick repaints the whole view
    EXPECT_TRUE (repaints.areas.empty());

    // Hidden while fading: the timer stops; shown again: a full flash.
    view.restartFlash();
    EXPECT_EQ (view.flash, 1.0f);
    EXPECT_FALSE (view.isFading()); // not on screen: restartFlash starts no timer
    view.setVisible (false);
    view.setVisible (true);
    EXPECT_TRUE (view.isFading());
    for (int i = 0; i < 20; ++i)
        view.tick();
    view.setVisible (false);
    EXPECT_FALSE (view.isFading());
    view.setVisible (true);
    EXPECT_EQ (view.flash, 1.0f);
    EXPECT_TRUE (view.isFading());
}
