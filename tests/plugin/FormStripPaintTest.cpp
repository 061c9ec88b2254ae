// The form strip's drawing, checked at the pixels its drawing fixes, and its description line.
#include "shell/Colours.h"
#include "tests/plugin/FormStripSupport.h"
#include "tests/plugin/LookSupport.h"

#include <limits>

using namespace zevo::test;

namespace
{
// A strip of fixed size with a form, a playing part and a hovered part already set, plus the cell
// positions the tests sample. Tests may still change the strip's fields before calling paint.
struct Painted
{
    // An index of -1 means no part; a hover index equal to the number of parts means the add cell.
    explicit Painted (const char* form, int now = 0, int hover = -1)
    {
        strip.setSize (900, 134);
        strip.parse (form);
        strip.nowIndex = now;
        strip.hoverIndex = hover;
        // The bars are written after the parse, so they replace whatever it left there and the
        // labels have a known length to show.
        for (int i = 0; i < 16; ++i)
            strip.partBars[i] = 8;
    }
    juce::Image paint() { return paintStrip (strip); }
    // The top left of cell i.
    int x (int i) const { return strip.stripArea.getX() + 50 * i; }
    int y() const { return strip.stripArea.getY() + 8; }

    FormStrip strip;
};

juce::Colour colourOf (char letter) { return FormStrip::partColour (letter); }

// The right and bottom edges are outside the search, as with any JUCE rectangle.
bool hasPixelNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour want, int tolerance)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (close (image.getPixelAt (x, y), want, tolerance))
                return true;
    return false;
}

// Skips pixels that are not nearly opaque, because a transparent pixel has brightness 0 and would
// pass for black. With no opaque pixel the result stays 1, so a "less than" check fails when
// nothing was drawn.
float darkest (const juce::Image& image, juce::Rectangle<int> area)
{
    float best = 1.0f;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 200)
                best = juce::jmin (best, image.getPixelAt (x, y).getBrightness());
    return best;
}
} // namespace

TEST (FormStripPaint, CellsFillOutlineLettersAndMarks)
{
    LanguageScope english (1);
    Painted p ("A+2 B-3 C#5 P3 I:8", 1, 2);
    p.strip.partBars[4] = 8;
    const auto image = p.paint();
    const int y = p.y();

    // Fill: the playing cell solid, the hovered at 0x47, the others at 0x24.
    EXPECT_TRUE (close (image.getPixelAt (p.x (1) + 4, y + 30), colourOf ('B')));
    EXPECT_NEAR (image.getPixelAt (p.x (2) + 4, y + 30).getAlpha(), 0x47, 2);
    EXPECT_NEAR (image.getPixelAt (p.x (0) + 4, y + 30).getAlpha(), 0x24, 2);
    EXPECT_NEAR (image.getPixelAt (p.x (3) + 4, y + 30).getAlpha(), 0x24, 2);

    // Outline: brightened under the mouse, whole for the playing part, 0.8 for the others.
    EXPECT_TRUE (close (image.getPixelAt (p.x (2), y + 18), colourOf ('C').brighter (0.5f)));
    EXPECT_TRUE (close (image.getPixelAt (p.x (1), y + 18), colourOf ('B')));
    // The outline at 0.8 is alpha 204 and lies over the cell's fill of 36. The fill shows through
    // the remaining 51 of 255, which adds 7, so 211 is expected.
    EXPECT_NEAR (image.getPixelAt (p.x (0), y + 18).getAlpha(), 204 + 36 * 51 / 255, 3);

    // The playing letter is dark; the others are their colour brightened.
    const juce::Rectangle<int> letter (11, 8, 20, 20);
    EXPECT_LT (darkest (image, letter + juce::Point<int> (p.x (1), y)), 0.2f);
    EXPECT_TRUE (hasPixelNear (image, letter + juce::Point<int> (p.x (0), y), colourOf ('A').brighter (0.3f), 3));

    // Key marks at the top right: gold, dark on the playing cell; none at the top left.
    const juce::Rectangle<int> topRight (26, 2, 13, 11), topLeft (4, 2, 12, 11);
    // Looking for gold uses a narrow tolerance and ruling it out a wide one, so that even a
    // blended gold edge counts as a mark where there should be none.
    EXPECT_TRUE (hasPixelNear (image, topRight + juce::Point<int> (p.x (0), y), juce::Colour (0xfff2c45a), 6));
    EXPECT_FALSE (hasPixelNear (image, topLeft + juce::Point<int> (p.x (0), y), juce::Colour (0xfff2c45a), 40));
    EXPECT_LT (darkest (image, topRight + juce::Point<int> (p.x (1), y)), 0.35f);
    // P has a way but no key change, so its top right corner may hold the badge and still no gold.
    EXPECT_FALSE (hasPixelNear (image, topRight + juce::Point<int> (p.x (3), y), juce::Colour (0xfff2c45a), 40));

    // The variation mark at the top left, light text; no gold.
    const auto variation = topLeft + juce::Point<int> (p.x (2), y);
    // The hovered fill reaches only 0x47, so an alpha above 0xc0 must come from the mark.
    EXPECT_GT (maxAlpha (image, variation), 0xc0);
    EXPECT_FALSE (hasPixelNear (image, variation, juce::Colour (0xfff2c45a), 40));

    // The way badge overhangs the top-right corner: purple with a white number.
    EXPECT_TRUE (close (image.getPixelAt (p.x (3) + 40, y - 3), juce::Colour (0xff8a5cc0)));
    EXPECT_TRUE (hasPixelNear (image, { p.x (3) + 36, y - 3, 9, 9 }, juce::Colours::white, 8));
    // C has no way, so the same spot above its cell stays empty.
    EXPECT_EQ (image.getPixelAt (p.x (2) + 40, y - 3).getAlpha(), 0);

    // Bars labels: dimmer for a part of automatic length.
    const juce::Rectangle<int> label (-1, 40, 44, 14);
    // I:8 states its length and is drawn at 0xe6; A+2 states none and is drawn at 0x80.
    EXPECT_NEAR (maxAlpha (image, label + juce::Point<int> (p.x (4), y)), 0xe6, 4);
    EXPECT_NEAR (maxAlpha (image, label + juce::Point<int> (p.x (0), y)), 0x80, 4);
}

