// The journey view: its rules as pure functions, the trail and its pages, the easing
// and the animation's end, and the sun and sky drawn into images.
#include "shell/Colours.h"
#include "tests/plugin/LookSupport.h"
#include "tests/plugin/RepaintRecorder.h"
#include "views/JourneyView.h"

#include <random>

using namespace zevo::test;

namespace
{
// The window's place for the view: 880 x 114.
constexpr int viewW = 880, viewH = 114;

// A clock the test moves by hand.
struct ManualClock
{
    double now = 1000.0;
    void attach (JourneyView& v) { v.clock = [this] { return now; }; }
};

juce::Image paintView (JourneyView& v, int w = viewW, int h = viewH)
{
    v.setSize (w, h);
    juce::Image image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    v.paint (g);
    return image;
}

// Pixels that only the dots can make: strongly blue (the trail is gold, the text grey or gold).
bool blueDot (juce::Colour c) { return c.getBlue() > 150 && c.getRed() < 100; }
const juce::Colour dotBlue (0xff2040ff);

int ticksToSettle (JourneyView& v, int limit = 2000)
{
    int ticks = 0;
    while (! v.settled() && ticks < limit)
    {
        v.tick();
        ++ticks;
    }
    return ticks;
}
} // namespace

TEST (JourneyRules, DistanceTablesValueByValue)
{
    const float majorPart[12] = { 0, 0.75f, 0.55f, 0.62f, 0.42f, 0.35f, 0.9f, 0.78f, 0.6f, 0.28f, 0.58f, 0.85f };
    const float minorPart[12] = { 0, 0.75f, 0.6f, 0.3f, 0.65f, 0.4f, 0.9f, 0.78f, 0.4f, 0.62f, 0.5f, 0.85f };
    for (int s = 0; s < 12; ++s)
    {
        SCOPED_TRACE (s);
        EXPECT_EQ (JourneyView::major[s], majorPart[s]);
        EXPECT_EQ (JourneyView::minor[s], minorPart[s]);
        // A major triad is neither dominant nor sus: the table as it stands.
        EXPECT_FLOAT_EQ (JourneyView::distance (s, 11, false), majorPart[s]);
        EXPECT_FLOAT_EQ (JourneyView::distance (s, 12, true), minorPart[s]);
    }

    const struct { int key, quality; bool minor; float distance; } rows[] = {
        { 0, 0, false, 0.0f },    { 0, 12, true, 0.0f },    // the tonic is home, exactly
        { 0, 14, false, 0.0f },   { 0, 99, true, 0.0f },    // sus4, an unknown quality: home too
        { 0, 20, false, 0.15f },  { 0, 20, true, 0.15f },   // a tonic dominant seventh
        { 0, 3, false, 0.15f },   { 0, 23, true, 0.15f },   // 13sus and 9#11 are dominant
        { 7, 20, false, 0.93f },  { 6, 7, false, 1.0f },    // + 0.15, at most 1
        { 2, 13, false, 0.5f },   { 5, 14, true, 0.35f },   // sus2 / sus4: 0.05 nearer
        { 9, 13, false, 0.23f },  { -3, 11, false, 0.28f }, // negative keys wrap
        { 25, 11, true, 0.75f },  { -12, 7, false, 0.15f }, { 12, 11, false, 0.0f },
    };
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ (JourneyView::distance (row.key, row.quality, row.minor), row.distance)
            << row.key << " q" << row.quality << (row.minor ? " minor" : " major");

    // Never below 0.05 unless home, never above 1, over every key and quality.
    for (int key = -24; key < 24; ++key)
        for (int q = -2; q < 26; ++q)
            for (bool m : { false, true })
            {
                const float d = JourneyView::distance (key, q, m);
                EXPECT_TRUE (d == 0.0f || (d >= 0.05f && d <= 1.0f)) << key << " " << q;
            }
}

