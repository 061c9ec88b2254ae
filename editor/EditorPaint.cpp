#include "editor/PluginEditor.h"
#include "shell/Colours.h"
#include "shell/I18n.h"
#include "shell/PaintParts.h"
#include "shell/Resources.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
 #include <emmintrin.h>
#endif

// Everything of the window that is no child: drawn in layers, each from the layout's
// rectangles and the children's bounds. Paint only reads.
namespace
{
bool cjk() { return zevo::fonts::cjkLanguage(); }

juce::Font boldFont (float size, float kerning)
{
    return juce::Font (size, juce::Font::bold).withExtraKerningFactor (kerning);
}

juce::Font rowCaptionFont() { return boldFont (cjk() ? 13.0f : 10.0f, cjk() ? 0.036f : 0.18f); }

// A picture drawn once into its place and kept as an image over the whole pixels it
// touches; paint copies the image (drawing the picture's paths again cost a few
// hundred microseconds a frame). Kept for the process, one per place.
struct Stamp
{
    juce::Rectangle<float> area;
    juce::Image image;
    juce::Point<int> at;
};

void drawStamped (juce::Graphics& g, std::vector<Stamp>& kept, const juce::Drawable& art, juce::Rectangle<float> area,
                  juce::RectanglePlacement placement, float opacity)
{
    auto found = std::find_if (kept.begin(), kept.end(), [area] (const Stamp& s) { return s.area == area; });
    if (found == kept.end())
    {
        const auto outer = area.getSmallestIntegerContainer();
        if (outer.isEmpty())
            return;
        Stamp made { area, juce::Image (juce::Image::ARGB, outer.getWidth(), outer.getHeight(), true), outer.getPosition() };
        {
            juce::Graphics into (made.image);
            into.setOrigin (-outer.getPosition());
            art.drawWithin (into, area, placement, opacity);
        }
        if (kept.size() >= 4)
            kept.erase (kept.begin());
        kept.push_back (std::move (made));
        found = kept.end() - 1;
    }
    g.drawImageAt (found->image, found->at.x, found->at.y);
}

// A colour blended whole over a row of packed RGB pixels, as PixelRGB::blend does it: each
// channel becomes min (255, colour's + channel * (256 - colour's alpha) / 256), rounded
// down; sixteen channels at a time where SSE2 is there, the rest one pixel at a time.
void blendRowWhole (juce::PixelRGB* row, int width, juce::PixelARGB colour)
{
    int done = 0;
   #if defined(__SSE2__)
    static_assert (sizeof (juce::PixelRGB) == 3, "packed RGB pixels");
    juce::PixelRGB pattern[16];
    for (auto& p : pattern)
        p.setARGB (255, colour.getRed(), colour.getGreen(), colour.getBlue());
    const auto* patternBytes = reinterpret_cast<const juce::uint8*> (pattern);
    const __m128i add[3] = { _mm_loadu_si128 (reinterpret_cast<const __m128i*> (patternBytes)),
                             _mm_loadu_si128 (reinterpret_cast<const __m128i*> (patternBytes + 16)),
                             _mm_loadu_si128 (reinterpret_cast<const __m128i*> (patternBytes + 32)) };
    const __m128i keep = _mm_set1_epi16 ((short) (0x100 - colour.getAlpha())), zero = _mm_setzero_si128();
    auto* bytes = reinterpret_cast<juce::uint8*> (row);
    for (; done + 16 <= width; done += 16)
        for (int q = 0; q < 3; ++q)
        {
            auto* at = reinterpret_cast<__m128i*> (bytes + done * 3 + q * 16);
            const __m128i v = _mm_loadu_si128 (at);
            const __m128i lo = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpacklo_epi8 (v, zero), keep), 8);
            const __m128i hi = _mm_srli_epi16 (_mm_mullo_epi16 (_mm_unpackhi_epi8 (v, zero), keep), 8);
            _mm_storeu_si128 (at, _mm_adds_epu8 (_mm_packus_epi16 (lo, hi), add[q]));
        }
   #endif
    for (int x = done; x < width; ++x)
        row[x].blend (colour);
}

