// The sun and the sky that the main window draws from the journey's state: the sun in
// twelve layers over everything, the sky as a tint over the PLAY panel and a glow above it.
#include "views/JourneyView.h"
#include "shell/PaintParts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif
#if defined(__x86_64__)
 #include <immintrin.h>
#endif

namespace
{
using juce::Colour;
using juce::ColourGradient;
using juce::Point;

juce::uint8 alphaOf (float a) { return (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (a * 255.0f)); }
Colour at (Colour c, float a) { return c.withAlpha (alphaOf (a)); }
Colour clearOf (Colour c) { return c.withAlpha ((juce::uint8) 0); }

// A radial gradient from `centre` that is transparent at `radius`, with stops between.
struct Stop { double position; float alpha; Colour colour; };

ColourGradient radial (Point<float> centre, float radius, Colour first, float firstAlpha,
                       std::initializer_list<Stop> stops, Colour last)
{
    ColourGradient gradient (at (first, firstAlpha), centre, clearOf (last), centre.translated (radius, 0.0f), true);
    for (const auto& s : stops)
        gradient.addColour (s.position, at (s.colour, s.alpha));
    return gradient;
}

bool gradientRowsPixels (juce::Graphics& g, const ColourGradient& gradient, const juce::RectangleList<float>& rows);

void fillEllipse (juce::Graphics& g, Point<float> centre, float halfWidth, float halfHeight, const ColourGradient& gradient)
{
    if (! (halfWidth > 0.0f) || ! (halfHeight > 0.0f))
        return;
    if (halfWidth <= 8.0f * halfHeight)
    {
        const juce::Rectangle<float> shape (centre.x - halfWidth, centre.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight);
        zevo::ShapeClip tight (g, shape);
        g.setGradientFill (gradient);
        g.fillEllipse (shape);
        return;
    }
    // A flat ellipse (the flares, the horizon) goes row by row: as one path its nearly
    // level edges cost the rasteriser a point per sub-pixel, several milliseconds a frame.
    // The rows are filled in one go, so the gradient's colour table is made once.
    const float top = centre.y - halfHeight, bottom = centre.y + halfHeight;
    juce::RectangleList<float> rows;
    for (float row = std::floor (top); row < bottom; row += 1.0f)
    {
        const float y0 = juce::jmax (row, top), y1 = juce::jmin (row + 1.0f, bottom);
        if (y1 <= y0)
            continue;
        const float dy = ((y0 + y1) * 0.5f - centre.y) / halfHeight;
        const float w = halfWidth * std::sqrt (juce::jmax (0.0f, 1.0f - dy * dy));
        if (w > 0.0f)
            rows.addWithoutMerging (juce::Rectangle<float> (centre.x - w, y0, 2.0f * w, y1 - y0));
    }
    if (gradientRowsPixels (g, gradient, rows))
        return;
    g.setGradientFill (gradient);
    g.fillRectList (rows);
}

// The last entry of a colour table that is not clear (-1: none).
int lastShownEntry (const juce::PixelARGB* table, int last)
{
    while (last >= 0 && table[last].getNativeARGB() == 0)
        --last;
    return last;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
 #define ZEVO_GLOW_AVX2 1
// Four pixels of a row at a time where the processor has AVX2, each worked out with the
// same operations in the same order as RadialTable::pixel (no fused multiply-add): the
// same table entries. Returns how many pixels of the row it did.
__attribute__ ((target ("avx2"))) int glowRowAvx2 (juce::PixelARGB* row, int x0, int width, const juce::PixelARGB* table,
                                                  int last, double gx, double dy, double maxDist, double scale)
{
    const __m256d centreX = _mm256_set1_pd (gx), dy2 = _mm256_set1_pd (dy), limit = _mm256_set1_pd (maxDist),
                  toIndex = _mm256_set1_pd (scale), rounder = _mm256_set1_pd (6755399441055744.0), four = _mm256_set1_pd (4.0);
    const __m256i lowHalves = _mm256_setr_epi32 (0, 2, 4, 6, 0, 2, 4, 6);
    __m256d column = _mm256_setr_pd ((double) x0, (double) (x0 + 1), (double) (x0 + 2), (double) (x0 + 3));
    int i = 0;
    for (; i + 4 <= width; i += 4)
    {
        __m256d x = _mm256_sub_pd (column, centreX);
        x = _mm256_add_pd (_mm256_mul_pd (x, x), dy2);
        const int outside = _mm256_movemask_pd (_mm256_cmp_pd (x, limit, _CMP_GE_OQ));
        const __m256i rounded = _mm256_castpd_si256 (_mm256_add_pd (_mm256_mul_pd (_mm256_sqrt_pd (x), toIndex), rounder));
        alignas (16) int index[4];
        _mm_store_si128 (reinterpret_cast<__m128i*> (index), _mm256_castsi256_si128 (_mm256_permutevar8x32_epi32 (rounded, lowHalves)));
        for (int k = 0; k < 4; ++k)
            row[i + k] = table[(outside & (1 << k)) != 0 ? last : index[k]];
        column = _mm256_add_pd (column, four);
    }
    return i;
}
#endif

// A radial gradient's pixels as the renderer's radial fill works them out: its colour
// table, sampled at each pixel's centre (the same operations in the same order).
struct RadialTable
{
    juce::HeapBlock<juce::PixelARGB> table;
    int last = 0;
    double gx = 0, gy = 0, maxDist = 0, scale = 0;

    explicit RadialTable (const ColourGradient& gradient)
    {
        last = gradient.createLookupTable (juce::AffineTransform(), table) - 1;
        const Point<float> centre = gradient.point1 - Point<float> (0.5f, 0.5f), edge = gradient.point2 - Point<float> (0.5f, 0.5f);
        const auto diff = centre - edge;
        maxDist = diff.x * diff.x + diff.y * diff.y;
        scale = last / std::sqrt (maxDist);
        gx = centre.x;
        gy = centre.y;
    }

    // How far from the centre a pixel's centre may lie and still take colour: its entry
    // rounds past the last one that shows beyond it (negative: none shows at all).
    double reach() const noexcept
    {
        const int shown = lastShownEntry (table.get(), last);
        return shown < 0 ? -1.0 : (shown + 1.5) / scale;
    }

    double rowDistance (int y) const noexcept
    {
        const double dy = y - gy;
        return dy * dy;
    }

    juce::PixelARGB pixel (int x, double dy2) const noexcept
    {
        double d = x - gx;
        d *= d;
        d += dy2;
        return table[d >= maxDist ? last : juce::roundToInt (std::sqrt (d) * scale)];
    }

    // `width` pixels of a row (its rowDistance dy2) from column x0 into `out`.
    void row (juce::PixelARGB* out, int x0, int width, double dy2) const noexcept
    {
        int i = 0;
       #if defined(ZEVO_GLOW_AVX2)
        static const bool avx2 = __builtin_cpu_supports ("avx2");
        if (avx2)
            i = glowRowAvx2 (out, x0, width, table, last, gx, dy2, maxDist, scale);
       #endif
       #if defined(__SSE2__)
        // Two pixels at a time, each worked out with the same operations as pixel().
        const __m128d centreX = _mm_set1_pd (gx), dy = _mm_set1_pd (dy2), limit = _mm_set1_pd (maxDist),
                      toIndex = _mm_set1_pd (scale), rounder = _mm_set1_pd (6755399441055744.0), two = _mm_set1_pd (2.0);
        __m128d column = _mm_set_pd ((double) (x0 + i + 1), (double) (x0 + i));
        for (; i + 2 <= width; i += 2)
        {
            __m128d d = _mm_sub_pd (column, centreX);
            d = _mm_add_pd (_mm_mul_pd (d, d), dy);
            const int outside = _mm_movemask_pd (_mm_cmpge_pd (d, limit));
            const __m128i index = _mm_shuffle_epi32 (_mm_castpd_si128 (_mm_add_pd (_mm_mul_pd (_mm_sqrt_pd (d), toIndex), rounder)),
                                                     _MM_SHUFFLE (2, 0, 2, 0));
            out[i] = table[(outside & 1) != 0 ? last : _mm_cvtsi128_si32 (index)];
            out[i + 1] = table[(outside & 2) != 0 ? last : _mm_cvtsi128_si32 (_mm_shuffle_epi32 (index, 1))];
            column = _mm_add_pd (column, two);
        }
       #endif
        for (; i < width; ++i)
            out[i] = pixel (x0 + i, dy2);
    }
};

// The scratch image the sun's worked-out layers are laid through, at least w x h
// (message thread only, kept from step to step).
juce::Image& scratchFor (int w, int h)
{
    static juce::Image scratch;
    if (! scratch.isValid() || scratch.getWidth() < w || scratch.getHeight() < h)
        scratch = juce::Image (juce::Image::ARGB, juce::jmax (w, scratch.isValid() ? scratch.getWidth() : 0),
                               juce::jmax (h, scratch.isValid() ? scratch.getHeight() : 0), false);
    return scratch;
}

void layScratch (juce::Graphics& g, const juce::Image& scratch, juce::Rectangle<int> area)
{
    g.setOpacity (1.0f);
    g.drawImage (scratch, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0, 0, area.getWidth(), area.getHeight());
}

// One band of a soft glow's pixels into the scratch image, then laid on in one copy.
void layGlowBand (juce::Graphics& g, juce::Rectangle<int> area, const RadialTable& radial)
{
    auto& scratch = scratchFor (area.getWidth(), area.getHeight());
    {
        const juce::Image::BitmapData pixels (scratch, 0, 0, area.getWidth(), area.getHeight(), juce::Image::BitmapData::writeOnly);
        for (int j = 0; j < area.getHeight(); ++j)
            radial.row (reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (j)), area.getX(), area.getWidth(),
                        radial.rowDistance (area.getY() + j));
    }
    layScratch (g, scratch, area);
}

// A radial gradient filled over rows of rectangles (a flat ellipse) as the renderer fills
// them: the same coverage (its edge table of the rows), the same pixels of the gradient,
// laid through the scratch image. A pixel covered in part is laid onto the clear scratch
// with its coverage, then onto the window whole: the fill's blend, in two steps.
bool gradientRowsPixels (juce::Graphics& g, const ColourGradient& gradient, const juce::RectangleList<float>& rows)
{
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f || ! gradient.isRadial || rows.getNumRectangles() < 2)
        return false;
    juce::EdgeTable coverage (rows);
    const auto area = coverage.getMaximumBounds().getIntersection (g.getClipBounds());
    if (area.isEmpty())
        return true;
    coverage.clipToRectangle (area);
    const RadialTable radial (gradient);
    auto& scratch = scratchFor (area.getWidth(), area.getHeight());
    {
        const juce::Image::BitmapData pixels (scratch, 0, 0, area.getWidth(), area.getHeight(), juce::Image::BitmapData::readWrite);
        for (int j = 0; j < area.getHeight(); ++j)
            std::memset (pixels.getLinePointer (j), 0, (size_t) area.getWidth() * sizeof (juce::PixelARGB));
        struct Writer
        {
            const RadialTable& radial;
            const juce::Image::BitmapData& pixels;
            juce::Point<int> origin;
            juce::PixelARGB* line = nullptr;
            double dy2 = 0;

            void setEdgeTableYPos (int y) noexcept
            {
                line = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y - origin.y)) - origin.x;
                dy2 = radial.rowDistance (y);
            }
            void handleEdgeTablePixel (int x, int level) const noexcept
            {
                juce::PixelARGB p (0, 0, 0, 0);
                p.blend (radial.pixel (x, dy2), (juce::uint32) level);
                line[x] = p;
            }
            void handleEdgeTablePixelFull (int x) const noexcept { line[x] = radial.pixel (x, dy2); }
            void handleEdgeTableLine (int x, int width, int level) const noexcept
            {
                if (level >= 0xff)
                    return handleEdgeTableLineFull (x, width);
                for (int i = 0; i < width; ++i)
                    handleEdgeTablePixel (x + i, level);
            }
            void handleEdgeTableLineFull (int x, int width) const noexcept { radial.row (line + x, x, width, dy2); }
        } writer { radial, pixels, area.getPosition() };
        coverage.iterate (writer);
    }
    layScratch (g, scratch, area);
    return true;
}