TEST (JourneyRules, WordsForTheLastStep)
{
    const struct { float previous, now; int quality; const char* word; } rows[] = {
        { -1, 0, 11, "Home" },        { -1, 0.55f, 11, "Away" },
        { 0, 0, 0, "Stays home" },    { 0.6f, 0, 11, "Lands home" },   { 0.15f, 0, 12, "Lands home" },
        { 0.6f, 0.55f, 11, "Opens up" }, // open, below 0.7 and not below 0.5
        { 0.6f, 0.55f, 12, "Floats" },   // minor: not "Opens up", and within 0.12
        { 0.6f, 0.45f, 11, "Resolves" }, { 0.6f, 0.45f, 12, "Resolves" }, // 0.45 is below 0.48
        { 0.6f, 0.55f, 99, "Opens up" }, // an unknown quality counts as open
        { 0.3f, 0.65f, 18, "Opens up" }, { 0.3f, 0.75f, 18, "Builds" },   // open but 0.7 or more
        { 0.3f, 0.43f, 12, "Builds" },   { 0.3f, 0.42f, 12, "Floats" },
        { 0.78f, 0.62f, 20, "Resolves" },{ 0.62f, 0.93f, 20, "Builds" },
    };
    for (const auto& row : rows)
        EXPECT_STREQ (JourneyView::word (row.now, row.previous, row.quality), row.word)
            << row.previous << " -> " << row.now << " q" << row.quality;
}

TEST (JourneyRules, EasingFromTheTimeBetweenPushes)
{
    // ease = 1 - 0.04^e
    EXPECT_NEAR (JourneyView::easeFor (1000.0, 1050.0), 0.6729575f, 1e-6f); // e = 1 / (0.12 x 24)
    EXPECT_NEAR (JourneyView::easeFor (1000.0, 3000.0), 0.1057470f, 1e-6f); // e = 1 / 28.8
    EXPECT_NEAR (JourneyView::easeFor (0.0, 5000.0), 0.1303880f, 1e-6f);    // the first push: T = 0.96
    EXPECT_NEAR (JourneyView::easeFor (1000.0, 2000.0), 0.1543501f, 1e-6f); // T = 0.8: e = 1 / 19.2
    EXPECT_NEAR (JourneyView::easeFor (1000.0, 90000.0), 0.1057470f, 1e-6f); // at most 1.2 s

    // Through the view: 96 % of the way in 0.12 s (about 3 ticks) and in 1.2 s (about 29).
    const struct { double gapMs; float ease; int ticks; } rows[] = { { 50.0, 0.6729575f, 3 }, { 2000.0, 0.1057470f, 29 } };
    for (const auto& row : rows)
    {
        JourneyView v;
        ManualClock clock;
        clock.attach (v);
        v.push (0, 11, false, dotBlue);
        EXPECT_NEAR (v.ease, 0.1303880f, 1e-6f);
        EXPECT_EQ (v.lastPushMs, 1000.0);
        clock.now += row.gapMs;
        v.push (6, 11, false, dotBlue); // 0 -> 0.9
        EXPECT_NEAR (v.ease, row.ease, 1e-6f);
        for (int t = 0; t < row.ticks; ++t)
            v.tick();
        EXPECT_LE (0.9f - v.dotPos.y, 0.04f * 0.9f) << row.gapMs;
        v.tick();
    }
}

TEST (JourneyView, FirstPushPlacesTheSunAtOnceAndFadesItIn)
{
    for (int before = 0; before < 3; ++before) // fresh, after clear, after a full page
    {
        SCOPED_TRACE (before);
        JourneyView v;
        if (before == 1)
        {
            v.push (7, 20, false, dotBlue);
            v.clear();
        }
        if (before == 2)
            for (int i = 0; i < 32; ++i)
                v.push (i % 12, 11, false, dotBlue);
        v.push (8, 11, false, dotBlue);
        EXPECT_EQ (v.caption, "Away");
        EXPECT_EQ (v.count, 1);
        EXPECT_EQ (v.dotPos, v.dotTarget);
        EXPECT_EQ (v.dotTarget, juce::Point<float> (0.0f, 0.6f));
        EXPECT_EQ (v.glow, 0.0f);
        EXPECT_EQ (v.glowTarget, 1.0f);
        EXPECT_EQ (v.sunColour, v.sunTarget);
        EXPECT_EQ (v.sunTarget, JourneyView::sunColourFor (0.6f));
    }
    // Home is deep red-orange, far away pale yellow, the middle the orange between.
    EXPECT_EQ (JourneyView::sunColourFor (0.0f), juce::Colour (0xffe0402a));
    EXPECT_EQ (JourneyView::sunColourFor (0.5f), juce::Colour (0xffee8a2e));
    EXPECT_EQ (JourneyView::sunColourFor (1.0f), juce::Colour (0xfff8c840));
}