// A vertical linear gradient over `area` (in the coordinates of a context whose origin is
// -origin) laid onto an opaque image, worked out as the renderer's gradient fill works it
// out: the same table, the same entry for each row, the same coverage of a part-covered
// row, the same blend, laid through a table per row of what each channel value becomes. False for what
// it does not cover (a gradient that is not vertical, an edge off the whole pixels across).
bool layVerticalGradient (juce::Image& image, juce::Point<int> origin, const juce::ColourGradient& gradient,
                          juce::Rectangle<float> area)
{
    if (image.getFormat() != juce::Image::RGB)
        return false;
    const auto r = image.getBounds().toFloat().getIntersection (area.translated ((float) -origin.x, (float) -origin.y));
    if (r.isEmpty())
        return true;
    auto g2 = gradient;
    g2.multiplyOpacity (juce::Colours::black.getFloatAlpha());
    const auto t = juce::AffineTransform().translated ((float) -origin.x, (float) -origin.y).translated (-0.5f, -0.5f);
    g2.point1.applyTransform (t);
    g2.point2.applyTransform (t);
    if (g2.isRadial || ! (std::abs (g2.point1.x - g2.point2.x) < 0.001f))
        return false;

    const int x1 = juce::roundToInt (256.0f * r.getX()), x2 = juce::roundToInt (256.0f * r.getRight());
    if ((x1 & 255) != 0 || (x2 & 255) != 0 || x2 <= x1)
        return false;
    const int top = juce::roundToInt (r.getY() * 256.0f) / 256;
    const int y1 = juce::roundToInt (256.0f * r.getY()) - top * 256, y2 = juce::roundToInt (256.0f * r.getBottom()) - top * 256;
    if (y2 <= y1)
        return true;

    juce::HeapBlock<juce::PixelARGB> table;
    const int numEntries = g2.createLookupTable (juce::AffineTransform(), table) - 1;
    const int scale = juce::roundToInt ((double) ((juce::int64) numEntries << 12) / (double) (g2.point2.y - g2.point1.y));
    const int start = juce::roundToInt (g2.point1.y * (float) scale);

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    juce::uint8 red[256], green[256], blue[256];
    juce::PixelARGB rowColour (0, 0, 0, 0);
    int rowLevel = -1;
    const int rows = y2 / 256 + 1;
    for (int row = 0; row < rows; ++row)
    {
        const int level = y1 / 256 == y2 / 256 ? y2 - y1 : row == 0 ? 255 - (y1 & 255) : row < y2 / 256 ? 255 : (y2 & 255);
        const int y = top + row;
        if (level <= 0 || y >= image.getHeight())
            continue;
        const auto colour = table[juce::jlimit (0, numEntries, (y * scale - start) >> 12)];
        auto* dest = reinterpret_cast<juce::PixelRGB*> (pixels.getPixelPointer (x1 / 256, y));
        if (level >= 255 && pixels.pixelStride == 3)
        {
            blendRowWhole (dest, x2 / 256 - x1 / 256, colour);
            if (y1 / 256 == y2 / 256)
                break;
            continue;
        }
        // The blend works each channel on its own: with the colour and coverage fixed for
        // the row, it is a table of what each of a channel's 256 values becomes.
        if (colour.getNativeARGB() != rowColour.getNativeARGB() || level != rowLevel)
        {
            rowColour = colour;
            rowLevel = level;
            for (int v = 0; v < 256; ++v)
            {
                juce::PixelRGB p;
                p.setARGB (255, (juce::uint8) v, (juce::uint8) v, (juce::uint8) v);
                if (level >= 255)
                    p.blend (colour);
                else
                    p.blend (colour, (juce::uint32) level);
                red[v] = p.getRed();
                green[v] = p.getGreen();
                blue[v] = p.getBlue();
            }
        }
        for (int x = x1 / 256; x < x2 / 256; ++x, dest = juce::addBytesToPointer (dest, pixels.pixelStride))
            dest->setARGB (255, red[dest->getRed()], green[dest->getGreen()], blue[dest->getBlue()]);
        if (y1 / 256 == y2 / 256)
            break;
    }
    return true;
}

int whiteKeysBetween (int low, int high)
{
    int count = 0;
    for (int n = juce::jmax (0, low); n <= juce::jmin (127, high); ++n)
    {
        const int pc = n % 12;
        count += (pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10) ? 0 : 1;
    }
    return count;
}
} // namespace