// The soft glows are the sun's widest layers, redrawn on every step of its animation. At
// one pixel to a unit their pixels are worked out here, as the renderer's radial fill
// works them out (its colour table, sampled at each pixel's centre), band by band: the
// same colours, without the fill's cost per pixel.
bool softGlowPixels (juce::Graphics& g, const ColourGradient& gradient, Point<float> c, float r)
{
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
        return false;
    auto area = juce::Rectangle<float> (c.x - r, c.y - r, 2.0f * r, 2.0f * r).getSmallestIntegerContainer()
                    .getIntersection (g.getClipBounds());
    if (area.isEmpty())
        return true;

    const RadialTable radial (gradient);
    const double gx = radial.gx, gy = radial.gy;

    // A faint glow's outer entries round to nothing: a pixel whose entry lies past the last
    // one that shows would be laid on as a clear pixel, which changes nothing, so the area
    // stops where the entries do.
    const double reach = radial.reach();
    if (reach < 0.0)
        return true;
    area = area.getIntersection (juce::Rectangle<int>::leftTopRightBottom (
        (int) std::floor (gx - reach), (int) std::floor (gy - reach), (int) std::ceil (gx + reach) + 1, (int) std::ceil (gy + reach) + 1));
    if (area.isEmpty())
        return true;

    // The glow is round: in bands of rows, only the part of each band its reach crosses is
    // worked out and laid, not the corners of its square.
    constexpr int bands = 8;
    const int bandRows = (area.getHeight() + bands - 1) / bands;
    for (int top = area.getY(); top < area.getBottom(); top += bandRows)
    {
        const int bottom = juce::jmin (area.getBottom(), top + bandRows);
        // The row of the band nearest the centre.
        const double nearest = juce::jlimit ((double) top, (double) (bottom - 1), gy);
        const double dy = nearest - gy;
        const double half = std::sqrt (juce::jmax (0.0, reach * reach - dy * dy));
        const auto band = area.getIntersection (juce::Rectangle<int>::leftTopRightBottom (
            (int) std::floor (gx - half) - 1, top, (int) std::ceil (gx + half) + 2, bottom));
        if (! band.isEmpty())
            layGlowBand (g, band, radial);
    }
    return true;
}

