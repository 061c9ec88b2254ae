#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The way home: a title naming where the way leads and the ending in use, then a chain of
// boxes, one per chord of the way, with the chord reached highlighted (blinking while
// `pulsing`). The window's tick writes the fields and repaints. Message thread only.
class WayHomeView : public juce::Component,
                    public juce::SettableTooltipClient
{
public:
    struct Step
    {
        juce::String chord; // root and quality suffix, as the window names chords
        juce::String roman; // the roman numeral as the engine publishes it
    };

    void paint (juce::Graphics&) override;

    int target = 0;          // 0 home, 1 bridge, 2 chorus, 3 verse, 4 pre-chorus
    bool pulsing = false;
    std::vector<Step> steps; // in playing order
    int currentStep = 0;     // the chord reached
    juce::String ending;     // the ending's name as the engine names it; may be empty

    // The title key of a target (limited to 0..4), translated where it is drawn.
    static const char* titleKey (int target);

    // Box i's rectangle for the view's size (the box width never below 0).
    juce::Rectangle<int> boxBounds (int i) const;

    static constexpr int titleWidth = 150, boxGap = 8;
};