void TolvaneChordsEditor::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    const auto keys = keyswitchDisplay.getBounds().toFloat().reduced (1.0f);
    // The frost lets the sharp backdrop show through a little: it is laid with the alpha
    // of the header's last colour, as the window has always drawn it.
    const auto frost = (chordNameBox.getWidth() > 0 && chordNameBox.getHeight() > 0 ? colours::edge.withAlpha ((juce::uint8) 0x99)
                                                                                   : colours::dim).getAlpha();
    const TintedPanel* tinted = nullptr;
    const auto clip = g.getClipBounds();
    if (background.isValid() && background.getWidth() == W && background.getHeight() == H)
    {
        // The backdrop with its frosted panes, made once per size: one copy. The layers
        // that lie under the glass draw outside the panel only...
        const auto& base = glassBaseFor (keys, frost);
        tinted = currentTab == 0 ? tintedPanelFor (base, keys, frost) : nullptr;
        {
            juce::Graphics::ScopedSaveState saved (g);
            if (tinted != nullptr)
                g.excludeClipRegion (tinted->area);
            zevo::drawVisiblePart (g, base, {});
        }
        if (tinted != nullptr)
            zevo::drawVisiblePart (g, tinted->image, tinted->made.getPosition(), tinted->area);
        const auto panel = skyArea.getSmallestIntegerContainer();
        // (A repaint inside the panel, as the sun's steps are, has none of them to draw.)
        if (! panel.contains (clip))
        {
            juce::Graphics::ScopedSaveState saved (g);
            g.excludeClipRegion (panel);
            paintThruSkin (g);
            paintHeader (g);
        }
        // ...but for the foot of the Thru skin, which shows through the frost: that corner
        // is drawn layer by layer (the tinted panel holds it already).
        if (tinted == nullptr)
            paintThruSkinFoot (g, keys, frost, nullptr);
    }
    else
    {
        g.fillAll (colours::bg);
        if (background.isValid())
        {
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            g.drawImageTransformed (background, juce::AffineTransform::scale ((float) W / (float) background.getWidth(),
                                                                              (float) H / (float) background.getHeight()));
        }
        paintThruSkin (g);
        paintHeader (g);
        paintGlassPanes (g, skyImage, getLocalBounds(), skyArea, keys, frost);
    }

    // The sky over the PLAY panel, between its glass and its edge.
    if (currentTab == 0)
        journey.paintSky (g, skyArea, playGlow, tinted == nullptr);

    if (tinted == nullptr || ! tinted->edgeLaid)
        paintPanelEdge (g);
    else if (! tinted->area.contains (clip))
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.excludeClipRegion (tinted->area);
        paintPanelEdge (g);
    }

    paintRowCaptions (g);

    // The sun last, so its light spills over the panel, and never past its edge.
    if (journey.isVisible() && playGlow >= 0.01f)
    {
        juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (skyArea.getSmallestIntegerContainer());
        journey.paintSun (g, journey.getBounds().toFloat(), playGlow);
    }
}

void TolvaneChordsEditor::paintPanelEdge (juce::Graphics& g)
{
    auto edge = skyArea.translated (0.5f, 0.5f);
    edge.setSize (juce::jmax (0.0f, edge.getWidth() - 1.0f), juce::jmax (0.0f, edge.getHeight() - 1.0f));
    g.setColour (colours::edge);
    g.drawRoundedRectangle (edge, 4.0f, 1.0f);
}

void TolvaneChordsEditor::paintThruSkinFoot (juce::Graphics& g, juce::Rectangle<float> keys, juce::uint8 frost,
                                             const JourneyView::SkyTint* tint)
{
    const auto foot = thruSkinFoot();
    if (foot.isEmpty())
        return;
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (foot);
    zevo::drawVisiblePart (g, background, {});
    paintThruSkin (g);
    paintGlassPanes (g, skyImage, getLocalBounds(), skyArea, keys, frost);
    if (tint != nullptr)
    {
        g.setGradientFill (tint->gradient);
        g.fillRect (tint->area);
    }
}

