#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The mod wheel in its slot: the thumb at the wheel's position and, while the wheel climbs
// the voicing, one dot per voicing step. The window's tick writes the five fields together
// and repaints. Message thread only.
class ModWheelView : public juce::Component,
                     public juce::SettableTooltipClient
{
public:
    ~ModWheelView() override;
    void paint (juce::Graphics&) override;

    int value = 0;        // 0 bottom .. 127 top
    int step = 0;         // the voicing step in force
    int steps = 5;        // voicing steps (5, or 9 with the arpeggio)
    bool active = true;   // the wheel climbs the voicing
    bool accentOn = true; // gold thumb and step

    // The thumb's centre height in a view of this height (the travel's rule).
    static float thumbY (int value, float height);
};
