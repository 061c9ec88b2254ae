/*
 * Draws two slanting rows of five dots, one falling in the left half and one rising in the right;
 * lit at 2 brightens the first, 1 the second.
 */
#include "views/RunLamps.h"

#include "shell/Colours.h"

RunLamps::~RunLamps() = default;

void RunLamps::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    // Four steps of 3.25 make the height of 13 centred here.
    const float top = (h - 13.0f) / 2.0f;

    auto dot = [&g] (float x, float y, bool on)
    {
        const float d = on ? 4.6f : 3.8f;
        g.setColour (on ? colours::text : colours::dim.withAlpha ((juce::uint8) 0xb2));
        g.fillEllipse (juce::Rectangle<float> (d, d).withCentre ({ x, y }));
    };
    for (int i = 0; i < 5; ++i)
    {
        dot (w / 4.0f - 12.0f + 6.0f * (float) i, top + 3.25f * (float) i, lit == 2);                // falling
        dot (3.0f * w / 4.0f - 12.0f + 6.0f * (float) i, top + 13.0f - 3.25f * (float) i, lit == 1);  // rising
    }
}
