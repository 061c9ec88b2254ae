#pragma once

#include "music/MelodyGuide.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The SCALE picture of the PLAY tab: one octave of key cells, each note coloured by its
// role over the chord that sounds and labelled with its name and its interval above the
// root; the chord's name on the left, a legend of the colours on the right.
//
// Message thread only. The main window's frame update writes the fields and repaints;
// the view reads nothing else but the language in force. Its 41 ms timer runs only while
// the flash fades (about 4.2 s after a new chord or after the view is shown), and never
// while it is hidden.
class MelodyGuideView : public juce::Component, public juce::SettableTooltipClient, private juce::Timer
{
public:
    MelodyGuideView();
    ~MelodyGuideView() override;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    juce::String getTooltip() override;

    // The translated word of a role; "avoid" for any value that names none.
    static juce::String roleName (int role);

    // A new chord: the flash starts again, and its timer if the view is showing.
    void restartFlash();
    // One step of the fade, as the timer takes it (public for tests).
    void tick();
    bool isFading() const { return isTimerRunning(); }

    tolvane::MelodyGuide guide;
    int root = -1;
    int quality = -1;
    bool hasChord = false;
    float flash = 0.0f;
    juce::String chordName;

    static constexpr int flashPeriodMs = 41;
    static constexpr float flashDecay = 0.956278f;

private:
    void timerCallback() override;

    void paintHeader (juce::Graphics&, float w, float h) const;
    void paintLegend (juce::Graphics&, float w, float h) const;
    void paintKeys (juce::Graphics&, float w, float h) const;
    void paintCell (juce::Graphics&, int pc, bool black, juce::Rectangle<float> cell) const;
    // The cell's role colour, or transparent when it has none.
    juce::Colour cellColour (int pc) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MelodyGuideView)
};
