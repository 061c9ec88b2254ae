#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An on/off switch drawn as a small square lamp, glowing when on, followed by its text.
// Text and state are the toggle button's own. Message thread only.
class LedToggle : public juce::ToggleButton
{
public:
    using juce::ToggleButton::ToggleButton;
    ~LedToggle() override;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};
