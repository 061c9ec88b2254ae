#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The "KEYSWITCH" box: while an action is fresh, what the last keyswitch (or key-change,
// timing or bass-length key) did, bright and bold; otherwise, dimmer, the keyswitch
// settings in force. The window's tick writes the fields, sets and clears freshUntil
// and repaints. Message thread only.
class KeyswitchDisplay : public juce::Component,
                         public juce::SettableTooltipClient
{
public:
    ~KeyswitchDisplay() override;
    void paint (juce::Graphics&) override;

    juce::String action;
    juce::String detail;
    juce::String stateText;
    juce::uint32 freshUntil = 0; // millisecond counter the action stays fresh until; 0 = settled
};
