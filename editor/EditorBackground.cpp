#include "editor/PluginEditor.h"
#include "shell/Colours.h"
#include "shell/Resources.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>
#include <vector>

// The backdrop and its blurred quarter-size copy: drawn once per window size for the whole
// process (every window of that size shares them), then only copied by every paint. The
// base that paint copies is the backdrop with the frosted panes already laid on it.
namespace
{
// The last few sizes' pictures (message thread only); a window holds its own handles, so
// dropping an entry never takes pictures from a window that shows them.
constexpr size_t keptSizes = 4;

struct Backdrop
{
    int width = 0, height = 0;
    juce::Image background, sky;
};

struct Base
{
    juce::Image sky;
    juce::Rectangle<float> panel, keys;
    juce::uint8 frost = 0;
    juce::Image image;
};

template <typename Entry, typename Match>
Entry* recent (std::vector<Entry>& entries, Match&& match)
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (match (entries[i]))
        {
            // The newest goes last, the oldest is the one dropped.
            std::rotate (entries.begin() + (long) i, entries.begin() + (long) i + 1, entries.end());
            return &entries.back();
        }
    return nullptr;
}

template <typename Entry>
Entry& keep (std::vector<Entry>& entries, Entry entry)
{
    if (entries.size() >= keptSizes)
        entries.erase (entries.begin());
    entries.push_back (std::move (entry));
    return entries.back();
}

std::vector<Backdrop>& backdrops()
{
    static std::vector<Backdrop> entries;
    return entries;
}

std::vector<Base>& bases()
{
    static std::vector<Base> entries;
    return entries;
}

// A backdrop being drawn on a worker thread while the first window of its size builds
// its controls; the layout takes it (waiting for the rest) instead of drawing its own.
struct Pending
{
    int width = 0, height = 0;
    std::future<Backdrop> backdrop;
};

std::vector<Pending>& pendings()
{
    static std::vector<Pending> entries;
    return entries;
}

// The opaque backdrop without its alpha: every pixel is opaque (an opaque fill under
// blended ones), so its colour is what JUCE's conversion would draw, a plain copy.
juce::Image withoutAlpha (const juce::Image& argb)
{
    juce::Image rgb (juce::Image::RGB, argb.getWidth(), argb.getHeight(), false);
    const juce::Image::BitmapData from (argb, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (rgb, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < from.height; ++y)
    {
        const auto* in = reinterpret_cast<const juce::PixelARGB*> (from.getLinePointer (y));
        auto* out = reinterpret_cast<juce::PixelRGB*> (to.getLinePointer (y));
        for (int x = 0; x < from.width; ++x)
            out[x].set (in[x]);
    }
    return rgb;
}

// An opaque radial gradient over the whole image, each pixel taken from the gradient's
// own colour table at the pixel's centre as the renderer's fill takes it, written in
// place (the fill blends every pixel, a third of the backdrop's cost). Bands of rows
// are filled on worker threads at once: each pixel is its own sum, the same on any.
void fillRadial (juce::Image& image, const juce::ColourGradient& gradient)
{
    juce::HeapBlock<juce::PixelARGB> table;
    const int last = gradient.createLookupTable (juce::AffineTransform(), table) - 1;
    const auto centre = gradient.point1 - juce::Point<float> (0.5f, 0.5f), edge = gradient.point2 - juce::Point<float> (0.5f, 0.5f);
    const auto diff = centre - edge;
    const double maxDist = diff.x * diff.x + diff.y * diff.y;
    const double scale = last / std::sqrt (maxDist);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    auto rows = [&] (int from, int to)
    {
        for (int y = from; y < to; ++y)
        {
            double dy = y - (double) centre.y;
            dy *= dy;
            auto* row = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y));
            for (int x = 0; x < pixels.width; ++x)
            {
                double d = x - (double) centre.x;
                d = d * d + dy;
                row[x] = table[d >= maxDist ? last : juce::roundToInt (std::sqrt (d) * scale)];
            }
        }
    };
    constexpr int bands = 4;
    std::vector<std::future<void>> others;
    for (int b = 1; b < bands; ++b)
    {
        const int from = pixels.height * b / bands, to = pixels.height * (b + 1) / bands;
        try
        {
            others.push_back (std::async (std::launch::async, rows, from, to));
        }
        catch (const std::system_error&)
        {
            rows (from, to);
        }
    }
    rows (0, pixels.height / bands); // a band no thread took was filled above
    for (auto& band : others)
        band.get();
}
} // namespace