TEST (FormStripPaint, ProgressBarOfThePlayingPart)
{
    // Each row gives the alpha near the left and right ends of the bar, 0x40 for the empty track
    // and 0xff for the filled part. At 0.5 the fill ends between the two points. Values outside 0
    // to 1 act as the nearest end, and NaN shows an empty bar.
    const struct { float progress; int left, right; } rows[] = {
        { 0.0f, 0x40, 0x40 }, { 0.5f, 0xff, 0x40 }, { 1.0f, 0xff, 0xff }, { -1.0f, 0x40, 0x40 },
        { 3.0f, 0xff, 0xff }, { std::numeric_limits<float>::quiet_NaN(), 0x40, 0x40 },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.progress);
        Painted p ("A B");
        p.strip.progress = row.progress;
        const auto image = p.paint();
        const int y = p.y() + 38;
        EXPECT_NEAR (image.getPixelAt (p.x (0) + 5, y).getAlpha(), row.left, 2);
        EXPECT_NEAR (image.getPixelAt (p.x (0) + 36, y).getAlpha(), row.right, 2);
        // Alpha is taken out of the comparison because track and fill share the part's colour and
        // differ only in strength.
        EXPECT_TRUE (close (image.getPixelAt (p.x (0) + 5, y).withAlpha ((juce::uint8) 0xff), colourOf ('A')));
        EXPECT_EQ (image.getPixelAt (p.x (1) + 5, y).getAlpha(), 0); // only the playing part has a bar
    }
}

