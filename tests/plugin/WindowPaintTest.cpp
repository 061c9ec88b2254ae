// The main window's own painting (no children): its texts read back from a context that
// logs each glyph with its font, and its pictures by pixels.
#include "editor/PluginEditor.h"
#include "shell/Resources.h"
#include "tests/plugin/LookSupport.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/plugin/TranslationFixture.h"

using namespace zevo::test;

namespace
{
using Window = TolvaneChordsEditor;

// A software renderer that also logs every glyph it draws with the font in force.
struct RecordingContext : juce::LowLevelGraphicsSoftwareRenderer
{
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;
    void setFont (const juce::Font& f) override
    {
        font = f;
        juce::LowLevelGraphicsSoftwareRenderer::setFont (f);
    }
    void drawGlyph (int glyph, const juce::AffineTransform& t) override
    {
        log.push_back ({ glyph, font });
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyph, t);
    }
    struct Entry { int glyph; juce::Font font; };
    std::vector<Entry> log;
    juce::Font font;
};

struct Painted
{
    juce::Image image;
    std::vector<RecordingContext::Entry> glyphs;

    // The fonts of each place where `text` was drawn in `font`'s face and size.
    std::vector<juce::Font> find (const juce::String& text, const juce::Font& like) const
    {
        juce::Array<int> wanted;
        juce::Array<float> offsets;
        like.getGlyphPositions (text.removeCharacters (" "), wanted, offsets);
        std::vector<juce::Font> out;
        for (size_t i = 0; i + (size_t) wanted.size() <= glyphs.size(); ++i)
        {
            bool match = true;
            for (int k = 0; k < wanted.size() && match; ++k)
                match = glyphs[i + (size_t) k].glyph == wanted[k];
            if (match && ! wanted.isEmpty())
                out.push_back (glyphs[i].font);
        }
        return out;
    }
};

Painted paintOf (Window& w)
{
    Painted p { juce::Image (juce::Image::ARGB, w.getWidth(), w.getHeight(), true), {} };
    RecordingContext context (p.image);
    juce::Graphics g (context);
    w.paint (g);
    p.glyphs = context.log;
    return p;
}

bool sameFont (const juce::Font& f, float height, float kerning)
{
    return std::abs (f.getHeight() - height) < 0.01f && std::abs (f.getExtraKerningFactor() - kerning) < 1e-4f && f.isBold();
}
} // namespace

TEST (WindowPaint, CaptionsByTabWithTheirFontsInEachLanguage)
{
    struct Language { int number; float caption, rowKerning, songKerning, versionKerning; };
    for (const auto lang : { Language { 1, 10.0f, 0.18f, 0.12f, 0.15f }, Language { 2, 10.0f, 0.18f, 0.12f, 0.15f },
                             Language { 4, 13.0f, 0.036f, 0.024f, 0.03f } })
    {
        SCOPED_TRACE (lang.number);
        LanguageScope scope (lang.number);
        TolvaneChordsProcessor p;
        Window w (p);
        const juce::Font probe (lang.caption, juce::Font::bold);

        struct Case { int tab; bool journey; std::vector<const char*> shown, hidden; int songs; };
        const Case cases[] = {
            { 0, false, { "WAYS", "FEEL" }, { "ARP", "GROOVE", "VOICES" }, 2 },
            { 0, true, { "FEEL" }, { "WAYS", "ARP" }, 1 },
            { 1, false, { "ARP", "GROOVE", "VOICES" }, { "WAYS", "FEEL" }, 1 },
            { 2, false, {}, { "WAYS", "FEEL", "ARP", "GROOVE", "VOICES" }, 1 },
            { 3, false, {}, { "WAYS", "FEEL", "ARP", "VOICES" }, 1 },
            { 4, false, {}, { "WAYS", "FEEL", "GROOVE" }, 1 },
            { 5, false, {}, { "FEEL", "ARP" }, 1 },
            { 6, false, {}, { "WAYS", "VOICES" }, 1 },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.tab);
            w.journeyShown = c.journey;
            w.onTabChange (c.tab);
            const auto painted = paintOf (w);
            for (const char* text : c.shown)
            {
                const auto fonts = painted.find (text, probe);
                ASSERT_EQ (fonts.size(), 1u) << text;
                EXPECT_TRUE (sameFont (fonts[0], lang.caption, lang.rowKerning)) << text;
            }
            for (const char* text : c.hidden)
                EXPECT_TRUE (painted.find (text, probe).empty()) << text;

            // "SONG" before the song button always; as a row caption only on PLAY without a picture.
            const auto songs = painted.find ("SONG", probe);
            ASSERT_EQ ((int) songs.size(), c.songs);
            EXPECT_TRUE (sameFont (songs[0], lang.caption, lang.songKerning));
            if (c.songs == 2)
            {
                EXPECT_TRUE (sameFont (songs[1], lang.caption, lang.rowKerning));
            }

            const auto version = painted.find ("1.0.30", juce::Font (11.0f, juce::Font::bold));
            ASSERT_EQ (version.size(), 1u);
            EXPECT_TRUE (sameFont (version[0], 11.0f, lang.versionKerning));
            ASSERT_EQ (painted.find ("C0", juce::Font (10.0f, juce::Font::bold)).size(), 1u);
        }
        w.journeyShown = false;
    }
}