ColourGradient softGlowGradient (Point<float> c, float r, Colour colour, float alpha)
{
    return radial (c, r, colour, alpha,
                   { { 0.12, 0.62f * alpha, colour }, { 0.28, 0.3f * alpha, colour },
                     { 0.5, 0.11f * alpha, colour }, { 0.75, 0.03f * alpha, colour } },
                   colour);
}

void softGlow (juce::Graphics& g, Point<float> c, float r, Colour colour, float alpha)
{
    if (! (r > 0.0f))
        return;
    const auto gradient = softGlowGradient (c, r, colour, alpha);
    if (! softGlowPixels (g, gradient, c, r))
        fillEllipse (g, c, r, r, gradient);
}

// How far from its centre a soft glow lays any colour: its entries past `shown` round to
// nothing, and a pixel whose centre lies that far rounds past it (as softGlowPixels works
// the entries out), so nothing shows beyond; half a pixel more to the pixel's edge.
float softGlowReach (Point<float> c, float r, Colour colour, float alpha)
{
    if (! (r > 0.0f))
        return 0.0f;
    const double reach = RadialTable (softGlowGradient (c, r, colour, alpha)).reach();
    return reach < 0.0 ? 0.0f : juce::jmin (r, (float) reach) + 0.5f;
}

// The sun's colours from its eased colour, its height (dotY) and its nearness to home.
struct SunColours
{
    Colour core, halo;
};

