#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The card of the ABOUT tab: maker, product, subtitle and the version line, centred.
// The window writes `version` when the tab is shown. Message thread only.
class AboutPanel : public juce::Component
{
public:
    void paint (juce::Graphics&) override;

    juce::String version; // tr ("Version") + " 1.0.30"; empty until the window writes it

    // The subtitle's key, translated where it is drawn.
    static constexpr const char* subtitleKey = NEEDS_TRANS ("One key plays a whole chord, with a human touch");
};
