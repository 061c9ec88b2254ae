#include "views/LedToggle.h"

#include "shell/Colours.h"
#include "shell/ZevoLookAndFeel.h"

LedToggle::~LedToggle() = default;

void LedToggle::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const int w = getWidth(), h = getHeight();
    const float c = ((float) h - 9.0f) / 2.0f; // the lamp's top: the 9 px lamp centred on h / 2
    const bool on = getToggleState();

    if (on)
    {
        g.setColour (colours::text.withAlpha ((juce::uint8) 0x12));
        g.fillRoundedRectangle (-1.8f, c - 4.8f, 18.6f, 18.6f, 5.0f);
        g.fillRoundedRectangle (-0.2f, c - 3.2f, 15.4f, 15.4f, 4.0f);
        g.fillRoundedRectangle (1.4f, c - 1.6f, 12.2f, 12.2f, 3.0f);
        g.setColour (colours::text);
        g.drawRect (juce::Rectangle<float> (3.0f, c, 9.0f, 9.0f), 1.3f);
        g.fillRect (juce::Rectangle<float> (5.6f, c + 2.6f, 3.8f, 3.8f));
    }
    else
    {
        g.setColour (colours::dim.withAlpha ((juce::uint8) (highlighted ? 0x99 : 0x66)));
        g.fillRect (juce::Rectangle<float> (3.5f, c + 0.5f, 8.0f, 8.0f));
    }

    g.setColour (on ? colours::text : colours::dim);
    g.setFont (juce::Font (languageSize (12.5f, 16.25f)));
    // The text box ends at the button's edge, so a long text ends in its ellipsis.
    g.drawText (getButtonText(), juce::Rectangle<int> (19, 0, juce::jmax (0, w - 19), h),
                juce::Justification::centredLeft, true);
}