TEST (WindowPaint, TheThruSkinIsTheStripsFrame)
{
    TolvaneChordsProcessor p;
    Window w (p);
    const auto skinArea = juce::Rectangle<int> (30, 73, 150, 92);

    w.thruButton.setVisible (false);
    const auto bare = paintOf (w).image;
    for (const bool on : { false, true })
    {
        SCOPED_TRACE (on);
        w.thruButton.setVisible (true);
        w.thruButton.setToggleState (on, juce::dontSendNotification);
        const auto skinned = paintOf (w).image;

        // What the strip's frame draws over the bare window, overhanging the button by 24 s.
        auto expected = bare.createCopy();
        {
            juce::Graphics g (expected);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            zevo::res::drawSkin (g, skinArea.toFloat(), on, false, false);
        }
        int differing = 0, outside = 0;
        for (int y = 0; y < skinned.getHeight(); ++y)
            for (int x = 0; x < skinned.getWidth(); ++x)
            {
                const bool differs = skinned.getPixelAt (x, y) != bare.getPixelAt (x, y);
                differing += differs ? 1 : 0;
                outside += differs && ! skinArea.contains (x, y) ? 1 : 0;
                // Above the sky panel, whose glass later covers the skin's lower part.
                if (skinArea.contains (x, y) && y < 148)
                {
                    ASSERT_TRUE (close (skinned.getPixelAt (x, y), expected.getPixelAt (x, y), 2)) << x << "," << y;
                }
            }
        EXPECT_EQ (outside, 0);
        EXPECT_GT (differing, 2000);
    }
}

// What looks like the Thru button is the button: the lit pill the skin draws lies within
// the button's bounds and fills them, every point of it (its corners too) reaches the
// button, and the shadow around it stays off the "?" button.
TEST (WindowPaint, TheThruPillIsWhereTheButtonClicks)
{
    TolvaneChordsProcessor p;
    Window w (p);
    w.setVisible (true); // on no desktop: visible, so that hit tests find its children
    w.thruButton.setVisible (false);
    const auto bare = paintOf (w).image;
    w.thruButton.setVisible (true);
    const auto button = w.thruButton.getBounds();
    for (const bool on : { false, true })
    {
        SCOPED_TRACE (on);
        w.thruButton.setToggleState (on, juce::dontSendNotification);
        const auto skinned = paintOf (w).image;
        juce::Rectangle<int> pill;
        int inTour = 0;
        for (int y = 60; y < 148; ++y)
            for (int x = 0; x < 200; ++x)
            {
                const auto a = skinned.getPixelAt (x, y), b = bare.getPixelAt (x, y);
                if (a.getPerceivedBrightness() > b.getPerceivedBrightness() + 0.02f)
                    pill = pill.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : pill.getUnion ({ x, y, 1, 1 });
                inTour += a != b && w.tourButton.getBounds().contains (x, y) ? 1 : 0;
            }
        EXPECT_TRUE (button.contains (pill)) << pill.toString() << " in " << button.toString();
        EXPECT_GE (pill.getWidth(), button.getWidth() - 2) << pill.toString();
        EXPECT_GE (pill.getHeight(), button.getHeight() - 2) << pill.toString();
        EXPECT_EQ (inTour, 0) << "the skin reaches under the ? button";

        // The pill's four corners, 3 px in along the diagonal of its rounding, hit the button.
        const auto inner = pill.reduced (3);
        for (auto corner : { inner.getTopLeft(), inner.getTopRight(), inner.getBottomLeft(), inner.getBottomRight() })
            EXPECT_EQ (w.getComponentAt (corner), &w.thruButton) << corner.toString();
    }
    EXPECT_FALSE (w.tourButton.getBounds().intersects (button));
}

