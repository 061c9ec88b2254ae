// The chord keyboard view: which key a point hits, which strips a change of the sounding
// notes repaints, and, drawn into images, the zone band, the part tints, the keyswitch
// colours and dots, the stars, the glows, the veil and the C labels.
#include "views/ChordKeyboardView.h"
#include "views/KeyboardGeometry.h"
#include "tests/plugin/KeyboardPixels.h"
#include "tests/plugin/RepaintRecorder.h"

#include <climits>

using namespace zevo::test;

namespace
{
const juce::Colour played { 0xff4aa3df }, sent { 0xffd9a441 };
const juce::Colour veil { 0x520b1622 };

juce::Image paintView (ChordKeyboardView& view) { return paintKeyboard (view); }

// The chord-key keyboard as the window sets it up: notes 24..98 in 751 x 92, zones on.
void chordKeys (ChordKeyboardView& view)
{
    view.lowNote = 24;
    view.highNote = 98;
    view.zonesOn = true;
    view.setOpaque (false);
    view.setSize (751, 92);
}

juce::Colour at (const juce::Image& image, juce::Point<int> p) { return image.getPixelAt (p.x, p.y); }

uint64_t bitOf (int note) { return uint64_t { 1 } << (note & 63); }
} // namespace

TEST (ChordKeyboardView, NoteAtOverTheWholeWidth)
{
    // Two octaves C2..B3 (36..59) in 140 x 100: white keys 10 wide, black keys down to y 62.
    ChordKeyboardView view (played);
    view.lowNote = 36;
    view.highNote = 59;
    view.setSize (140, 100);
    const struct { int x, y, note; } rows[] = {
        { 0, 0, 36 },     { 5, 80, 36 },    { 6, 30, 36 },  { 7, 30, 36 },   { 8, 30, 37 },  // C, and C# from 7 + 0.01
        { 12, 30, 37 },   { 13, 30, 38 },   { 10, 61, 37 }, { 10, 62, 38 },  // C#'s right end, its lower end
        { 10, 70, 38 },   { 29, 30, 40 },   { 30, 30, 41 }, { 31, 30, 41 },  // E-F: no black key there
        { 69, 30, 47 },   { 70, 30, 48 },   { 72, 30, 48 },  { 78, 30, 49 }, // B-C likewise; C#3
        { 128, 10, 58 },  { 139, 99, 59 },  { 135, 20, 59 }, // A#3, the last white key
        { 140, 50, -1 },  { -1, 50, -1 },   { 50, -1, -1 },  { 50, 100, -1 }, { 1000, 1000, -1 }, // outside
    };
    for (const auto& r : rows)
        EXPECT_EQ (view.noteAt ({ r.x, r.y }), r.note) << r.x << ", " << r.y;

    // With the zones the keys start 20 lower, black keys reach 0.62 of the rest.
    view.zonesOn = true;
    EXPECT_EQ (view.noteAt ({ 8, 19 }), -1);
    EXPECT_EQ (view.noteAt ({ 8, 20 }), 37);
    EXPECT_EQ (view.noteAt ({ 8, 69 }), 37);  // 20 + 0.62 * 80 = 69.6
    EXPECT_EQ (view.noteAt ({ 8, 70 }), 36);

    // Ranges that hold nothing, or notes outside MIDI's 128.
    view.highNote = 35;
    EXPECT_EQ (view.noteAt ({ 5, 50 }), -1);
    view.lowNote = -40;
    view.highNote = 400;
    EXPECT_EQ (view.noteAt ({ 0, 90 }), 0);   // brought into 0..127
    EXPECT_EQ (view.noteAt ({ 139, 90 }), 127);
    view.lowNote = view.highNote = 25; // one black key: no white key to share the width
    EXPECT_EQ (view.noteAt ({ 0, 90 }), -1);
}

