#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class TolvaneChordsProcessor;

// The SONG LAB tab's panel. For now an empty panel in its place with the callbacks the
// window assigns; the chips, making and saving come with the panel's own build. It keeps
// the one rule the window relies on: an audition it started ends when the panel hides
// or goes, so no chord is left sounding. Message thread only.
class ProgressionsPanel : public juce::Component,
                          public juce::SettableTooltipClient
{
public:
    explicit ProgressionsPanel (TolvaneChordsProcessor& processor);
    ~ProgressionsPanel() override;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override;

    // A chord of the panel sounds through the processor's audition words until endAudition.
    void startAudition (int root, int quality, int bass);
    void endAudition();
    bool auditioning() const noexcept { return auditionOn; }

    std::function<void (const juce::String& suggested, std::function<void (const juce::String&)> answer)> askName;
    std::function<void()> onOpenLibrary;

private:
    TolvaneChordsProcessor& processor;
    bool auditionOn = false;
};