TEST (WindowPaint, GlassPanelsEdgeSkyAndSun)
{
    TolvaneChordsProcessor p;
    Window w (p);
    const auto background = w.background;
    auto painted = paintOf (w).image;
    auto luma = [] (const juce::Image& i, int x, int y) { return i.getPixelAt (x, y).getPerceivedBrightness(); };

    // The glass darkens the sky panel and the box behind the chord name; the panel's edge is lighter.
    EXPECT_LT (luma (painted, 470, 300), luma (background, 470, 300));
    EXPECT_LT (luma (painted, 350, 591), luma (background, 350, 591));
    EXPECT_GT (luma (painted, 470, 148), luma (painted, 470, 152));
    EXPECT_EQ (painted.getPixelAt (2, 2), background.getPixelAt (2, 2)); // the backdrop 1 : 1

    // The sky tint shows over PLAY while notes sound and the sun is on; not on MOTION.
    w.journey.setSunOn (true);
    w.journey.glowTarget = 1.0f;
    w.journey.glow = 1.0f;
    w.playGlow = 1.0f;
    const auto lit = paintOf (w).image;
    EXPECT_NE (lit.getPixelAt (470, 170), painted.getPixelAt (470, 170));
    EXPECT_NE (lit.getPixelAt (470, 100), painted.getPixelAt (470, 100)); // the glow over the panel's top
    w.onTabChange (1);
    const auto motion = paintOf (w).image;
    w.playGlow = 0.0f;
    const auto motionDark = paintOf (w).image;
    EXPECT_EQ (motion.getPixelAt (470, 170), motionDark.getPixelAt (470, 170));

    // The sun only while the journey view shows.
    w.onTabChange (0);
    w.playGlow = 1.0f;
    w.journey.push (7, 0, false, juce::Colours::orange);
    w.journey.dotPos = { 1.0f, 0.3f };
    w.journey.glow = 1.0f; // eased up, as the animation would have it
    const auto noSun = paintOf (w).image;
    w.journeyShown = true;
    w.applyTab();
    ASSERT_TRUE (w.journey.isVisible());
    const auto sun = paintOf (w).image;
    int changed = 0;
    for (int y = 201; y < 315; ++y)
        for (int x = 700; x < 910; ++x)
            changed += sun.getPixelAt (x, y) != noSun.getPixelAt (x, y) ? 1 : 0;
    EXPECT_GT (changed, 500);

    // At home and flashing, its flares reach past the panel's ends: the light stays inside.
    w.journey.dotPos = { 0.0f, 0.0f };
    w.journey.landFlash = 1.0f;
    const auto home = paintOf (w).image;
    w.journey.glow = 0.0f;
    const auto dark = paintOf (w).image;
    const auto panel = w.skyArea.getSmallestIntegerContainer();
    int inside = 0, outside = 0;
    for (int y = 0; y < w.getHeight(); ++y)
        for (int x = 0; x < w.getWidth(); ++x)
            if (home.getPixelAt (x, y) != dark.getPixelAt (x, y))
                (panel.contains (x, y) ? inside : outside) += 1;
    EXPECT_GT (inside, 2000);
    EXPECT_EQ (outside, 0);
}

TEST (WindowPaint, AStepInsideThePanelLaysTheSkyOfTheLastChord)
{
    // The tint over the panel is kept as an image between chords: a repaint of part of the
    // panel after a chord shows the new sky, the same pixels as a paint of the whole.
    TolvaneChordsProcessor p;
    Window w (p);
    w.journey.setSunOn (true);
    w.journey.push (0, 0, false, juce::Colours::orange);
    w.journey.glow = 1.0f;
    w.playGlow = 1.0f;
    const auto before = paintOf (w).image;
    w.journey.push (6, 0, false, juce::Colours::orange);

    const juce::Rectangle<int> step (300, 160, 200, 60);
    auto stepped = before.createCopy();
    {
        juce::Graphics g (stepped);
        g.reduceClipRegion (step);
        w.paint (g);
    }
    const auto whole = paintOf (w).image;
    int changed = 0, wrong = 0;
    for (int y = step.getY(); y < step.getBottom(); ++y)
        for (int x = step.getX(); x < step.getRight(); ++x)
        {
            changed += whole.getPixelAt (x, y) != before.getPixelAt (x, y) ? 1 : 0;
            wrong += stepped.getPixelAt (x, y) != whole.getPixelAt (x, y) ? 1 : 0;
        }
    EXPECT_GT (changed, step.getWidth() * step.getHeight() / 2); // the chord changed the sky
    EXPECT_EQ (wrong, 0);
}
