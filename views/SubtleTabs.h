#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// The row of text tabs across the main window. The window writes the texts, their order,
// the selected and the marked tab, and repaints; a click reports the tab's index.
// Message thread only.
class SubtleTabs : public juce::Component,
                   public juce::SettableTooltipClient
{
public:
    ~SubtleTabs() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // The rectangle tab `index` takes in the row; empty when no place shows it.
    juce::Rectangle<int> tabBounds (int index) const;

    std::function<void (int)> onChange;
    juce::StringArray tabs;
    std::vector<int> order;   // entry j: the tab standing at place j from the left
    int selected = 0;
    int hoverTab = -1;
    int markedTab = -1;

    // The tab font: 12.5 bold, kerning 0.18; 16.25 and 0.036 in Japanese and Korean.
    static juce::Font tabFont();

private:
    int hitTab (juce::Point<int> position) const;
    const std::vector<int>& tabWidths() const;

    // Text widths, measured again only when the texts or the language change.
    mutable juce::StringArray measuredTabs;
    mutable int measuredLanguage = 0;
    mutable std::vector<int> widths;
};
