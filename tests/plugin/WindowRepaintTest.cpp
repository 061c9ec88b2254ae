// The window as a host shows it: after each change only the areas it asked to repaint are
// painted again over what it showed before. A played run of chords with the sun's steps
// between them, a landing at home and the fade after a clear must leave the same pixels
// as a paint of the whole window each time.
#include "editor/PluginEditor.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/plugin/RepaintRecorder.h"
#include "tests/plugin/TranslationFixture.h"
#include "tests/support/XDisplay.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace zevo::test;

namespace
{
// The pixels in which a channel of the two pictures (of one size) differs by more than `levels`.
int pixelsApart (const juce::Image& a, const juce::Image& b, int levels)
{
    const juce::Image::BitmapData p (a, juce::Image::BitmapData::readOnly), q (b, juce::Image::BitmapData::readOnly);
    int count = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto* u = p.getPixelPointer (x, y);
            const auto* v = q.getPixelPointer (x, y);
            int apart = 0;
            for (int c = 0; c < p.pixelStride; ++c)
                apart = std::max (apart, std::abs ((int) u[c] - (int) v[c]));
            count += apart > levels ? 1 : 0;
        }
    return count;
}

// The window painted into `image` where `area` says, as a host's repaint paints it; at
// `scale`, as on a display of that scale.
void paintInto (TolvaneChordsEditor& w, juce::Image& image, const juce::RectangleList<int>& area, float scale = 1.0f)
{
    juce::Graphics g (image);
    if (scale != 1.0f)
        g.addTransform (juce::AffineTransform::scale (scale));
    g.reduceClipRegion (area);
    w.paintEntireComponent (g, true);
}

// PLAY with JOURNEY shown, the sun on and the window lit, on a fixed ease (the same steps
// every run).
void showJourneyLit (TolvaneChordsEditor& w)
{
    w.journey.clock = [] { return 1000.0; };
    w.journey.setSunOn (true);
    w.journeyShown = true;
    w.journeyToggle.setToggleState (true, juce::dontSendNotification);
    w.applyTab();
    w.playGlow = 1.0f;
}
} // namespace

