#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class TolvaneChordsProcessor;

// The main window. So far it holds the record controls; the rest of its views
// come with the window's own build.
class TolvaneChordsEditor : public juce::Component
{
public:
    explicit TolvaneChordsEditor (TolvaneChordsProcessor& processor);
    ~TolvaneChordsEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Shows the components of currentTab and hides those of the other tabs.
    void applyTab();

    // The record controls' handlers (the button's toggle has flipped already).
    void onRecStop();
    void onClearTake();

    TolvaneChordsProcessor& chordsProcessor;
    std::function<void()> onRebuild;
    int currentTab = 0;

    // The RECORD tab's take controls.
    juce::TextButton recButton;
    juce::TextButton clearTakeButton;
    juce::TextButton takesButton;
    juce::Label analysisLabel;
    int analysedNoteCount = -1;
    bool analysedWhileRecording = false;

    static constexpr int windowWidth = 940;
    static constexpr int windowHeight = 813;

private:
    void buildRecordControls();
    void setRecText();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolvaneChordsEditor)
};