TEST (FormStripPaint, DashedAddCellEmptyHintAndTheFullForm)
{
    LanguageScope english (1);
    for (bool hovered : { false, true })
    {
        // The form has one part, so index 1 is the add cell.
        Painted p ("A", 0, hovered ? 1 : -1);
        const auto image = p.paint();
        const int x = p.x (1), y = p.y();
        // The top edge alternates 3 px of dash and 3 px of gap.
        int dashes = 0, gaps = 0;
        // Counts a dash only where it begins, so its 3 pixels make one. The 30 pixels scanned hold
        // about five dashes and 15 gap pixels; the lower limits below leave room for softened
        // edges.
        bool wasOn = false;
        for (int i = x + 6; i < x + 36; ++i)
        {
            const bool on = image.getPixelAt (i, y).getAlpha() > 0x18;
            dashes += on && ! wasOn ? 1 : 0;
            gaps += on ? 0 : 1;
            wasOn = on;
        }
        EXPECT_GE (dashes, 4);
        EXPECT_GE (gaps, 10);
        EXPECT_NEAR (maxAlpha (image, { x + 8, y + 8, 26, 20 }), hovered ? 0xcc : 0x66, 4); // the "+"
    }

    Painted empty ("");
    const auto image = empty.paint();
    EXPECT_GT (maxAlpha (image, { empty.x (0), empty.y(), 42, 36 }), 0x40);
    // With no parts, the add cell moves to the first place and the hint text stands to its right.
    EXPECT_NEAR (maxAlpha (image, { empty.x (0) + 56, empty.y(), 700, 36 }), 0x80, 4);
    // Index 0 is set as playing, but there is no such part, so no description is drawn.
    EXPECT_EQ (maxAlpha (image, empty.strip.descriptionArea), 0);

    Painted full ("AAAAAAAAAAAAAAAA", 3);
    const auto fullImage = full.paint();
    // Sixteen parts fill the form, so no add cell follows the last one.
    EXPECT_EQ (maxAlpha (fullImage, { full.x (16), full.y(), 42, 36 }), 0);
    EXPECT_GT (maxAlpha (fullImage, full.strip.descriptionArea), 0);
}

TEST (FormStripPaint, DescriptionLineBrightDimAndAbsent)
{
    LanguageScope english (1);
    Painted p ("A B");
    // The largest time value keeps the line bright whatever the clock says when the strip paints;
    // 0 has already passed and leaves it dim.
    p.strip.highlightUntil = std::numeric_limits<uint32_t>::max();
    EXPECT_GT (maxAlpha (p.paint(), p.strip.descriptionArea), 0xf0);
    p.strip.highlightUntil = 0;
    EXPECT_NEAR (maxAlpha (p.paint(), p.strip.descriptionArea), 0xb2, 4);
    p.strip.nowIndex = -1; // nothing playing, nothing under the mouse
    const auto none = p.paint();
    EXPECT_EQ (maxAlpha (none, p.strip.descriptionArea), 0);
    // An idle fill is 0x24, so staying below 0x30 shows that the first cell lost its solid fill.
    EXPECT_LT (none.getPixelAt (p.x (0) + 4, p.y() + 30).getAlpha(), 0x30); // no cell solid

    // The caption left of the variation box, larger in Japanese.
    const juce::Rectangle<int> caption (p.strip.variationArea.getX(), p.strip.variationArea.getY(), 80, 28);
    // Measured as a number before the language changes, since the later paint draws the same
    // caption in Japanese.
    const int englishHeight = inkBounds (p.paint().getClippedImage (caption)).getHeight();
    EXPECT_GT (englishHeight, 5);
    LanguageScope japanese (4);
    EXPECT_GT (inkBounds (p.paint().getClippedImage (caption)).getHeight(), englishHeight);
}

