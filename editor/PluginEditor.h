#pragma once

#include "engine/harmony/Palettes.h"
#include "music/Suggestions.h"
#include "views/TipsLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

class TolvaneChordsProcessor;

// The main window. So far it holds the record controls; the rest of its views
// come with the window's own build.
class TolvaneChordsEditor : public juce::Component
{
public:
    // The TRY NEXT line under the keyboards, a view of its own (views/TipsLabel.h).
    using TipsLabel = ::TipsLabel;

    explicit TolvaneChordsEditor (TolvaneChordsProcessor& processor);
    ~TolvaneChordsEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    // Shows the components of currentTab and hides those of the other tabs.
    void applyTab();

    // The record controls' handlers (the button's toggle has flipped already).
    void onRecStop();
    void onClearTake();
    // The Takes menu (editor/TakesMenu.cpp): the stored takes newest first, shown
    // attached to takesButton; the chosen one loaded as the take.
    void onTakesButton();
    void onTakeChosen (int result);
    static bool takeFileOrder (const juce::File& a, const juce::File& b);
    // The menu's result handler: it holds the window weakly, as the menu may answer
    // after the window is gone.
    static std::function<void (int)> takeMenuHandler (juce::Component::SafePointer<TolvaneChordsEditor> window);
    // The take files the menu was built from, for its result.
    juce::Array<juce::File> takeMenuFiles;

    // Next-chord suggestions: thin calls over music/Suggestions (message thread).
    int octaveForSuggestions() const;
    int sectionForSuggestions() const;
    void currentPre (tolvane::BridgePalette& out) const;
    void currentBridge (tolvane::BridgePalette& out) const;
    // root above the key in force (0..11) and quality of the chord just played.
    void updateSuggestions (int root, int quality);

    // The hover text of a key of the chord-key keyboard (music/KeyDescription).
    juce::String describeKey (int note) const;

    TolvaneChordsProcessor& chordsProcessor;

    // The chords played, as the 33 ms tick counts them for the suggestions.
    int recentRoots[4] {};
    int recentCount = 0;
    int sectionChordCount = 0;

    // What the TRY NEXT line and the chord-key keyboard's glow show.
    juce::String tipsText;
    uint32_t tipsColour = 0;
    uint64_t bestMask = 0;
    uint64_t otherMask = 0;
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

    float rawParam (const char* id) const;
    tolvane::music::FormView formView() const;
    tolvane::music::PaletteSettings paletteSettings() const;
    int chorusIndex() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TolvaneChordsEditor)
};
