#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class TolvaneChordsProcessor;

// The RECORD tab's box the take is dragged out of: a drag that starts here writes
// the take as a MIDI file and hands that file to the desktop's drag and drop.
// Message thread.
class DragMidiBox : public juce::Component,
                    public juce::SettableTooltipClient
{
public:
    explicit DragMidiBox (TolvaneChordsProcessor& processor);
    ~DragMidiBox() override;

    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // What the box says for a note count.
    static juce::String text (int noteCount);

    int noteCount = 0; // note-ons in the take; 0: nothing to drag
    TolvaneChordsProcessor& processor;
    bool dragging = false; // one gesture writes one file

    // Starts the external drag of the files (not movable) from the source; false when
    // it could not start, and then `ended` is never called. The desktop's drag and
    // drop unless a test puts its own here.
    using DragStarter = std::function<bool (const juce::StringArray& files, juce::Component* source,
                                            std::function<void()> ended)>;
    DragStarter startDrag;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DragMidiBox)
};
