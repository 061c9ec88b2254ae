#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The six letters A to F that pick a swing preset (tolvane::kSwingPresets); the letter of
// the preset in force is lit. The window's tick writes `value` and repaints; a press
// reports the letter's index. Message thread only.
class SwingLetters : public juce::Component,
                     public juce::SettableTooltipClient
{
public:
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    std::function<void (int)> onPick; // the preset index 0..5
    float value = 50.0f;              // the swing percent in force

    // True when letter i (0..5) lights for this swing percent.
    static bool lights (int letter, float value);
};