TEST (JourneyView, LandingHomeFlashesUnlessTheSunIsOff)
{
    for (bool sun : { true, false })
    {
        JourneyView v;
        v.setSunOn (sun);
        v.push (7, 20, false, dotBlue);
        v.push (0, 18, false, dotBlue);
        EXPECT_EQ (v.caption, "Lands home");
        EXPECT_EQ (v.landFlash, sun ? 1.0f : 0.0f);
        v.push (0, 0, false, dotBlue);
        EXPECT_EQ (v.caption, "Stays home");
    }
}

TEST (JourneyView, PointsStandLeftToRightAndThe33rdStartsANewPage)
{
    LanguageScope english (1);
    const auto l = JourneyView::layout (viewW, viewH);
    EXPECT_EQ (l.t, 16.0f);
    EXPECT_EQ (l.leftW, 34.0f);
    EXPECT_EQ (l.x0, 40.0f);
    EXPECT_EQ (l.pw, 750.0f);  // 868 - 84 - 34
    EXPECT_EQ (l.yb, 110.0f);  // 16 + 4 + 90
    EXPECT_EQ (l.span, 86.0f);

    JourneyView v;
    float lastX = -1.0f;
    for (int k = 0; k < 33; ++k)
    {
        SCOPED_TRACE (k);
        const int key = (k * 5) % 12;
        v.push (key, 11, false, dotBlue);
        const int index = k % 32;
        EXPECT_EQ (v.count, index + 1);
        EXPECT_FLOAT_EQ (v.dotTarget.x, (float) index / 31.0f);
        const auto at = l.point (index, JourneyView::distance (key, 11, false));
        EXPECT_FLOAT_EQ (at.x, 40.0f + (float) index * 750.0f / 31.0f);

        // The newest dot, opaque and 9 px wide, stands on its point.
        const auto image = paintView (v);
        EXPECT_EQ (image.getPixelAt ((int) at.x, (int) at.y), dotBlue) << at.x << ", " << at.y;
        if (k < 32)
        {
            EXPECT_GT (at.x, lastX);
            lastX = at.x;
        }
        else
        {
            // One point at the left edge, and nothing left of the old page.
            EXPECT_EQ (at.x, l.x0);
            EXPECT_EQ (v.caption, "Away");
            int dotPixels = 0;
            for (int y = 0; y < viewH; ++y)
                for (int x = 0; x < viewW; ++x)
                    if (blueDot (image.getPixelAt (x, y)))
                    {
                        ++dotPixels;
                        EXPECT_LE (std::abs (x - (int) at.x), 5);
                        EXPECT_LE (std::abs (y - (int) at.y), 5);
                    }
            EXPECT_GT (dotPixels, 40);
        }
    }
    // The older values stay in the arrays but are not drawn.
    EXPECT_EQ (v.values[31], JourneyView::distance ((31 * 5) % 12, 11, false));
}

TEST (JourneyView, ClearEmptiesTheJourneyAndTheSunFadesFromItsPlace)
{
    LanguageScope english (1);
    for (bool sun : { true, false })
    {
        SCOPED_TRACE (sun);
        JourneyView v;
        v.setVisible (true);
        v.setSunOn (sun);
        for (int k = 0; k < 6; ++k)
            v.push (k * 2, 11, false, dotBlue);
        ticksToSettle (v);
        const auto place = v.dotPos;
        const auto colour = v.sunColour;
        EXPECT_EQ (v.glow, 1.0f);

        v.clear();
        EXPECT_EQ (v.count, 0);
        EXPECT_TRUE (v.caption.isEmpty());
        EXPECT_EQ (v.glowTarget, 0.0f);
        EXPECT_EQ (v.animating(), sun);
        EXPECT_EQ (v.glow, sun ? 1.0f : 0.0f); // with the sun on it fades, off it is gone
        const auto image = paintView (v);
        for (int y = 0; y < viewH; ++y)
            for (int x = 0; x < viewW; ++x)
                ASSERT_FALSE (blueDot (image.getPixelAt (x, y))) << x << ", " << y;

        v.tick();
        EXPECT_LT (v.glow, 1.0f);
        ticksToSettle (v);
        EXPECT_EQ (v.glow, 0.0f);
        EXPECT_EQ (v.dotPos, place); // the position and colour targets stay
        EXPECT_EQ (v.sunColour, colour);
        v.setVisible (false);
    }
}