const TolvaneChordsEditor::TintedPanel* TolvaneChordsEditor::tintedPanelFor (const juce::Image& base, juce::Rectangle<float> keys,
                                                                             juce::uint8 frost)
{
    const auto tint = journey.skyTint (skyArea, playGlow);
    if (! tint)
        return nullptr;
    // The whole panel: every layer under the sun that lies in it changes only with a
    // chord, the activity or the Thru button, so the sun's steps copy one picture.
    const auto area = skyArea.getSmallestIntegerContainer().getIntersection (base.getBounds());
    const auto foot = thruSkinFoot();
    if (area.isEmpty() || ! area.contains (foot))
        return nullptr;
    const int thru = (thruButton.getToggleState() ? 1 : 0) + (thruButton.isDown() ? 2 : 0) + (thruButton.isOver() ? 4 : 0);
    // The edge goes in too unless the sky's glow above the panel reaches into it: that
    // glow lies between the tint and the edge.
    const float d = skyArea.getY() - (float) JourneyView::skyTop;
    const bool edgeLaid = ! (d > 4.0f) || JourneyView::skyTop + juce::roundToInt (d) <= area.getY();
    auto& t = tintedPanel;
    if (t.image.isValid() && t.base == base && t.area == area && t.tint == tint->area && t.gradient == tint->gradient
        && t.foot == foot && t.thru == thru && t.keys == keys && t.frost == frost && t.edgeLaid == edgeLaid)
        return &t;
    // The same layers in the same order as the window lays them, at whole pixels: the
    // copy holds the pixels the window would have drawn. Opaque like the base, so kept
    // without alpha: paint sets its pixels instead of blending them.
    // The picture is made a little larger than the panel, so the edge's outline is not
    // cut where it meets the picture's side (the renderer rounds a cut outline's last
    // pixel otherwise); only the panel is copied from it.
    const auto made = area.expanded (2).getIntersection (base.getBounds());
    if (! t.image.isValid() || t.image.getBounds() != made.withZeroOrigin())
        t.image = juce::Image (juce::Image::RGB, made.getWidth(), made.getHeight(), false);
    {
        juce::Graphics into (t.image);
        into.setOrigin (-made.getPosition());
        into.drawImageAt (base, 0, 0);
        if (! layVerticalGradient (t.image, made.getPosition(), tint->gradient, tint->area))
        {
            into.setGradientFill (tint->gradient);
            into.fillRect (tint->area);
        }
        paintThruSkinFoot (into, keys, frost, &*tint);
        if (edgeLaid)
            paintPanelEdge (into);
    }
    t.base = base;
    t.area = area;
    t.made = made;
    t.tint = tint->area;
    t.gradient = tint->gradient;
    t.foot = foot;
    t.thru = thru;
    t.keys = keys;
    t.frost = frost;
    t.edgeLaid = edgeLaid;
    return &t;
}

juce::Rectangle<float> TolvaneChordsEditor::thruSkinArea() const
{
    const auto strip = zevo::res::buttonSkin();
    if (! strip.isValid() || strip.getHeight() < 828 || ! thruButton.isVisible())
        return {};
    const auto b = thruButton.getBounds().toFloat();
    const float s = b.getHeight() / 21.0f;
    // The picture overhangs the button by 24 s on every side.
    return juce::Rectangle<float>::leftTopRightBottom (
        (float) juce::roundToInt (b.getX() - 24.0f * s), (float) juce::roundToInt (b.getY() - 24.0f * s),
        (float) juce::roundToInt (b.getRight() + 24.0f * s),
        (float) juce::roundToInt (b.getY() - 24.0f * s) + (float) juce::roundToInt (69.0f * s));
}

juce::Rectangle<int> TolvaneChordsEditor::thruSkinFoot() const
{
    return thruSkinArea().getSmallestIntegerContainer().getIntersection (skyArea.getSmallestIntegerContainer());
}

void TolvaneChordsEditor::paintThruSkin (juce::Graphics& g)
{
    const auto area = thruSkinArea();
    if (area.isEmpty())
        return;
    const bool down = thruButton.isDown(), on = thruButton.getToggleState(), over = ! down && thruButton.isOver();
    // The skin's slices resampled once per place and state into an image, then copied: a
    // slice lies on whole pixels at full opacity, so the copy lays the same pixels.
    struct Skin
    {
        juce::Rectangle<int> target;
        int state = 0;
        juce::Image image;
    };
    static std::vector<Skin> kept;
    const auto target = area.toNearestInt();
    const int state = (on ? 1 : 0) + (down ? 2 : 0) + (over ? 4 : 0);
    auto found = std::find_if (kept.begin(), kept.end(), [&] (const Skin& s) { return s.target == target && s.state == state; });
    if (found == kept.end())
    {
        Skin made { target, state, juce::Image (juce::Image::ARGB, juce::jmax (1, target.getWidth()), juce::jmax (1, target.getHeight()), true) };
        {
            juce::Graphics into (made.image);
            into.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            zevo::res::drawSkin (into, area - target.getPosition().toFloat(), on, down, over);
        }
        if (kept.size() >= 8)
            kept.erase (kept.begin());
        kept.push_back (std::move (made));
        found = kept.end() - 1;
    }
    g.setOpacity (1.0f);
    g.drawImageAt (found->image, target.getX(), target.getY());
}

