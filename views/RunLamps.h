#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Two lamps of five dots: the left one lit while runs fall (2), the right one while they
// rise (1). The window's tick writes `lit` and repaints. Message thread only.
class RunLamps : public juce::Component,
                 public juce::SettableTooltipClient
{
public:
    ~RunLamps() override;
    void paint (juce::Graphics&) override;

    int lit = 0; // 0 none, 1 right (rising), 2 left (falling)
};