TEST (JourneyView, TheAnimationSettlesAndStops)
{
    // Every step between two chords, at the slowest and the fastest easing: the sun's
    // colour, which moves in whole steps of each channel, must arrive too.
    struct Chord { int key, quality; bool minor; };
    std::vector<Chord> chords;
    for (int key = 0; key < 12; ++key)
        for (int q : { 0, 13, 20 })
            for (bool m : { false, true })
                chords.push_back ({ key, q, m });

    auto settles = [] (JourneyView& v, const juce::String& what)
    {
        int ticks = 0;
        while (! v.settled() && ticks < 200)
        {
            v.tick();
            ++ticks;
        }
        EXPECT_TRUE (v.settled()) << what << ": colour " << v.sunColour.toString() << " target " << v.sunTarget.toString();
        EXPECT_FALSE (v.animating()) << what;
        EXPECT_EQ (v.dotPos, v.dotTarget) << what;
        EXPECT_EQ (v.glow, v.glowTarget) << what;
        EXPECT_EQ (v.landFlash, 0.0f) << what;
        return ticks;
    };

    int worst = 0;
    for (double gap : { 30.0, 2000.0 })
        for (const auto& a : chords)
            for (const auto& b : chords)
            {
                JourneyView v;
                ManualClock clock;
                clock.attach (v);
                v.setVisible (true);
                v.push (a.key, a.quality, a.minor, dotBlue);
                clock.now += gap;
                v.push (b.key, b.quality, b.minor, dotBlue);
                worst = juce::jmax (worst, settles (v, juce::String (a.key) + "/" + juce::String (a.quality) + " -> "
                                                           + juce::String (b.key) + "/" + juce::String (b.quality)));
                if (HasFailure())
                    return;
            }
    EXPECT_LT (worst, 120); // about 5 s at 41 ms

    // Chords arriving while the sun still moves, at random times, then quiet.
    for (uint32_t seed : { 1u, 2u, 3u })
    {
        std::mt19937 random (seed);
        JourneyView v;
        ManualClock clock;
        clock.attach (v);
        v.setVisible (true);
        for (int i = 0; i < 2000; ++i)
        {
            const auto& c = chords[(size_t) std::uniform_int_distribution<int> (0, (int) chords.size() - 1) (random)];
            const int ticks = std::uniform_int_distribution<int> (0, 12) (random);
            v.push (c.key, c.quality, c.minor, dotBlue);
            if (i % 97 == 0)
                v.clear();
            for (int t = 0; t < ticks; ++t)
                v.tick();
            clock.now += ticks * 41.0;
        }
        settles (v, "seed " + juce::String ((int) seed));
    }

    // And on the real timer: a push, then the message loop until it stops by itself.
    JourneyView v;
    v.setVisible (true);
    v.push (0, 11, false, dotBlue);
    v.push (6, 20, false, dotBlue);
    EXPECT_TRUE (v.animating());
    for (int waited = 0; waited < 6000 && v.animating(); waited += 50)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    EXPECT_FALSE (v.animating());
    EXPECT_TRUE (v.settled());
}

TEST (JourneyView, TheTimerRunsOnlyWhileShownAndTheSunIsOn)
{
    JourneyView v;
    v.push (4, 11, false, dotBlue); // hidden: the targets move, the timer does not
    v.push (9, 11, false, dotBlue);
    EXPECT_FALSE (v.animating());
    EXPECT_FALSE (v.settled());
    v.setVisible (true);
    EXPECT_TRUE (v.animating());
    v.setVisible (false);
    EXPECT_FALSE (v.animating());
    v.setVisible (true);
    v.setSunOn (false); // stops and snaps
    EXPECT_FALSE (v.animating());
    EXPECT_TRUE (v.settled());
    v.push (1, 11, false, dotBlue);
    EXPECT_FALSE (v.animating());
    EXPECT_TRUE (v.settled());
    v.setSunOn (true); // starts nothing: the next push does
    EXPECT_FALSE (v.animating());
    v.push (3, 11, false, dotBlue);
    EXPECT_TRUE (v.animating());
}

