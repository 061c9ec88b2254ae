#include "views/JourneyView.h"
#include "shell/Colours.h"
#include "shell/I18n.h"
#include "shell/PaintParts.h"
#include "shell/Resources.h"

#include <cmath>
#include <utility>

JourneyView::JourneyView()
    : clock ([] { return juce::Time::getMillisecondCounterHiRes(); })
{
}

JourneyView::~JourneyView()
{
    stopTimer();
}

void JourneyView::push (int key, int quality, bool minorMode, juce::Colour colour)
{
    const float f = distance (key, quality, minorMode);

    // A full trail starts a new page with this chord as its only point.
    float previous = -1.0f;
    if (count >= maxPoints || count < 0)
        count = 0;
    else if (count > 0)
        previous = values[count - 1];
    values[count] = f;
    colours[count] = colour;
    ++count;

    caption = word (f, previous, quality);

    dotTarget = { (float) (count - 1) / 31.0f, f };
    glowTarget = 1.0f;
    sunTarget = sunColourFor (f);
    if (previous < 0.0f)
    {
        // The sun stands at once in its place and fades in.
        dotPos = dotTarget;
        glow = 0.0f;
        sunColour = sunTarget;
    }
    if (caption == "Lands home")
        landFlash = 1.0f;

    const double now = clock ? clock() : juce::Time::getMillisecondCounterHiRes();
    ease = easeFor (lastPushMs, now);
    lastPushMs = now;

    if (sunOn)
        animate();
    else
        snapToTargets();

    repaint();
    repaintAround (true);
}

void JourneyView::clear()
{
    count = 0;
    caption = {};
    glowTarget = 0.0f;
    if (sunOn)
    {
        animate();
    }
    else
    {
        glow = 0.0f;
        dotPos = dotTarget;
    }
    repaint();
    repaintAround (true);
}

void JourneyView::setSunOn (bool on)
{
    if (on == sunOn)
        return;
    sunOn = on;
    if (! on)
    {
        stopTimer();
        snapToTargets();
    }
    repaintAround (true);
}

void JourneyView::visibilityChanged()
{
    if (! isVisible())
        stopTimer();
    else if (sunOn && ! settled())
        startTimer (tickMs);
}

void JourneyView::timerCallback()
{
    tick();
}

void JourneyView::tick()
{
    dotPos += (dotTarget - dotPos) * ease;
    glow += (glowTarget - glow) * ease;

    // The interpolation moves each channel in whole steps, rounded down: at a slow ease a
    // channel a few steps short of its target stops moving, and the sun would never
    // settle. A tick that changes nothing lands it on the target (at most 6 steps away).
    const auto before = sunColour;
    sunColour = sunColour.interpolatedWith (sunTarget, juce::jmin (1.0f, 1.4f * ease));
    auto near = [] (juce::uint8 a, juce::uint8 b) { return std::abs ((int) a - (int) b) <= 2; };
    if (sunColour == before
        || (near (sunColour.getRed(), sunTarget.getRed()) && near (sunColour.getGreen(), sunTarget.getGreen())
            && near (sunColour.getBlue(), sunTarget.getBlue())))
        sunColour = sunTarget;

    landFlash *= 0.9132795f;

    if (settled())
    {
        dotPos = dotTarget;
        glow = glowTarget;
        landFlash = 0.0f;
        stopTimer();
    }
    repaintSun();
}

bool JourneyView::settled() const noexcept
{
    return landFlash < 0.01f && std::abs (dotPos.x - dotTarget.x) < 0.001f && std::abs (dotPos.y - dotTarget.y) < 0.002f
        && std::abs (glow - glowTarget) < 0.005f && sunColour == sunTarget;
}

void JourneyView::animate()
{
    if (isVisible())
        startTimer (tickMs);
}

void JourneyView::snapToTargets() noexcept
{
    dotPos = dotTarget;
    glow = glowTarget;
    sunColour = sunTarget;
    landFlash = 0.0f;
}

juce::Rectangle<int> JourneyView::areaAround (bool withSunArea) const
{
    // A view that stands outside a window has no parent to repaint.
    const auto* parent = getParentComponent();
    if (parent == nullptr)
        return {};
    // The sky and the sun draw inside sunArea: a change of them needs no margin past it.
    auto area = withSunArea && ! sunArea.isEmpty() ? sunArea.getUnion (getBounds()) : getBounds().expanded (160, 120);
    return area.getIntersection (parent->getLocalBounds());
}

void JourneyView::repaintAround (bool withSunArea)
{
    sunShown = sunExtent(); // all of it is drawn anew
    const auto area = areaAround (withSunArea);
    if (auto* parent = getParentComponent(); parent != nullptr && ! area.isEmpty())
        parent->repaint (area);
}

