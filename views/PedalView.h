#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The sustain pedal, glowing red while it is down, over its "SUSTAIN" label.
// The window's tick writes `down` and repaints. Message thread only.
class PedalView : public juce::Component,
                  public juce::SettableTooltipClient
{
public:
    ~PedalView() override;
    void paint (juce::Graphics&) override;

    bool down = false;
};