SunColours sunColours (Colour sunColour, float dotY, float n, float k)
{
    const Colour core = sunColour.interpolatedWith (Colour (0xffff7a2e), 0.55f * n)
                                 .interpolatedWith (Colour (0xffff2a12), 0.85f * k);
    return { core, core.interpolatedWith (Colour (0xfffff4e2), 0.3f + 0.4f * dotY - 0.2f * k) };
}

// The transform the renderer fills the sky's glow with, as a context on the glow's image
// builds it: the shape's transform moved by the band's origin, then half a pixel.
juce::AffineTransform glowFillTransform (const juce::AffineTransform& shape, juce::Point<int> bandOrigin)
{
    return juce::AffineTransform().followedBy (shape.translated (-bandOrigin)).translated (-0.5f, -0.5f);
}
} // namespace

void JourneyView::mapGlow (SkyGlow& cache, const juce::ColourGradient& gradient, const juce::AffineTransform& shape,
                           const std::function<void (juce::Image&)>& fillWhite)
{
    const int w = cache.image.getWidth(), h = cache.image.getHeight();
    cache.mapped = false;
    auto g2 = gradient;
    g2.multiplyOpacity (1.0f);
    const auto t = glowFillTransform (shape, cache.band.getPosition());
    juce::HeapBlock<juce::PixelARGB> table;
    const int entries = g2.createLookupTable (t, table);
    if (entries <= 0 || entries > 65536)
        return;
    // A table whose entries are their own numbers: the renderer's own pixel iterator reads
    // back which entry each pixel takes.
    juce::HeapBlock<juce::PixelARGB> numbers ((size_t) entries);
    for (int i = 0; i < entries; ++i)
        numbers[i] = juce::PixelARGB (0, (juce::uint8) (i >> 8), (juce::uint8) (i & 255), 0);
    juce::RenderingHelpers::GradientPixelIterators::TransformedRadial pixelsOf (g2, t, numbers, entries - 1);
    cache.entry.resize ((size_t) w * (size_t) h);
    for (int y = 0; y < h; ++y)
    {
        pixelsOf.setY (y);
        for (int x = 0; x < w; ++x)
        {
            const auto p = pixelsOf.getPixel (x);
            cache.entry[(size_t) y * (size_t) w + (size_t) x] = (juce::uint16) ((p.getRed() << 8) | p.getGreen());
        }
    }
    // The coverage: white laid over the same shape leaves alpha 255 where a pixel is
    // covered whole, and one level under its coverage where it is covered in part (a
    // pixel covered one level or none lays nothing).
    juce::Image white (juce::Image::ARGB, w, h, true);
    fillWhite (white);
    cache.cover.resize ((size_t) w * (size_t) h);
    {
        const juce::Image::BitmapData pixels (white, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const int a = reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y))->getAlpha();
                cache.cover[(size_t) y * (size_t) w + (size_t) x] = (juce::uint8) (a == 255 ? 255 : a == 0 ? 0 : a + 1);
            }
    }
    // Trusted only once it lays the pixels the fill laid.
    juce::Image laid (juce::Image::ARGB, w, h, false);
    std::swap (laid, cache.image);
    cache.mapped = true;
    layGlow (cache, gradient, shape);
    std::swap (laid, cache.image);
    const juce::Image::BitmapData a (laid, juce::Image::BitmapData::readOnly), b (cache.image, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < h && cache.mapped; ++y)
        cache.mapped = std::memcmp (a.getLinePointer (y), b.getLinePointer (y), (size_t) w * sizeof (juce::PixelARGB)) == 0;
}