TEST (ChordKeyboardView, HoverTextOnlyOverAKeyAndOnlyWithADescription)
{
    ChordKeyboardView view (played);
    chordKeys (view);
    EXPECT_EQ (view.tooltipAt ({ 100, 50 }), "");
    EXPECT_EQ (view.getTooltip(), "");
    view.describe = [] (int note) { return "key " + juce::String (note); };
    EXPECT_EQ (view.tooltipAt ({ 5, 80 }), "key 24");
    EXPECT_EQ (view.tooltipAt ({ 5, 19 }), ""); // the zone band
    EXPECT_EQ (view.tooltipAt ({ 751, 80 }), "");
}

TEST (ChordKeyboardView, SetSoundingRepaintsOnlyTheStripsThatChanged)
{
    ChordKeyboardView view (played);
    chordKeys (view); // 44 white keys: kw = 751 / 44 = 17.068
    auto& repaints = RepaintRecorder::attach (view);
    auto after = [&] (uint64_t lo, uint64_t hi, int base)
    {
        repaints.clear();
        view.setSounding (lo, hi, base);
        return repaints.areas;
    };

    // E1 (40): its white key 153.6..170.7, with 0.35 kw on each side.
    EXPECT_EQ (after (bitOf (40), 0, 36), (std::vector<juce::Rectangle<int>> { { 147, 0, 30, 92 } }));
    EXPECT_EQ (view.sounding[0], bitOf (40));
    EXPECT_TRUE (after (bitOf (40), 0, 36).empty()); // nothing changed
    EXPECT_EQ (repaints.count(), 0);
    // C#1 (37) comes: a black key 131.4..141.7; C0 (24) at the left edge is clipped to 0.
    EXPECT_EQ (after (bitOf (40) | bitOf (37) | bitOf (24), 0, 36),
               (std::vector<juce::Rectangle<int>> { { 0, 0, 24, 92 }, { 125, 0, 23, 92 } }));
    // Notes outside 24..98 change without a repaint.
    EXPECT_TRUE (after (bitOf (40) | bitOf (37) | bitOf (24) | bitOf (10), bitOf (120), 36).empty());
    EXPECT_EQ (repaints.count(), 0);
    // D6 (98) at the right edge, clipped to the width.
    EXPECT_EQ (after (bitOf (40) | bitOf (37) | bitOf (24) | bitOf (10), bitOf (120) | bitOf (98), 36),
               (std::vector<juce::Rectangle<int>> { { 727, 0, 24, 92 } }));
    // Another chord base repaints the whole view once.
    EXPECT_TRUE (after (0, 0, 48).empty());
    EXPECT_EQ (repaints.whole, 1);
    EXPECT_EQ (view.chordBase, 48);
    // Every note at once: one strip per key shown.
    EXPECT_EQ (after (~uint64_t {}, ~uint64_t {}, 48).size(), 75u);
}