namespace
{
float languageSize (float size) { return zevo::fonts::cjkLanguage() ? size * 1.3f : size; }

juce::uint8 alphaOf (float a) { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (a * 255.0f)); }

// A text in `colour`; with `halo`, over a dark rim so that it reads where the sun's light
// lies under it.
void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Colour colour, bool halo)
{
    if (halo)
    {
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x66));
        for (const auto& [dx, dy] : { std::pair { -1.5f, 0.0f }, { 1.5f, 0.0f }, { 0.0f, -1.5f }, { 0.0f, 1.5f },
                                      { -1.0f, -1.0f }, { 1.0f, -1.0f }, { -1.0f, 1.0f }, { 1.0f, 1.0f } })
            g.drawText (text, area.translated (dx, dy), juce::Justification::centredLeft, true);
    }
    g.setColour (colour);
    g.drawText (text, area, juce::Justification::centredLeft, true);
}
} // namespace

void JourneyView::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const auto l = layout (w, h);
    const float kerning = zevo::fonts::cjkLanguage() ? 0.024f : 0.12f;

    g.setColour (::colours::journey.withAlpha ((juce::uint8) 0xcc));
    g.setFont (juce::Font (languageSize (10.5f)).withExtraKerningFactor (kerning));
    g.drawText (tr ("JOURNEY"), juce::Rectangle<float> (4.0f, 0.0f, juce::jmax (0.0f, w - 4.0f), l.t),
                juce::Justification::centredLeft, true);

    g.setColour (::colours::text.withAlpha ((juce::uint8) 0x26));
    g.fillRect (juce::Rectangle<float> (l.x0 - 4.0f, std::floor (l.yb), l.pw + 4.0f, 1.0f));

    // The sun lies under the words while it shines: they get their dark rim.
    const bool halo = sunOn && glowTarget > 0.0f && count > 0;
    g.setFont (juce::Font (languageSize (10.0f)));
    drawText (g, tr ("home@@journey"), juce::Rectangle<float> (6.0f, l.yb - 6.0f, l.leftW, 12.0f), ::colours::dim, halo);

    if (count <= 0)
        return;
    const int n = juce::jmin (count, maxPoints);

    if (n >= 2)
    {
        juce::Path trail;
        auto before = l.point (0, values[0]);
        trail.startNewSubPath (before);
        for (int i = 1; i < n; ++i)
        {
            const auto p = l.point (i, values[i]);
            const float mid = (before.x + p.x) * 0.5f;
            trail.cubicTo (mid, before.y, mid, p.y, p.x, p.y);
            before = p;
        }
        // The outline of the stroke is kept while the trail and the pixel scale stay: the
        // sun's steps repaint the view without working it out again.
        const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        if (! (trailStroke.trail == trail) || trailStroke.scale != scale)
        {
            trailStroke.trail = trail;
            trailStroke.scale = scale;
            trailStroke.outline.clear();
            juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
                .createStrokedPath (trailStroke.outline, trail, {}, scale);
        }
        zevo::ShapeClip tight (g, trailStroke.outline.getBounds());
        g.setColour (::colours::journey.withAlpha ((juce::uint8) 0xbf));
        g.fillPath (trailStroke.outline);
    }

    for (int i = 0; i < n; ++i)
    {
        const bool newest = i == n - 1;
        const float a = newest ? 1.0f : 0.85f - 0.6f * (float) (n - 1 - i) / 32.0f;
        const float d = newest ? 9.0f : 5.0f;
        const auto p = l.point (i, values[i]);
        const juce::Rectangle<float> dot (p.x - d * 0.5f, p.y - d * 0.5f, d, d);
        zevo::ShapeClip tight (g, dot);
        g.setColour (colours[i].withAlpha (alphaOf (a)));
        g.fillEllipse (dot);
    }

    const auto last = l.point (n - 1, values[n - 1]);
    {
        const juce::Rectangle<float> ring (last.x - 7.0f, last.y - 7.0f, 14.0f, 14.0f);
        zevo::ShapeClip tight (g, ring.expanded (1.0f));
        g.setColour (::colours::journey);
        g.drawEllipse (ring, 1.4f);
    }

    // The word beside the newest point, kept inside the view below the heading.
    const float top = juce::jlimit (l.t, juce::jmax (l.t, h - 16.0f), last.y - 8.0f);
    g.setFont (juce::Font (languageSize (12.5f), juce::Font::bold));
    drawText (g, tr (caption.toRawUTF8()), juce::Rectangle<float> (last.x + 11.0f, top, 80.0f, 16.0f), ::colours::journey, halo);
}