void JourneyView::layGlow (SkyGlow& cache, const juce::ColourGradient& gradient, const juce::AffineTransform& shape)
{
    auto g2 = gradient;
    g2.multiplyOpacity (1.0f);
    juce::HeapBlock<juce::PixelARGB> table;
    const int entries = g2.createLookupTable (glowFillTransform (shape, cache.band.getPosition()), table);
    const int w = cache.image.getWidth(), h = cache.image.getHeight();
    const juce::Image::BitmapData pixels (cache.image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < h; ++y)
    {
        auto* row = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (y));
        const auto* entry = cache.entry.data() + (size_t) y * (size_t) w;
        const auto* cover = cache.cover.data() + (size_t) y * (size_t) w;
        for (int x = 0; x < w; ++x)
        {
            // The fill's blend onto the clear image, pixel for pixel.
            juce::PixelARGB p (0, 0, 0, 0);
            const auto c = table[juce::jmin (entries - 1, (int) entry[x])];
            if (cover[x] == 255)
                p.blend (c);
            else if (cover[x] != 0)
                p.blend (c, (juce::uint32) cover[x]);
            row[x] = p;
        }
    }
}

JourneyView::SunShape JourneyView::sunShape (juce::Rectangle<float> bounds) const noexcept
{
    SunShape s;
    auto l = layout (bounds.getWidth(), bounds.getHeight());
    l.x0 += bounds.getX();
    l.yb += bounds.getY();
    s.yb = l.yb;
    s.C = { l.x0 + dotPos.x * l.pw, l.yb - dotPos.y * l.span };
    s.n = 1.0f - dotPos.y; // 1 = home
    s.k = juce::jlimit (0.0f, 1.0f, (s.n - 0.45f) / 0.55f);
    s.F = 1.0f + 0.35f * landFlash;
    const float R = juce::jmax (70.0f, 1.25f * l.H);
    s.S = R * (0.9f + 0.2f * s.F);
    s.L = 13.0f + 7.0f * s.n;
    return s;
}

