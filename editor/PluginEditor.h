#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class TolvaneChordsProcessor;

// The main window. It stands empty at its full size until its views are built.
class TolvaneChordsEditor : public juce::Component
{
public:
    explicit TolvaneChordsEditor (TolvaneChordsProcessor& processor);
    ~TolvaneChordsEditor() override;

    void paint (juce::Graphics&) override;

    // Shows the components of currentTab and hides those of the other tabs.
    void applyTab();

    TolvaneChordsProcessor& chordsProcessor;
    std::function<void()> onRebuild;
    int currentTab = 0;

    static constexpr int windowWidth = 940;
    static constexpr int windowHeight = 813;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolvaneChordsEditor)
};