juce::Image TolvaneChordsEditor::renderBackground (int width, int height)
{
    using juce::Point;
    const int iw = juce::jmax (1, width), ih = juce::jmax (1, height);
    juce::Image image (juce::Image::ARGB, iw, ih, true);
    juce::Graphics g (image);
    const float w = (float) iw, h = (float) ih;

    fillRadial (image, juce::ColourGradient (juce::Colour (0xff262628), 0.72f * w, 0.18f * h,
                                             juce::Colour (0xff09090a), 0.10f * w, 0.95f * h, true));

    auto cubic = [] (juce::Path& p, Point<float> a, Point<float> b, Point<float> c, Point<float> d)
    {
        p.startNewSubPath (a);
        p.cubicTo (b, c, d);
    };

    // Top left: curves A and B, the band between them, the dotted corner above A.
    const Point<float> a0 (0, 0.33f * h), a1 (0.12f * w, 0.25f * h), a2 (0.26f * w, 0.12f * h), a3 (0.37f * w, 0);
    const Point<float> b0 (0, 0.36f * h), b1 (0.20f * w, 0.30f * h), b2 (0.40f * w, 0.18f * h), b3 (0.52f * w, 0);
    juce::Path curveA, curveB;
    cubic (curveA, a0, a1, a2, a3);
    cubic (curveB, b0, b1, b2, b3);

    juce::Path band;
    band.startNewSubPath (a0);
    band.cubicTo (a1, a2, a3);
    band.lineTo (b3);
    band.cubicTo (b2, b1, b0);
    band.closeSubPath();
    g.setColour (juce::Colour (0x8c040405));
    g.fillPath (band);

    juce::Path corner;
    corner.startNewSubPath (a0);
    corner.cubicTo (a1, a2, a3);
    corner.lineTo (0, 0);
    corner.closeSubPath();
    g.setColour (juce::Colour (0x991a1a1c));
    g.fillPath (corner);
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (corner);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0d));
        // The dots never touch: one path of them all is one fill through the clip.
        juce::Path dots;
        for (int y = 4; (float) y < 0.34f * h; y += 7)
            for (float x = 4.0f + (float) (y % 14) / 2.0f; x < 0.38f * w; x += 7.0f)
                dots.addEllipse (x, (float) y, 1.6f, 1.6f);
        g.fillPath (dots);
    }
    zevo::res::sheenStroke (g, curveA, a0, a3, 0.55f, 1.4f);
    zevo::res::sheenStroke (g, curveB, b0, b3, 0.22f, 1.0f);

    // Bottom right: curves C and D, the corner below C.
    const Point<float> c0 (0.42f * w, h), c1 (0.66f * w, 0.93f * h), c2 (0.86f * w, 0.80f * h), c3 (w, 0.64f * h);
    const Point<float> d0 (0.40f * w, h), d1 (0.70f * w, 0.98f * h), d2 (0.88f * w, 0.90f * h), d3 (w, 0.83f * h);
    juce::Path curveC, curveD;
    cubic (curveC, c0, c1, c2, c3);
    cubic (curveD, d0, d1, d2, d3);
    juce::Path below;
    below.startNewSubPath (c0);
    below.cubicTo (c1, c2, c3);
    below.lineTo (w, h);
    below.closeSubPath();
    g.setColour (juce::Colour (0x8c1b1b1d));
    g.fillPath (below);
    zevo::res::sheenStroke (g, curveC, c0, c3, 0.5f, 1.4f);
    zevo::res::sheenStroke (g, curveD, d0, d3, 0.2f, 1.0f);

    // Bottom left: curve E alone.
    const Point<float> e0 (0, 0.90f * h), e1 (0.12f * w, 0.93f * h), e2 (0.22f * w, 0.97f * h), e3 (0.30f * w, h);
    juce::Path curveE;
    cubic (curveE, e0, e1, e2, e3);
    zevo::res::sheenStroke (g, curveE, e0, e3, 0.12f, 1.0f);
    return image;
}

juce::Image TolvaneChordsEditor::renderSky (const juce::Image& background)
{
    if (! background.isValid())
        return {};
    const int w = juce::jmax (1, background.getWidth() / 4), h = juce::jmax (1, background.getHeight() / 4);
    const auto small = background.rescaled (w, h, juce::Graphics::mediumResamplingQuality).convertedToFormat (juce::Image::ARGB);
    juce::Image sky (juce::Image::ARGB, w, h, true);

    // The 11 x 11 Gaussian exp (-(dx^2 + dy^2) / 50), summing to 1, is the product of two
    // 11-tap rows: blurred along the rows, then down the columns, a sixth of the work of
    // the square kernel. Taps past an edge count nothing, as with the square kernel.
    constexpr int size = 11, half = size / 2;
    float taps[size];
    double sum = 0;
    for (int i = 0; i < size; ++i)
        sum += taps[i] = (float) std::exp (-((i - half) * (i - half)) / 50.0);
    for (auto& t : taps)
        t = (float) (t / sum);

    std::vector<float> rows ((size_t) (w * h * 4));
    {
        const juce::Image::BitmapData src (small, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                float c[4] {};
                for (int i = 0; i < size; ++i)
                    if (const int sx = x + i - half; sx >= 0 && sx < w)
                    {
                        const auto* p = src.getPixelPointer (sx, y);
                        for (int k = 0; k < 4; ++k)
                            c[k] += taps[i] * (float) p[k];
                    }
                std::copy (c, c + 4, rows.begin() + (long) ((y * w + x) * 4));
            }
    }
    const juce::Image::BitmapData dest (sky, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            float c[4] {};
            for (int i = 0; i < size; ++i)
                if (const int sy = y + i - half; sy >= 0 && sy < h)
                    for (int k = 0; k < 4; ++k)
                        c[k] += taps[i] * rows[(size_t) ((sy * w + x) * 4 + k)];
            auto* p = dest.getPixelPointer (x, y);
            for (int k = 0; k < 4; ++k)
                p[k] = (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (c[k]));
        }
    return sky;
}