TEST (ChordKeyboardView, ZoneBandBarsAndLabels)
{
    LanguageScope english (1);
    ChordKeyboardView view (played);
    chordKeys (view);
    view.keyswitchesOn = true;
    view.partCount[0] = 4;
    const auto keys = keysOf (view);
    auto zoneCentre = [&] (int lo, int hi) { return (int) ((keys.left (lo) + keys.right (hi)) / 2.0f); };
    auto image = paintView (view);

    const struct { int lo, hi; uint32_t colour; } bars[] = {
        { 24, 24, 0xffe0533f }, { 25, 27, 0xffb07ad8 }, { 30, 35, 0xffe8902f }, { 36, 47, 0xff4aa3df },
        { 48, 59, 0xff53c7bd }, { 60, 71, 0xff7d8cff }, { 72, 83, 0xffe07aa8 }, { 84, 95, 0xff4fbf8f },
        { 96, 96, 0xff9fe8ff }, { 97, 97, 0xffffc46b }, { 98, 98, 0xffe8605a },
    };
    for (const auto& b : bars)
        EXPECT_TRUE (close (image.getPixelAt (zoneCentre (b.lo, b.hi), 3), juce::Colour (b.colour))) << b.lo;
    EXPECT_EQ (image.getPixelAt (zoneCentre (36, 47), 1).getAlpha(), 0); // the bar is y 2..5
    EXPECT_EQ (image.getPixelAt (zoneCentre (36, 36), 3).getAlpha(), 0xff);

    // Labels under the bars; the feel keys and the way home have none.
    auto labelInk = [&] (const juce::Image& im, int lo, int hi)
    {
        return inkBounds (im.getClippedImage (juce::Rectangle<float> (keys.left (lo) + 2, 6, keys.right (hi) - keys.left (lo) - 4, 13)
                                                  .toNearestInt()));
    };
    for (auto zone : { std::pair<int, int> { 24, 29 }, { 30, 35 }, { 36, 47 }, { 48, 59 }, { 60, 71 }, { 72, 83 }, { 84, 95 } })
        EXPECT_FALSE (labelInk (image, zone.first, zone.second).isEmpty()) << zone.first;
    for (int feel : { 96, 97, 98 })
        EXPECT_TRUE (labelInk (image, feel, feel).isEmpty()) << feel;
    const int verse = labelInk (image, 36, 47).getWidth();

    // DIATONIC while the verse plays the chords of the key: a longer word.
    view.partCount[0] = -1;
    image = paintView (view);
    EXPECT_GT (labelInk (image, 36, 47).getWidth(), verse + 10);

    // The label as the band draws it, bold at 11 px, 14.3 in Japanese and Korean: the same
    // pixels as the text drawn here at that size into the zone's label box.
    for (int language : { 1, 4, 6 })
    {
        LanguageScope scope (language);
        const auto drawn = paintView (view);
        auto expected = drawn.createCopy();
        const auto box = juce::Rectangle<float> (keys.left (48) + 2, 5, keys.right (59) - keys.left (48) - 4, 14);
        expected.clear (box.getSmallestIntegerContainer());
        {
            juce::Graphics g (expected);
            g.setColour (juce::Colour (0xff53c7bd));
            g.setFont (juce::Font (language == 1 ? 11.0f : 14.3f, juce::Font::bold));
            g.drawText ("PRE-CHORUS", box, juce::Justification::centred, true);
        }
        int differ = 0;
        for (int y = 6; y < 20; ++y)
            for (int x = (int) box.getX(); x < (int) box.getRight(); ++x)
                differ += close (drawn.getPixelAt (x, y), expected.getPixelAt (x, y), 2) ? 0 : 1;
        EXPECT_EQ (differ, 0) << language;
        EXPECT_FALSE (labelInk (drawn, 48, 59).isEmpty());
    }

    // Keyswitches off: nothing above 24..35.
    view.keyswitchesOn = false;
    image = paintView (view);
    EXPECT_EQ (maxAlpha (image, { 0, 0, (int) keys.right (35), 20 }), 0);
}

