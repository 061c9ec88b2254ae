#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The globe that opens the language menu: one frame of the embedded globe strip, the
// "open" frame while the menu is open, the hover frames while the mouse is over it.
// Message thread only.
class LanguageButton : public juce::Component,
                       public juce::SettableTooltipClient
{
public:
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    std::function<void()> onClick; // on mouse-down; opens the language menu
    bool menuOpen = false;         // set by the window while its menu is open

    // The strip's frame shown now: 1 while the menu is open, plus 4 under the mouse.
    int frame() const noexcept;

private:
    bool mouseOver = false;
};