TEST (JourneyView, TheSunAndSkyDrawOnlyWhileTheSunIsOn)
{
    LanguageScope english (1);
    juce::Component window;
    window.setSize (940, 813);
    JourneyView v;
    window.addAndMakeVisible (v);
    v.setBounds (30, 201, viewW, viewH);
    for (int k = 0; k < 8; ++k)
        v.push ((k * 7) % 12, k % 2 == 0 ? 11 : 20, false, dotBlue);
    ticksToSettle (v);

    const juce::Rectangle<float> panel (16, 148, 908, 254);
    auto sun = [&] (float activity)
    {
        auto image = clearImage (940, 813);
        juce::Graphics g (image);
        v.paintSun (g, v.getBounds().toFloat(), activity);
        return image;
    };
    auto sky = [&] (float activity)
    {
        auto image = clearImage (940, 813);
        juce::Graphics g (image);
        v.paintSky (g, panel, activity);
        return image;
    };
    const auto l = JourneyView::layout (viewW, viewH);
    const auto centre = l.point (7, v.values[7]).translated (30.0f, 201.0f);
    const auto on = sun (1.0f);
    EXPECT_GT (on.getPixelAt ((int) centre.x, (int) centre.y - 2).getAlpha(), 200); // the disc
    EXPECT_GT (on.getPixelAt ((int) centre.x, (int) centre.y - 2).getBrightness(), 0.8f);
    EXPECT_GT (maxAlpha (sky (1.0f), { 16, 148, 908, 30 }), 10);
    EXPECT_GT (maxAlpha (sky (1.0f), { 100, 80, 700, 60 }), 5);     // the glow above the panel
    EXPECT_EQ (maxAlpha (sun (0.005f)), 0);                         // no activity: nothing
    EXPECT_EQ (maxAlpha (sky (0.005f)), 0);

    v.setSunOn (false);
    EXPECT_EQ (maxAlpha (sun (1.0f)), 0);
    EXPECT_EQ (maxAlpha (sky (1.0f)), 0);
    v.setSunOn (true); // from the last chord's state
    EXPECT_GT (maxAlpha (sun (1.0f)), 200);
    v.setVisible (false); // the sun shows only where JOURNEY shows
    EXPECT_EQ (maxAlpha (sun (1.0f)), 0);
    EXPECT_GT (maxAlpha (sky (1.0f)), 10);

    // After clear the sky goes at once (it reads the targets), the sun fades.
    v.setVisible (true);
    v.clear();
    EXPECT_EQ (maxAlpha (sky (1.0f)), 0);
    EXPECT_GT (maxAlpha (sun (1.0f)), 200);
    window.removeAllChildren();
}

TEST (JourneyView, RepaintAreasAndNoParent)
{
    JourneyView alone;
    alone.setBounds (30, 201, viewW, viewH);
    alone.push (3, 11, false, dotBlue); // outside a window: nothing to repaint, no crash
    alone.clear();
    alone.setSunOn (false);
    alone.tick();
    EXPECT_TRUE (alone.areaAround (true).isEmpty());

    juce::Component window;
    window.setSize (940, 813);
    JourneyView v;
    window.addAndMakeVisible (v);
    v.setBounds (30, 201, viewW, viewH);
    EXPECT_EQ (v.areaAround (false), juce::Rectangle<int> (0, 81, 940, 354));
    EXPECT_EQ (v.areaAround (true), juce::Rectangle<int> (0, 81, 940, 354)); // no sunArea yet
    v.sunArea = { 0, 77, 940, 327 };
    EXPECT_EQ (v.areaAround (true), juce::Rectangle<int> (0, 77, 940, 327)); // the view lies inside it
    EXPECT_EQ (v.areaAround (false), juce::Rectangle<int> (0, 81, 940, 354));
    window.removeAllChildren();
}

TEST (JourneyView, SmallViewsKeepEveryWidthAndRadiusAtZeroOrMore)
{
    LanguageScope english (1);
    const int sizes[][2] = { { 0, 0 }, { 1, 1 }, { 12, 12 }, { 20, 20 }, { 40, 24 }, { 95, 30 }, { 130, 26 } };
    for (const auto& size : sizes)
    {
        SCOPED_TRACE (juce::String (size[0]) + " x " + juce::String (size[1]));
        const auto l = JourneyView::layout ((float) size[0], (float) size[1]);
        for (float field : { l.t, l.W, l.H, l.leftW, l.pw, l.span })
            EXPECT_GE (field, 0.0f);
        EXPECT_LE (l.point (31, 1.0f).y, l.yb); // never under the base line
        EXPECT_GE (l.point (31, 1.0f).x, l.x0);

        juce::Component window;
        window.setSize (200, 200);
        JourneyView v;
        window.addAndMakeVisible (v);
        v.setBounds (10, 10, size[0], size[1]);
        for (int k = 0; k < 5; ++k)
            v.push (k * 3, 20, k % 2 == 1, dotBlue);
        paintView (v, size[0], size[1]);
        auto image = clearImage (200, 200);
        juce::Graphics g (image);
        v.glow = 1.0f;
        v.paintSun (g, v.getBounds().toFloat(), 1.0f);
        v.paintSky (g, { 0, 0, 200, 10 }, 1.0f);  // lower than the sky's two margins
        v.paintSky (g, { 0, 90, 200, 3 }, 1.0f);
        window.removeAllChildren();
    }
}