TEST (ChordKeyboardView, KeyColoursTintsKeyswitchesAndTheVeil)
{
    ChordKeyboardView view (played);
    chordKeys (view);
    view.keyswitchesOn = true;
    view.partCount[0] = 4;  // C D E F of the verse
    view.partCount[1] = -1; // the chords of the key: all twelve
    view.partCount[2] = 12;
    view.partCount[3] = 5;  // C D E F G of the bridge
    view.keyswitchDisabled = (1 << 6) | (1 << 8);
    view.setSounding (bitOf (40) | bitOf (49), bitOf (88), 36);
    const auto image = paintView (view);

    auto white72 = [] (uint32_t c) { return juce::Colour (c).interpolatedWith (juce::Colours::white, 0.72f); };
    auto veiled = [] (uint32_t c) { return juce::Colour (c).overlaidWith (veil); };
    const struct { int note; juce::Colour colour; } keys[] = {
        { 24, white72 (0xffe0533f) }, { 25, juce::Colour (0xffb07ad8) }, { 29, white72 (0xffe0533f) },
        { 30, juce::Colour (0xff3a3a3e) }, { 31, white72 (0xffe8902f) }, { 32, juce::Colour (0xff3a3a3e) },
        { 34, juce::Colour (0xff694115) }, { 35, white72 (0xffe8902f) },
        { 36, juce::Colour (0xffcfe1f0) }, { 41, juce::Colour (0xffcfe1f0) }, { 43, juce::Colour (0xfff2efe8) },
        { 37, juce::Colour (0xff111111) }, { 40, played },
        { 48, juce::Colour (0xffcdeeea) }, { 49, juce::Colour (0xff2a5d7f) }, { 51, juce::Colour (0xff2a6a64) },
        { 59, juce::Colour (0xffcdeeea) },
        { 60, juce::Colour (0xffdcdffa) }, { 70, juce::Colour (0xff3d4790) },
        { 72, juce::Colour (0xfff6d9e6) }, { 79, juce::Colour (0xfff6d9e6) }, { 81, juce::Colour (0xfff2efe8) },
        { 73, juce::Colour (0xff111111) },
        { 84, juce::Colour (0xffcdeedd) }, { 85, veiled (0xff2b6b50) }, { 86, veiled (0xffcdeedd) }, { 88, played },
        { 96, veiled (0xffbfe9f7) }, { 97, veiled (0xffc98a2e) }, { 98, veiled (0xfff4c4c0) },
    };
    for (const auto& k : keys)
        EXPECT_TRUE (close (at (image, fillPoint (view, k.note)), k.colour, 3))
            << k.note << ": " << at (image, fillPoint (view, k.note)).toString() << " wanted " << k.colour.toString();

    // Without the keyswitches the bottom octave is drawn like any other key.
    view.keyswitchesOn = false;
    const auto plain = paintView (view);
    EXPECT_TRUE (close (at (plain, fillPoint (view, 24)), juce::Colour (0xfff2efe8)));
    EXPECT_TRUE (close (at (plain, fillPoint (view, 30)), juce::Colour (0xff111111)));
}

TEST (ChordKeyboardView, DotsStarsAndGlows)
{
    ChordKeyboardView view (played);
    chordKeys (view);
    view.keyswitchesOn = true;
    view.keyswitchActive = (1 << 7) | (1 << 10) | (1 << 0); // G0, A#0, and C0, which sounds
    view.partCount[0] = 4;
    view.partCount[1] = -1;
    view.mainMask[0] = (1 << 0) | (1 << 4) | (1 << 9); // C1, E1 (sounding), A1 (beyond the song's four)
    view.songMask[0] = 1 << 2;                         // D1
    view.mainMask[1] = 1 << 0;                         // C2: the chords of the key carry no stars
    view.bestMask = 1;                                 // C1
    view.otherMask = uint64_t { 1 } << 4;              // E1, sounding
    view.setSounding (bitOf (40) | bitOf (24), 0, 36);
    const auto image = paintView (view);
    const auto keys = keysOf (view);
    auto markPoint = [&] (int note)
    {
        const auto r = keys.keyRect (note);
        return juce::Point<int> ((int) r.getCentreX(), (int) (r.getBottom() - (KeyboardGeometry::isBlack (note) ? 15.0f : 11.0f)));
    };

    EXPECT_TRUE (close (at (image, markPoint (31)), juce::Colour (0xffe8902f), 4)); // G0's dot
    EXPECT_TRUE (close (at (image, markPoint (34)), juce::Colour (0xffe8902f), 4)); // A#0's, on a black key
    EXPECT_TRUE (close (at (image, markPoint (24)), played, 4));                    // sounding: no dot
    EXPECT_TRUE (close (at (image, markPoint (33)), juce::Colour (0xffe8902f).interpolatedWith (juce::Colours::white, 0.72f)));

    auto upper = [&] (int note) { return juce::Point<int> ((int) keys.keyRect (note).getCentreX(), 25); };
    const auto glowC1 = at (image, upper (36));
    EXPECT_GT (glowC1.getBlue(), glowC1.getRed() + 20); // the best glow over the tint
    EXPECT_TRUE (close (at (image, markPoint (36)), juce::Colour (0xffd9a441)
                            .overlaidWith (juce::Colour (0xff1fb6ff).withAlpha ((juce::uint8) 0x47)), 12)); // its star, under the glow's foot
    EXPECT_TRUE (close (at (image, markPoint (38)), juce::Colour (0xffcfe1f0).overlaidWith (juce::Colour (0xf2d9a441)), 4)); // D1's small star
    EXPECT_TRUE (close (at (image, markPoint (45)), juce::Colour (0xfff2efe8)));  // A1: no song chord there
    EXPECT_TRUE (close (at (image, markPoint (48)), juce::Colour (0xffcdeeea)));  // C2: no star
    const auto glowE1 = at (image, upper (40));
    EXPECT_FALSE (close (glowE1, played, 12)); // a sounding key keeps its glow
    EXPECT_LT (glowE1.getRed(), played.getRed());
    EXPECT_LT (at (image, markPoint (40)).getRed(), 110); // and shows no star (gold: red above 200)
}

