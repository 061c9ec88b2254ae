#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace zevo
{
// Draws a picture at `at`, only the part of it the clip shows. The renderer builds the
// outline of a picture's whole area against the clip before it copies a pixel, every line
// of it: for a window-sized picture and a small repaint that costs more than the copy.
// The pixels laid are the same. With `within`, only the picture's part inside it.
inline void drawVisiblePart (juce::Graphics& g, const juce::Image& image, juce::Point<int> at,
                             std::optional<juce::Rectangle<int>> within = {})
{
    // Scaled, a part's edge would be resampled on its own: the whole picture is drawn.
    if (g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        juce::Graphics::ScopedSaveState saved (g);
        if (within)
            g.reduceClipRegion (*within);
        g.drawImageAt (image, at.x, at.y);
        return;
    }
    const auto shown = within ? g.getClipBounds().getIntersection (*within) : g.getClipBounds();
    const auto part = (shown - at).getIntersection (image.getBounds());
    if (part.isEmpty())
        return;
    if (part == image.getBounds())
        g.drawImageAt (image, at.x, at.y);
    else
        g.drawImageAt (image.getClippedImage (part), at.x + part.getX(), at.y + part.getY());
}

// Narrows the clip to a shape's bounds (two pixels wider) while the shape is filled. The
// renderer works a shape's outline out over the clip's whole area, every line of it,
// before it lays a pixel: a dot in a large repaint costs as much as a large shape. Only
// when the narrowed clip holds the whole shape: where the clip's sides cut a shape the
// renderer rounds the pixels along the cut by the clip's own bounds, so such a shape
// keeps the clip it had.
class ShapeClip
{
public:
    ShapeClip (juce::Graphics& g, juce::Rectangle<float> shape) : graphics (g)
    {
        const auto whole = shape.getSmallestIntegerContainer().expanded (2);
        graphics.saveState();
        if (graphics.reduceClipRegion (whole) && ! graphics.getClipBounds().contains (whole.reduced (1)))
        {
            graphics.restoreState();
            graphics.saveState();
        }
    }
    ~ShapeClip() { graphics.restoreState(); }

private:
    juce::Graphics& graphics;
    JUCE_DECLARE_NON_COPYABLE (ShapeClip)
};
} // namespace zevo
