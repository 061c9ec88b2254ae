#include "shell/Cursors.h"

namespace zevo::res
{
juce::MouseCursor draggingHandCursor()
{
    constexpr int size = 24;
    juce::Image image (juce::Image::ARGB, size, size, true);
    {
        juce::Graphics g (image);
        juce::Path hand;
        // Four bent fingers over the palm, the thumb folded in at the left.
        for (int f = 0; f < 4; ++f)
            hand.addRoundedRectangle (6.0f + 3.5f * (float) f, 6.0f, 3.5f, 7.0f, 1.75f);
        hand.addRoundedRectangle (6.0f, 9.0f, 14.0f, 10.0f, 3.0f);
        hand.addRoundedRectangle (3.0f, 10.0f, 5.0f, 4.0f, 2.0f);
        g.setColour (juce::Colours::white);
        g.fillPath (hand);
        g.setColour (juce::Colours::black);
        g.strokePath (hand, juce::PathStrokeType (1.0f));
    }
    return juce::MouseCursor (image, size / 2, size / 2);
}
} // namespace zevo::res