juce::RectangleList<int> JourneyView::sunExtent() const
{
    juce::RectangleList<int> out;
    const auto* parent = getParentComponent();
    if (parent == nullptr || ! isVisible() || ! sunOn || (glow < 0.01f && glowTarget < 0.01f))
        return out;
    const auto s = sunShape (getBounds().toFloat());
    const float n = s.n, L = s.L;
    // Every layer centred on the sun: the halo, the glows, the disc and the rays. The two
    // wide glows only as far as they lay colour at their strongest (the window's activity
    // only dims them).
    const auto colours = sunColours (sunColour, dotPos.y, n, s.k);
    const float halo = softGlowReach (s.C, (1.0f + 0.4f * s.k) * s.S, colours.halo, (0.28f + 0.14f * s.k) * glow * s.F);
    const float near = softGlowReach (s.C, 6.5f * L * s.F, colours.halo, (0.46f + 0.1f * s.k) * glow);
    const float round = std::max ({ halo, near, 2.8f * L, 1.3f * L, 5.0f * L * s.F });
    // Along the horizon: its glow and its line.
    const float reach = juce::jmax ((1.3f + 1.2f * n) * s.S, (0.7f + 0.6f * n) * s.S);
    const float rise = juce::jmax (12.0f * n + 2.0f, 1.5f);
    // Along the flares.
    const float rx = s.F * (9.0f + 8.0f * n) * L;
    auto box = [] (float cx, float cy, float hw, float hh)
    {
        // Two pixels more for the edges' antialiasing.
        return juce::Rectangle<float> (cx - hw - 2.0f, cy - hh - 2.0f, 2.0f * hw + 4.0f, 2.0f * hh + 4.0f).getSmallestIntegerContainer();
    };
    auto limit = sunArea.isEmpty() ? parent->getLocalBounds() : sunArea.getIntersection (parent->getLocalBounds());
    if (! sunPanel.isEmpty())
        limit = limit.getIntersection (sunPanel);
    for (const auto& r : { box (s.C.x, s.C.y, round, round), box (s.C.x, s.yb, reach, rise),
                           box (s.C.x, s.C.y, rx, 0.55f * L) })
        if (const auto clipped = r.getIntersection (limit); ! clipped.isEmpty())
            out.add (clipped);
    return out;
}

void JourneyView::repaintSun()
{
    auto areas = sunExtent();
    areas.add (sunShown);
    sunShown = sunExtent();
    if (auto* parent = getParentComponent())
        for (const auto& r : areas)
            parent->repaint (r);
}

