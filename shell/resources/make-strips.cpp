// Draws the two bitmap strips of the window and writes them as PNG:
//   double_button2X.png   190 x 828: the button skin, six 138-pixel frames
//                         (off, on, off pressed, on pressed, off hovered, on hovered),
//                         caps of 64 pixels left and right around a 62-pixel middle
//                         whose columns are all alike, so the middle stretches; the
//                         pill fills the frame less 48 pixels (the button), the rest
//                         is its shadow.
//   language_button2X.png 116 x 696: the globe, six 116-pixel frames in the same order
//                         (bit 1 open, bit 2 pressed, bit 4 hovered).
// Built by shell/resources/make-strips.sh; the committed PNGs are its output.
#include <juce_graphics/juce_graphics.h>

#include <iostream>

namespace
{
const juce::Colour gold (0xffd9a441);
const juce::Colour text (0xffe8e4da);

void drawSkinFrame (juce::Graphics& g, juce::Rectangle<float> frame, bool on, bool pressed, bool hovered)
{
    // The window draws a frame over its button grown by 24 s on every side (s = the
    // button's height / 21; the frame is 69 s high, 2 pixels a unit): the button itself
    // is the frame less 48 pixels on every side, and the pill is drawn exactly there, so
    // what looks like the button is the button. The overhang only holds a soft shadow,
    // kept within 12 pixels of the pill (the "?" button beside it stays clear). The
    // corners stay inside the caps' 16 pixels over the button, so the middle stretches.
    const auto button = frame.reduced (48.0f);
    auto pill = button.translated (0.0f, pressed ? 2.0f : 0.0f);
    const float corner = 15.0f;

    for (int i = 4; i >= 1; --i)
    {
        const float grow = (float) i * 3.0f;
        g.setColour (juce::Colours::black.withAlpha ((pressed ? 0.05f : 0.09f) * (float) (5 - i) / 4.0f));
        g.fillRoundedRectangle (pill.expanded (grow - 3.0f, grow - 3.0f).translated (0.0f, pressed ? 1.0f : 3.0f), corner + grow - 3.0f);
    }

    auto top = on ? juce::Colour (0xff4a3a1c) : juce::Colour (0xff2c2c31);
    auto bottom = on ? juce::Colour (0xff2a200e) : juce::Colour (0xff17171a);
    if (hovered)
    {
        top = top.brighter (0.25f);
        bottom = bottom.brighter (0.2f);
    }
    if (pressed)
        std::swap (top, bottom);

    g.setGradientFill (juce::ColourGradient::vertical (top, pill.getY(), bottom, pill.getBottom()));
    g.fillRoundedRectangle (pill, corner);

    // A thin sheen along the top edge, and the rim.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white.withAlpha (pressed ? 0.04f : 0.12f), pill.getY(),
                                                       juce::Colours::transparentWhite, pill.getCentreY()));
    g.fillRoundedRectangle (pill.reduced (1.5f), corner - 1.5f);

    g.setColour (on ? gold.withAlpha (hovered ? 0.95f : 0.75f) : text.withAlpha (hovered ? 0.35f : 0.2f));
    g.drawRoundedRectangle (pill.reduced (1.0f), corner - 1.0f, 2.0f);

    if (on)
    {
        // The lamp: a gold bar under the text, its round ends in the caps.
        auto lamp = juce::Rectangle<float> (0.0f, 0.0f, 72.0f, 4.0f).withCentre ({ pill.getCentreX(), pill.getBottom() - 6.0f });
        g.setColour (gold.withAlpha (hovered ? 1.0f : 0.85f));
        g.fillRoundedRectangle (lamp, 2.0f);
    }
}

void drawGlobeFrame (juce::Graphics& g, juce::Rectangle<float> frame, bool open, bool pressed, bool hovered)
{
    auto ball = frame.reduced (22.0f).translated (0.0f, pressed ? 2.0f : 0.0f);
    const auto colour = open ? gold : text.withAlpha (hovered ? 1.0f : 0.7f);

    if (open || hovered)
    {
        g.setColour ((open ? gold : text).withAlpha (0.12f));
        g.fillEllipse (frame.reduced (8.0f));
    }

    g.setColour (colour);
    const float line = 5.0f;
    g.drawEllipse (ball, line);

    // Meridians: a narrow ellipse and the axis.
    g.drawEllipse (ball.reduced (ball.getWidth() * 0.28f, 0.0f), line * 0.8f);
    g.drawLine (ball.getCentreX(), ball.getY(), ball.getCentreX(), ball.getBottom(), line * 0.8f);

    // Parallels, clipped to the ball.
    juce::Path clip;
    clip.addEllipse (ball);
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (clip);
    for (float f : { 0.28f, 0.5f, 0.72f })
    {
        const float y = ball.getY() + ball.getHeight() * f;
        g.drawLine (ball.getX(), y, ball.getRight(), y, line * 0.8f);
    }
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    return out.openedOk() && png.writeImageToStream (image, out);
}
} // namespace

int main (int argc, char** argv)
{
    const juce::File folder (argc > 1 ? juce::String (argv[1]) : juce::File::getCurrentWorkingDirectory().getFullPathName());

    juce::Image skin (juce::Image::ARGB, 190, 828, true);
    {
        juce::Graphics g (skin);
        for (int frame = 0; frame < 6; ++frame)
            drawSkinFrame (g, { 0.0f, frame * 138.0f, 190.0f, 138.0f }, (frame & 1) != 0, (frame & 2) != 0, (frame & 4) != 0);
    }

    juce::Image globe (juce::Image::ARGB, 116, 696, true);
    {
        juce::Graphics g (globe);
        for (int frame = 0; frame < 6; ++frame)
            drawGlobeFrame (g, { 0.0f, frame * 116.0f, 116.0f, 116.0f }, (frame & 1) != 0, (frame & 2) != 0, (frame & 4) != 0);
    }

    if (! writePng (skin, folder.getChildFile ("double_button2X.png"))
        || ! writePng (globe, folder.getChildFile ("language_button2X.png")))
    {
        std::cerr << "make-strips: cannot write into " << folder.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
