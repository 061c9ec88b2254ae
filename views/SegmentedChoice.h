#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// A row of equal cells bound to one choice parameter: the chosen cell bright and bold; a
// press or a drag across the row picks the cell under the mouse. A press, its drags and
// its release are one change gesture for the host. Message thread only (the attachment
// brings changes from other threads over asynchronously).
class SegmentedChoice : public juce::Component,
                        public juce::SettableTooltipClient
{
public:
    SegmentedChoice (juce::RangedAudioParameter& parameter, const juce::StringArray& texts);
    ~SegmentedChoice() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // The cell rectangles, one per text (at least one), over the full height.
    juce::Array<juce::Rectangle<float>> cells() const;

    // Picks the cell under x and sets the parameter as part of the running gesture.
    void dragTo (int x);

    using CellPainter = std::function<void (juce::Graphics&, juce::Rectangle<float> cell, int index, bool selected)>;

    juce::StringArray texts;
    CellPainter cellPainter;             // when set, draws every cell instead of its text
    juce::ParameterAttachment attachment;
    int selected = -1;                   // the index the parameter reports
    bool dotStyle = false;               // a line with a dot per cell under the texts

private:
    void parameterChanged (float value);

    bool inGesture = false; // a press began a gesture that its release has not ended yet
};