TEST (WindowRepaint, PlayingRepaintsLayTheWholePaintsPixels)
{
    LanguageScope english (1);
    TolvaneChordsProcessor p;
    TolvaneChordsEditor w (p);
    showJourneyLit (w);
    auto& repaints = RepaintRecorder::attach (w);
    ASSERT_TRUE (w.journey.isVisible());

    const auto bounds = w.getLocalBounds();
    juce::Image shown (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
    paintInto (w, shown, bounds);

    int lit = 0;
    auto check = [&] (const juce::String& what)
    {
        const auto area = repaints.take (bounds);
        paintInto (w, shown, area);
        juce::Image whole (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
        paintInto (w, whole, bounds);
        // The renderer may round an edge's coverage a level or two apart where a clip cuts
        // it, in a few pixels; anything more is a pixel left from an earlier step or a layer
        // drawn otherwise.
        EXPECT_EQ (pixelsApart (shown, whole, 2), 0) << what;
        EXPECT_LE (pixelsApart (shown, whole, 0), 12) << what;
        lit += area.isEmpty() ? 0 : 1;
    };

    // Away from home and back, a dominant, an open chord, a landing that flashes.
    const int keys[] = { 0, 9, 5, 7, 2, 10, 4, 7, 0 };
    const int qualities[] = { 0, 0, 0, 5, 0, 0, 20, 5, 0 };
    const juce::Colour parts[] = { juce::Colour (0xff4aa3df), juce::Colour (0xff7d8cff) };
    for (int i = 0; i < 9; ++i)
    {
        w.journey.push (keys[i], qualities[i], false, parts[i % 2]);
        check ("chord " + juce::String (i));
        for (int t = 0; t < 7; ++t)
        {
            w.journey.tick();
            check ("chord " + juce::String (i) + ", step " + juce::String (t));
        }
    }
    EXPECT_EQ (w.journey.caption, "Lands home");

    // The playing stops: the window's level fades a step a tick, each step repainting what it changes.
    for (int t = 0; t < 100 && w.playGlow > 0.0f; ++t)
    {
        w.timerCallback();
        check ("level fades, step " + juce::String (t));
    }
    EXPECT_EQ (w.playGlow, 0.0f);
    w.playGlow = 1.0f;
    w.repaint();
    check ("lit again");

    // The fade after a clear, to the last step that clears where the sun stood.
    w.journey.clear();
    check ("clear");
    for (int t = 0; t < 400 && w.journey.animating(); ++t)
    {
        w.journey.tick();
        check ("fade, step " + juce::String (t));
    }
    EXPECT_FALSE (w.journey.animating());
    EXPECT_GT (lit, 60);
}

// The fade after the playing stops, step by step in one window (its sky kept between the
// steps), against a new window painted once at each step's level: the same pixels.
TEST (WindowRepaint, TheFadesStepsLayWhatAFreshWindowPaints)
{
    LanguageScope english (1);
    TolvaneChordsProcessor p;
    auto playing = [&p]
    {
        auto w = std::make_unique<TolvaneChordsEditor> (p);
        w->journey.clock = [] { return 1000.0; };
        w->journey.setSunOn (true);
        w->journeyShown = true;
        w->journeyToggle.setToggleState (true, juce::dontSendNotification);
        w->applyTab();
        for (const int key : { 0, 9, 5, 7 })
            w->journey.push (key, 0, false, juce::Colour (0xff4aa3df));
        for (int t = 0; t < 400 && ! w->journey.settled(); ++t)
            w->journey.tick();
        return w;
    };
    auto paint = [] (TolvaneChordsEditor& w)
    {
        juce::Image image (juce::Image::ARGB, w.getWidth(), w.getHeight(), true);
        juce::Graphics g (image);
        w.paintEntireComponent (g, true);
        return image;
    };
    auto kept = playing();
    ASSERT_TRUE (kept->journey.isVisible());
    int step = 0;
    for (float level = 1.0f; level > 0.0f; level = juce::jmax (0.0f, level - 0.013333334f), ++step)
    {
        kept->playGlow = level;
        const auto stepped = paint (*kept);
        if (step % 9 != 0)
            continue;
        auto fresh = playing();
        fresh->playGlow = level;
        EXPECT_EQ (pixelsApart (stepped, paint (*fresh), 0), 0) << "level " << level;
    }
}

// A window on a display of twice the scale: the pictures are drawn whole and the shapes
// keep their clip there, and a step of the sun still repaints what it changed.
TEST (WindowRepaint, AtTwiceTheScaleASunStepLaysTheWholePaintsPixels)
{
    LanguageScope english (1);
    TolvaneChordsProcessor p;
    TolvaneChordsEditor w (p);
    showJourneyLit (w);
    auto& repaints = RepaintRecorder::attach (w);

    const auto bounds = w.getLocalBounds();
    juce::Image shown (juce::Image::ARGB, 2 * bounds.getWidth(), 2 * bounds.getHeight(), true);
    for (const int key : { 0, 9, 5 })
        w.journey.push (key, 0, false, juce::Colour (0xff4aa3df));
    paintInto (w, shown, bounds, 2.0f);
    for (int t = 0; t < 4; ++t)
    {
        repaints.clear();
        w.journey.tick();
        const auto area = repaints.take (bounds);
        ASSERT_FALSE (area.isEmpty());
        paintInto (w, shown, area, 2.0f);
        juce::Image whole (juce::Image::ARGB, shown.getWidth(), shown.getHeight(), true);
        paintInto (w, whole, bounds, 2.0f);
        EXPECT_EQ (pixelsApart (shown, whole, 3), 0) << "step " << t;
    }
}

// The labels and the keyboard of what is sent keep their drawing in pictures of their own:
// a label that changes its text, colour or state and a key that sounds are drawn anew when
// they repaint, and the pictures lay what drawing them straight onto the window lays:
// within a level where two glyphs' edges share a pixel, a few more in the rows where the
// keys' edges fall between pixels (the picture's first pixel is the keyboard's, so such
// an edge is rounded from other coordinates than on the window).
TEST (WindowRepaint, KeptPicturesShowWhatTheyHoldNow)
{
    LanguageScope english (1);
    TolvaneChordsProcessor p;
    TolvaneChordsEditor w (p);
    auto& repaints = RepaintRecorder::attach (w);

    std::vector<juce::Label*> shownLabels;
    std::function<void (juce::Component&)> walk = [&] (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (! child->isVisible())
                continue;
            if (auto* label = dynamic_cast<juce::Label*> (child))
            {
                EXPECT_EQ (label->getCachedComponentImage() != nullptr, ! label->isEditable()) << label->getName();
                if (! label->isEditable() && label->getText().isNotEmpty())
                    shownLabels.push_back (label);
            }
            walk (*child);
        }
    };
    walk (w);
    ASSERT_GE (shownLabels.size(), 3u);

    const auto bounds = w.getLocalBounds();
    juce::Image shown (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
    paintInto (w, shown, bounds);
    repaints.clear();

    shownLabels[0]->setText (shownLabels[0]->getText() + " 7", juce::dontSendNotification);
    shownLabels[1]->setColour (juce::Label::textColourId, juce::Colours::orange);
    shownLabels[2]->setEnabled (false);
    ASSERT_NE (w.sentRava.getCachedComponentImage(), nullptr);
    w.sentRava.setSounding (uint64_t { 1 } << 60, 0, 36);
    const auto asked = repaints.take (bounds);
    ASSERT_FALSE (asked.isEmpty());
    paintInto (w, shown, asked);

    for (auto* label : shownLabels)
        label->setBufferedToImage (false);
    w.sentRava.setBufferedToImage (false);
    juce::Image direct (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
    paintInto (w, direct, bounds);
    EXPECT_EQ (pixelsApart (shown, direct, 12), 0);
    EXPECT_LE (pixelsApart (shown, direct, 1), 64);
}