TEST (ChordKeyboardView, FullKeyboardFillsItsBackgroundAndLabelsTheCs)
{
    ChordKeyboardView view (sent);
    view.lowNote = 21;
    view.highNote = 108;
    view.blackRatio = 0.6888889f;
    view.setSize (908, 99);
    EXPECT_TRUE (view.isOpaque());
    view.setSounding (bitOf (60), 0, 36);
    const auto image = paintView (view);
    const auto keys = keysOf (view);
    auto label = [&] (int note) { const auto r = keys.keyRect (note); return juce::Rectangle<int> ((int) r.getX() + 3, 83, (int) r.getWidth() - 6, 15); }; // above the outline
    auto darkest = [&] (juce::Rectangle<int> area)
    {
        juce::Colour best = juce::Colours::white;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() < best.getBrightness())
                    best = image.getPixelAt (x, y);
        return best;
    };
    EXPECT_TRUE (close (darkest (label (72)), juce::Colour (0xfff2efe8).overlaidWith (juce::Colour (0xd91e1e22)), 8)); // "C4"
    EXPECT_TRUE (close (darkest (label (60)), sent.overlaidWith (juce::Colour (0x8c1e1e22)), 8));                     // "C3", lit
    EXPECT_TRUE (close (darkest (label (62)), juce::Colour (0xfff2efe8), 3));                                        // D: none
    EXPECT_TRUE (close (at (image, fillPoint (view, 61)), juce::Colour (0xff111111)));
    EXPECT_TRUE (close (at (image, fillPoint (view, 60)), sent));
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0xff); // filled whole
}

TEST (ChordKeyboardView, OddFieldsPaintSafely)
{
    ChordKeyboardView view (played);
    chordKeys (view);
    view.keyswitchesOn = true;
    view.partCount[0] = 1000;
    view.partCount[1] = INT_MIN;
    view.mainMask[2] = 0xffff;
    view.keyswitchActive = view.keyswitchDisabled = 0xffff;
    view.bestMask = view.otherMask = ~uint64_t {};
    for (int base : { INT_MIN, -1, 0, 60, 127, INT_MAX })
    {
        view.setSounding (~uint64_t {}, ~uint64_t {}, base);
        paintView (view);
    }
    for (auto range : { std::pair<int, int> { -50, 500 }, { 98, 24 }, { 200, 300 }, { 25, 25 } })
    {
        view.lowNote = range.first;
        view.highNote = range.second;
        view.setSounding (0, 0, 36);
        paintView (view);
        EXPECT_GE (view.noteAt ({ 10, 50 }), -1);
    }
    view.setSize (0, 0);
    view.setSounding (1, 1, 36);
    EXPECT_EQ (view.noteAt ({ 0, 0 }), -1);
}