juce::Image TolvaneChordsEditor::opaqueBackground (const juce::Image& art) { return withoutAlpha (art); }

void TolvaneChordsEditor::prepareBackground (int width, int height)
{
    const int w = juce::jmax (1, width), h = juce::jmax (1, height);
    auto sameSize = [w, h] (const auto& e) { return e.width == w && e.height == h; };
    if (std::any_of (backdrops().begin(), backdrops().end(), sameSize)
        || std::any_of (pendings().begin(), pendings().end(), sameSize))
        return;
    // Pure pixel work on images no one else holds yet: no window, font or message thread.
    // Without a thread the layout draws the backdrop itself, as for any other size.
    try
    {
        pendings().push_back ({ w, h, std::async (std::launch::async, [w, h]
        {
            const auto art = renderBackground (w, h);
            return Backdrop { w, h, opaqueBackground (art), renderSky (art) };
        }) });
    }
    catch (const std::system_error&)
    {
    }
}

void TolvaneChordsEditor::makeBackground()
{
    const int w = juce::jmax (1, getWidth()), h = juce::jmax (1, getHeight());
    auto& entries = backdrops();
    const auto* found = recent (entries, [w, h] (const Backdrop& b) { return b.width == w && b.height == h; });
    auto& waiting = pendings();
    const auto pending = std::find_if (waiting.begin(), waiting.end(),
                                       [w, h] (const Pending& p) { return p.width == w && p.height == h; });
    if (found == nullptr && pending != waiting.end())
    {
        auto made = pending->backdrop.get();
        waiting.erase (pending);
        found = &keep (entries, std::move (made));
    }
    if (found == nullptr)
    {
        const auto art = renderBackground (w, h);
        // Opaque: kept without alpha, so copying it is a plain copy of rows.
        found = &keep (entries, Backdrop { w, h, opaqueBackground (art), renderSky (art) });
    }
    background = found->background;
    skyImage = found->sky;
    glassBase = {};
    ++backgroundRenders;
}

juce::Image TolvaneChordsEditor::renderGlassBase (const juce::Image& background, const juce::Image& sky,
                                                  juce::Rectangle<float> panel, juce::Rectangle<float> keys,
                                                  juce::uint8 frost)
{
    if (! background.isValid())
        return {};
    // Opaque, kept without alpha: drawn straight onto a copy of the backdrop's rows.
    auto base = background.convertedToFormat (juce::Image::RGB);
    if (base == background)
        base = background.createCopy();
    {
        juce::Graphics g (base);
        paintGlassPanes (g, sky, base.getBounds(), panel, keys, frost);
    }
    return base;
}

void TolvaneChordsEditor::paintGlassPanes (juce::Graphics& g, const juce::Image& sky, juce::Rectangle<int> window,
                                           juce::Rectangle<float> panel, juce::Rectangle<float> keys, juce::uint8 frost)
{
    // Frosted: the blurred backdrop under the sky panel and the keyswitch box.
    if (sky.isValid())
    {
        const auto stretch = juce::AffineTransform::scale ((float) window.getWidth() / (float) sky.getWidth(),
                                                           (float) window.getHeight() / (float) sky.getHeight());
        for (const auto& area : { panel, keys })
        {
            if (area.isEmpty())
                continue;
            juce::Graphics::ScopedSaveState saved (g);
            juce::Path clip;
            clip.addRoundedRectangle (area, 4.0f);
            g.reduceClipRegion (clip);
            g.setImageResamplingQuality (juce::Graphics::mediumResamplingQuality);
            g.setOpacity ((float) frost / 255.0f);
            g.drawImageTransformed (sky, stretch);
        }
    }
    g.setColour (colours::glass);
    g.fillRoundedRectangle (panel, 4.0f);
}

const juce::Image& TolvaneChordsEditor::glassBaseFor (juce::Rectangle<float> keys, juce::uint8 frost)
{
    if (glassBase.isValid() && glassBasePanel == skyArea && glassBaseKeys == keys && glassBaseFrost == frost)
        return glassBase;
    auto& entries = bases();
    const auto sky = skyImage;
    const auto panel = skyArea;
    const auto* found = recent (entries, [&] (const Base& b)
                                { return b.sky == sky && b.panel == panel && b.keys == keys && b.frost == frost; });
    if (found == nullptr)
        found = &keep (entries, Base { sky, panel, keys, frost, renderGlassBase (background, sky, panel, keys, frost) });
    glassBase = found->image;
    glassBasePanel = panel;
    glassBaseKeys = keys;
    glassBaseFrost = frost;
    return glassBase;
}
