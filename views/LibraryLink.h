#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A line of clickable text with a pointing hand: brighter under the mouse, calls onClick
// when a press is released over it. Centred between two dashed rules, or from the left
// edge without them. The owner writes the text and repaints. Message thread only.
class LibraryLink : public juce::Component,
                    public juce::SettableTooltipClient
{
public:
    LibraryLink();

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    std::function<void()> onClick;
    bool centred = true;
    juce::String text;
    bool hovered = false;

    // The text box's width in the font of the current hover state: the text plus 12.
    float textBoxWidth() const;

private:
    juce::Font font() const;
};