void JourneyView::paintSun (juce::Graphics& g, juce::Rectangle<float> bounds, float activity) const
{
    const float I = juce::jlimit (0.0f, 1.0f, activity) * glow;
    if (! isVisible() || activity < 0.01f || ! sunOn || I < 0.01f)
        return;

    const auto shape = sunShape (bounds);
    const float yb = shape.yb;
    const Point<float> C = shape.C;
    const float n = shape.n, k = shape.k, F = shape.F, S = shape.S, L = shape.L;

    const auto [core, halo] = sunColours (sunColour, dotPos.y, n, k);
    const Colour body = Colour (0xfffffbf2).interpolatedWith (Colour (0xffffd59a), 0.6f * n)
                                           .interpolatedWith (Colour (0xffff8a50), 0.6f * k);

    // 1. the wide halo
    softGlow (g, C, (1.0f + 0.4f * k) * S, halo, (0.28f + 0.14f * k) * I * F);

    // 2. the glow on the horizon, as the sun nears home
    const Point<float> onHorizon (C.x, yb);
    if (n > 0.05f)
    {
        const float reach = (1.3f + 1.2f * n) * S;
        fillEllipse (g, onHorizon, reach, 12.0f * n + 2.0f,
                     radial (onHorizon, reach, core, (0.26f + 0.16f * k) * n * I,
                             { { 0.3, (0.1f + 0.07f * k) * n * I, core } }, core));
    }

    // 3. the horizon line
    {
        const float r = (0.7f + 0.6f * n) * S;
        const float a = (0.08f + 0.22f * n) * I;
        fillEllipse (g, onHorizon, r, 1.5f, radial (onHorizon, r, halo, a, { { 0.25, 0.4f * a, halo } }, halo));
    }

    // 4. and 5. the near glow and the bright one round the disc
    softGlow (g, C, 6.5f * L * F, halo, (0.46f + 0.1f * k) * I);
    softGlow (g, C, 2.8f * L, core.brighter (0.25f), (0.66f + 0.2f * k) * I);

    // 6. to 9. the disc, cut at the horizon: the sun sets behind it
    {
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (g.getClipBounds().withBottom ((int) std::ceil (yb)));

        const float r = (1.08f + 0.22f * n) * L;
        const float ry = r * (1.0f - 0.14f * n); // flatter near home
        fillEllipse (g, C, r, ry,
                     radial (C, r, body, I,
                             { { 0.4, I, body.interpolatedWith (core, 0.25f) },
                               { 0.72 - 0.1 * n, 0.95f * I, core.brighter (0.2f) },
                               { 0.9 - 0.08 * n, (0.7f - 0.25f * n) * I, core } },
                             core));

        if (n > 0.3f && C.y + ry > yb - 1.0f && r > 0.0f)
        {
            juce::Path disc;
            disc.addEllipse (C.x - r, C.y - ry, 2.0f * r, 2.0f * ry);
            g.reduceClipRegion (disc);
            const float d = 0.9f * L * (1.0f - 0.14f * n);
            g.setGradientFill (ColourGradient (at (core, 0.75f * n * I), C.x, yb, clearOf (core), C.x, yb - d, false));
            g.fillRect (juce::Rectangle<float> (C.x - r, yb - d, 2.0f * r, d));
        }
    }

    // 10. and 11. the flares
    const Colour flareCentre = halo.brighter (0.25f);
    const float rx = F * (9.0f + 8.0f * n) * L;
    fillEllipse (g, C, rx, 0.2f * L,
                 radial (C, rx, flareCentre, 0.62f * I, { { 0.1, 0.341f * I, halo }, { 0.35, 0.1116f * I, halo } }, halo));
    fillEllipse (g, C, 0.55f * rx, 0.55f * L,
                 radial (C, 0.55f * rx, flareCentre, 0.22f * I,
                         { { 0.1, 0.121f * I, halo }, { 0.35, 0.0396f * I, halo } }, halo));

    // 12. the rays: i and i + 4 make the same diamond, so each is filled twice
    const float halfWidth = 0.09f * L;
    for (int i = 0; i < 8; ++i)
    {
        const float A = 0.3f + (float) i * juce::MathConstants<float>::pi / 4.0f;
        const float len = ((i % 2) == 0 ? 5.0f : 3.2f) * L * F;
        if (! (len > 0.0f))
            continue;
        const Point<float> P (std::cos (A + 1.5708f), std::sin (A + 1.5708f));
        const Point<float> out (std::cos (A), std::sin (A));
        juce::Path ray;
        ray.startNewSubPath (C + P * halfWidth);
        ray.lineTo (C + out * len);
        ray.lineTo (C - P * halfWidth);
        ray.lineTo (C - out * len);
        ray.closeSubPath();
        zevo::ShapeClip tight (g, ray.getBounds());
        g.setGradientFill (radial (C, len, halo, 0.28f * I, {}, halo));
        g.fillPath (ray);
    }
}

