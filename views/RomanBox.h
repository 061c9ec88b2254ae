#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The glass box beside the chord name with the roman numeral of the chord that sounds.
// The window writes `text` and repaints. Message thread only.
class RomanBox : public juce::Component,
                 public juce::SettableTooltipClient
{
public:
    ~RomanBox() override;
    void paint (juce::Graphics&) override;

    juce::String text; // empty draws nothing
};