TEST (JourneyView, TheSunDrawsInsideItsExtentAndAStepRepaintsOnlyThat)
{
    juce::Component window;
    window.setSize (940, 813);
    JourneyView v;
    window.addAndMakeVisible (v);
    v.setBounds (30, 201, viewW, viewH);
    v.sunArea = { 0, 0, 940, 813 };
    auto& repaints = RepaintRecorder::attach (window);

    // Far from home, at home flashing (the widest flares), half-way, and in a flat view.
    struct Case { const char* name; juce::Point<float> dot; float flash; int height; };
    const Case cases[] = { { "far", { 0.5f, 0.95f }, 0.0f, viewH }, { "home", { 0.0f, 0.0f }, 1.0f, viewH },
                           { "half", { 1.0f, 0.5f }, 0.4f, viewH }, { "flat", { 0.3f, 0.1f }, 1.0f, 20 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        v.setBounds (30, 201, viewW, c.height);
        v.push (0, 0, false, dotBlue);
        v.dotPos = c.dot;
        v.glow = 1.0f;
        v.landFlash = c.flash;
        const auto extent = v.sunExtent();
        ASSERT_FALSE (extent.isEmpty());
        auto image = clearImage (940, 813);
        {
            juce::Graphics g (image);
            v.paintSun (g, v.getBounds().toFloat(), 1.0f);
        }
        int outside = 0, lit = 0;
        for (int y = 0; y < 813; ++y)
            for (int x = 0; x < 940; ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0)
                {
                    ++lit;
                    outside += extent.containsPoint ({ x, y }) ? 0 : 1;
                }
        EXPECT_GT (lit, 1000);
        EXPECT_EQ (outside, 0);

        // A step of the animation repaints where the sun stood and where it stands, not
        // the band around the view.
        repaints.clear();
        v.dotTarget = { c.dot.x, juce::jmin (1.0f, c.dot.y + 0.2f) };
        auto before = v.sunShown; // where the last repaint drew it
        before.add (v.sunExtent());
        v.tick();
        before.add (v.sunExtent());
        EXPECT_EQ (repaints.whole, 0);
        ASSERT_FALSE (repaints.areas.empty());
        int area = 0;
        for (const auto& r : repaints.areas)
        {
            EXPECT_TRUE (before.containsRectangle (r)) << r.toString();
            area += r.getWidth() * r.getHeight();
        }
        EXPECT_LT (area, 940 * 354);
        v.clear();
        ticksToSettle (v);
    }

    // The last step of a fade clears where the sun stood; then it has no place.
    v.push (0, 0, false, dotBlue);
    ticksToSettle (v);
    v.clear();
    auto shown = v.sunExtent();
    while (v.animating())
    {
        shown = v.sunExtent();
        repaints.clear();
        v.tick();
    }
    EXPECT_TRUE (v.sunExtent().isEmpty());
    for (const auto& r : shown)
        EXPECT_NE (std::find (repaints.areas.begin(), repaints.areas.end(), r), repaints.areas.end()) << r.toString();
    window.removeAllChildren();
}

TEST (JourneyView, TheWordsKeepADarkRimOverTheSunsLight)
{
    LanguageScope english (1);
    JourneyView v;
    v.push (0, 0, false, dotBlue);
    v.push (7, 0, false, dotBlue); // a word beside the newest point
    const auto l = JourneyView::layout (viewW, viewH);
    const auto last = l.point (1, v.values[1]);
    const juce::Rectangle<int> word ((int) last.x + 9, (int) last.y - 12, 84, 24), home (2, (int) l.yb - 9, (int) l.leftW + 6, 18);

    auto over = [&] (bool sunOn)
    {
        v.setSunOn (sunOn);
        v.setSize (viewW, viewH);
        juce::Image image (juce::Image::ARGB, viewW, viewH, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xffffc070)); // the glow at its brightest
        v.paint (g);
        return image;
    };
    auto darkPixels = [] (const juce::Image& image, juce::Rectangle<int> area)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += image.getPixelAt (x, y).getPerceivedBrightness() < 0.45f ? 1 : 0;
        return n;
    };
    const auto lit = over (true), plain = over (false);
    EXPECT_GT (darkPixels (lit, word), darkPixels (plain, word) + 40);
    EXPECT_GT (darkPixels (lit, home), darkPixels (plain, home) + 20);
}
