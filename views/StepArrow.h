#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A small triangle that steps a pattern or accent choice back (-1) or on (+1): brighter
// under the mouse, onClick on a release inside it. Message thread only.
class StepArrow : public juce::Component
{
public:
    explicit StepArrow (int direction);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    std::function<void()> onClick;
    int direction; // -1 points left, +1 right

private:
    bool mouseOver = false;
};