std::optional<JourneyView::SkyTint> JourneyView::skyTint (juce::Rectangle<float> panel, float activity) const
{
    const float A = juce::jlimit (0.0f, 1.0f, activity) * glowTarget;
    const float px = panel.getX(), py = panel.getY(), pw = panel.getWidth(), ph = panel.getHeight();
    if (! sunOn || A < 0.01f || ! (pw > 0.0f) || ! (ph > 0.0f))
        return {};

    const float s = juce::jlimit (0.0f, 1.0f, dotTarget.y);
    const Colour sky = Colour (0xff1f3f8a).interpolatedWith (Colour (0xff2b7be0), s);
    const Colour horizon = sunTarget.interpolatedWith (Colour (0xff7fb6f0), 0.35f + 0.55f * s);

    // The view's horizon in window coordinates; a panel too low for the 20 and 4 px
    // margins keeps the upper one.
    const float viewHorizon = (float) getY() + layout ((float) getWidth(), (float) getHeight()).yb;
    const float top = py + 20.0f;
    const float yH = juce::jlimit (top, juce::jmax (top, py + ph - 4.0f), viewHorizon);
    const float bottom = juce::jmin (yH + 70.0f, py + ph);
    const float height = bottom - py;

    ColourGradient tint (at (sky, 0.3f * A), px, py, clearOf (horizon), px, bottom, false);
    tint.addColour (juce::jlimit (0.05, 0.95, 0.55 * (yH - py) / height), at (sky.interpolatedWith (horizon, 0.4f), 0.24f * A));
    tint.addColour (juce::jlimit (0.06, 0.96, (double) (yH - py) / height), at (horizon, 0.2f * A));
    return SkyTint { tint, juce::Rectangle<float> (px, py, pw, height) };
}

void JourneyView::paintSky (juce::Graphics& g, juce::Rectangle<float> panel, float activity, bool withTint) const
{
    const auto tint = skyTint (panel, activity);
    if (! tint)
        return;
    if (withTint)
    {
        g.setGradientFill (tint->gradient);
        g.fillRect (tint->area);
    }

    const float A = juce::jlimit (0.0f, 1.0f, activity) * glowTarget;
    const float px = panel.getX(), py = panel.getY(), pw = panel.getWidth();
    const Colour sky = Colour (0xff1f3f8a).interpolatedWith (Colour (0xff2b7be0), juce::jlimit (0.0f, 1.0f, dotTarget.y));

    // A flat glow of half-width pw / 2 + 110 rising from the panel's top edge. It changes
    // only with a chord or the activity: drawn once into an image, then copied by the
    // sun's steps that cross it.
    const float d = py - (float) skyTop;
    if (d > 4.0f)
    {
        const float cx = px + pw / 2.0f, halfWidth = pw / 2.0f + 110.0f;
        const auto band = juce::Rectangle<float> (cx - halfWidth, (float) skyTop, 2.0f * halfWidth, (float) juce::roundToInt (d))
                              .getSmallestIntegerContainer();
        auto& cache = skyGlowCache;
        if (! cache.image.isValid() || cache.band != band || cache.panel != panel || cache.sky != sky || cache.strength != A)
        {
            const bool sameShape = cache.image.isValid() && cache.band == band && cache.panel == panel;
            const Point<float> centre (cx, py);
            const auto shape = juce::AffineTransform::scale (halfWidth / d, 1.0f, cx, py);
            const auto gradient = radial (centre, d, sky, 0.3f * A, { { 0.7, 0.17f * A, sky } }, sky);
            auto fill = [&] (juce::Image& into, const juce::FillType& with)
            {
                juce::Graphics g2 (into);
                g2.setOrigin (-band.getPosition());
                g2.reduceClipRegion (band.getX(), skyTop, band.getWidth(), juce::roundToInt (d));
                g2.addTransform (shape);
                g2.setFillType (with);
                g2.fillEllipse (cx - d, py - d, 2.0f * d, 2.0f * d);
            };
            if (! sameShape)
            {
                cache = { juce::Image (juce::Image::ARGB, juce::jmax (1, band.getWidth()), juce::jmax (1, band.getHeight()), true),
                          band, panel, sky, A, {}, {}, false };
                fill (cache.image, gradient);
                mapGlow (cache, gradient, shape, [&] (juce::Image& into) { fill (into, juce::Colours::white); });
            }
            else
            {
                cache.sky = sky;
                cache.strength = A;
                if (cache.mapped)
                    layGlow (cache, gradient, shape);
                else
                {
                    cache.image.clear (cache.image.getBounds());
                    fill (cache.image, gradient);
                }
            }
        }
        g.setOpacity (1.0f);
        zevo::drawVisiblePart (g, cache.image, band.getPosition());
    }
}
