#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A note card laid over the whole main window: it dims everything behind it and shows a
// 560 x 340 card with a title, a body and two buttons. It only reports how it was closed;
// the owner hides it. Message thread only.
class NoteOverlay : public juce::Component
{
public:
    NoteOverlay();

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    juce::String title;
    juce::String body;                   // may hold line breaks
    juce::TextButton firstButton;        // onClose (false)
    juce::TextButton secondButton;       // onClose (true)
    std::function<void (bool)> onClose;  // false: first button or a press outside the card

    static constexpr int cardWidth = 560, cardHeight = 340;

    // The card, centred in the overlay.
    juce::Rectangle<int> card() const;

    // The body's text as laid out in the card (its own breaks for CJK text).
    juce::TextLayout bodyLayout() const;

private:
    void close (bool second);
};