// The hovered part is described if there is one, otherwise the playing part. "NOW" and the text of
// what is left belong to the playing part's description, so the second row sets "3 bars" and must
// not show it.
TEST (FormStripPaint, DescriptionPieces)
{
    LanguageScope english (1);
    // In "A3:8 B#12-3 O", A's 3 appears as the way of 3 chords into B, #12 as B's own variation
    // and -3 as its key. An O is followed by the ending even when another part stands after it, as
    // in "O A1+2".
    const struct { const char* form; int now, hover; const char* left; const char* text; } rows[] = {
        { "A3:8 B#12-3 O", 0, -1, "3 bars",
          "NOW  A verse  -  8 bars  -  plays on C1 (verse)  -  then B chorus (a way of 3 chords)  -  variation 42 (the "
          "song's)  -  3 bars left" },
        { "A3:8 B#12-3 O", 0, 1, "3 bars",
          "B chorus  -  16 bars (auto)  -  plays on C3 (chorus)  -  key -3  -  then O outro  -  variation 12 (its own)" },
        { "A3:8 B#12-3 O", 0, 2, "", "O outro  -  4 bars (auto)  -  plays on C3 (chorus)  -  then the ending  -  variation "
                                     "42 (the song's)" },
        { "O A1+2", 1, 0, "", "O outro  -  8 bars (auto)  -  plays on C3 (chorus)  -  then the ending  -  variation 42 (the "
                              "song's)" },
        { "O A1+2", 1, -1, "", "NOW  A verse  -  16 bars (auto)  -  plays on C1 (verse)  -  key +2  -  then the ending (a "
                               "way of 1 chord)  -  variation 42 (the song's)" },
        { "S:16@A I@C P", 0, 3, "2 chords", // the add cell describes the playing part
          "NOW  S solo  -  8 bars  -  plays on C1 (verse)  -  then I intro  -  variation 42 (the song's)  -  2 chords left" },
        { "S:16@A I@C P", 0, 1, "", "I intro  -  16 bars (auto)  -  plays on C4 (bridge)  -  then P pre-chorus  -  variation "
                                    "42 (the song's)" },
        { "S:16@A I@C P", 5, -1, "", "" }, // nothing plays
        { "", 0, -1, "", "" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.form) + " now " + juce::String (row.now) + " hover " + juce::String (row.hover));
        FormStrip strip;
        strip.parse (row.form);
        // The number of bars shown comes from here, not from the form: S:16 reads "8 bars". The
        // length in the form only takes away the "(auto)".
        const int bars[3] = { 8, 16, 4 };
        for (int i = 0; i < 3; ++i)
            strip.partBars[i] = bars[i];
        strip.nowIndex = row.now;
        strip.hoverIndex = row.hover;
        strip.leftText = row.left;
        strip.songVariation = 42;
        EXPECT_EQ (strip.descriptionText (strip.describedPart()), row.text);
    }
}

TEST (FormStripPaint, BrightForAWhileAndBlinkingWhileTheWayIsDue)
{
    // The highlight ends at its time, not after it: 4999 is bright and 5000 is not. The blink is
    // bright for 300 and dim for 300, so 0 and 299 are bright, 300 is dim and 600 is bright again.
    // Hovering stops the blink but not a running highlight.
    const struct { uint32_t until; bool blink; int hover; uint32_t now; bool bright; } rows[] = {
        { 5000, false, -1, 4999, true },  { 5000, false, -1, 5000, false }, { 0, true, -1, 0, true },
        { 0, true, -1, 299, true },       { 0, true, -1, 300, false },      { 0, true, -1, 600, true },
        { 0, true, 0, 0, false },         { 0, true, 2, 600, false },       // over a part or the add cell: no blink
        { 9000, true, 0, 8000, true },    { 0, false, -1, 0, false },
    };
    for (const auto& row : rows)
    {
        FormStrip strip;
        strip.parse ("A B");
        strip.highlightUntil = row.until;
        strip.blink = row.blink;
        strip.hoverIndex = row.hover;
        EXPECT_EQ (strip.descriptionBright (row.now, row.now), row.bright) << row.until << " " << row.now << " " << row.hover;
    }
}

// Most of this test passes simply by painting to the end; no pixels are compared.
TEST (FormStripPaint, OddValuesAndNarrowStripsPaintWithoutFault)
{
    FormStrip strip;
    strip.parse ("I8:64@C#999+7 S1#1-6 O B A P C");
    // The form has seven parts, so this one gets index 7, which the loop below also makes the
    // playing and hovered part.
    strip.items.add ({ 'X', 50, 999, -4, 5000, 99 }); // written by hand past the grammar
    strip.partBars[0] = -5;
    strip.progress = std::numeric_limits<float>::infinity();
    strip.leftText = juce::String::repeatedString ("long ", 200);
    // Runs from an empty strip through sizes too small for a single cell up to the usual one, each
    // with no part, the first, the odd one and an index far past the end.
    for (auto size : { juce::Point<int> (0, 0), juce::Point<int> (1, 1), juce::Point<int> (30, 20), juce::Point<int> (120, 70),
                       juce::Point<int> (900, 134) })
        for (int now : { -1, 0, 7, 99 })
        {
            strip.setSize (size.x, size.y);
            strip.nowIndex = now;
            strip.hoverIndex = now;
            paintStrip (strip);
        }
    EXPECT_TRUE (strip.descriptionText (7).contains ("outro")); // any other letter reads as an outro
}