void TolvaneChordsEditor::paintHeader (juce::Graphics& g)
{
    const int W = getWidth();
    static std::vector<Stamp> logos, titles;
    if (const auto* logo = zevo::res::tolvaneLogo())
        drawStamped (g, logos, *logo, { 24.0f, 51.0f, 124.0f, 12.0f },
                     juce::RectanglePlacement::xLeft | juce::RectanglePlacement::yMid, 0.9f);
    else
    {
        g.setColour (colours::text.withAlpha ((juce::uint8) 0xe6));
        g.setFont (juce::Font (zevo::res::typeface (zevo::res::Face::light)).withHeight (18.0f).withExtraKerningFactor (0.42f));
        g.drawText (tr ("TOLVANE"), 24, 40, 220, 26, juce::Justification::centredLeft, true);
    }

    if (const auto* title = zevo::res::titleArt())
        drawStamped (g, titles, *title, { (float) (W / 2 - 79), 24.0f, 158.0f, 79.828568f },
                     juce::RectanglePlacement::centred, 1.0f);
    else
    {
        g.setColour (colours::text.withAlpha ((juce::uint8) 0xb2));
        g.setFont (juce::Font (zevo::res::typeface (zevo::res::Face::semiBold)).withHeight (21.0f).withExtraKerningFactor (0.5f));
        g.drawText (tr ("Orvanto Rava"), W / 2 - 215, 14, 440, 28, juce::Justification::centred, false);
        g.setColour (colours::text);
        g.setFont (juce::Font (zevo::res::titleTypeface()).withHeight (66.0f).withExtraKerningFactor (0.155f));
        g.drawText ("ZEVO", W / 2 - 215, 42, 440, 70, juce::Justification::centred, false);
    }

    g.setColour (colours::text.withAlpha ((juce::uint8) 0x73));
    g.setFont (boldFont (11.0f, cjk() ? 0.03f : 0.15f));
    g.drawText (versionText, W - 262, 30, 196, 16, juce::Justification::centredRight, false);

    g.setColour (colours::dim);
    g.setFont (boldFont (cjk() ? 13.0f : 10.0f, cjk() ? 0.024f : 0.12f));
    const auto song = songCaptionArea.withWidth (juce::jmax (0, songCaptionArea.getWidth() - 8));
    g.drawText (tr ("SONG"), song, juce::Justification::centredRight, false);

    // "C0" under the chord-key keyboard's first white key.
    const int whites = whiteKeysBetween (playedRava.lowNote, playedRava.highNote);
    const int k = whites > 0 ? playedRava.getWidth() / whites : 0;
    g.setFont (juce::Font (10.0f, juce::Font::bold));
    g.drawText ("C0", playedRava.getX(), playedRava.getBottom() + 1, juce::jmax (20, k), 13,
                juce::Justification::centred, false);

    if (chordNameBox.getWidth() > 0 && chordNameBox.getHeight() > 0)
    {
        const auto box = chordNameBox.reduced (1.0f);
        g.setColour (colours::glass);
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (colours::edge.withAlpha ((juce::uint8) 0x99));
        g.drawRoundedRectangle (box, 4.0f, 1.2f);
    }
}

void TolvaneChordsEditor::paintRowCaptions (juce::Graphics& g)
{
    auto caption = [&g] (const char* text, juce::Rectangle<int> box)
    {
        g.drawText (tr (text), box.getX(), box.getY(), box.getWidth(), 26, juce::Justification::centredLeft, false);
    };
    g.setColour (colours::dim);
    g.setFont (rowCaptionFont());
    if (currentTab == 0)
    {
        if (! journeyShown && ! scaleShown)
        {
            caption ("SONG", songRowCaption);
            caption ("WAYS", waysRowCaption);
        }
        caption ("FEEL", feelRowCaption);
    }
    else if (currentTab == 1)
    {
        caption ("ARP", arpCaptionArea);
        caption ("GROOVE", grooveCaptionArea);
        caption ("VOICES", voicesCaptionArea);
    }
}
