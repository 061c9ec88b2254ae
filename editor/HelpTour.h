#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// The guided tour's overlay over the whole window: it dims everything but a rounded
// cut-out around the part a step explains and shows a card with the step's title, a
// counter, its text and Close, Back and Next. It knows nothing of the window's controls:
// each step brings a function that returns where to point (and may switch the tab first).
// Message thread only. It takes no mouse clicks of its own, so a click outside its
// buttons does nothing and reaches nothing underneath.
class HelpTour : public juce::Component
{
public:
    struct Step
    {
        std::function<juce::Rectangle<int>()> target; // window coordinates; empty: no target
        juce::String title;                           // both translated by the caller
        juce::String text;
    };

    // Where the card and the cut-out go for a target in an overlay of w x h (pure).
    struct Placement
    {
        juce::Rectangle<int> card, hole;
    };
    static Placement place (juce::Rectangle<int> target, int w, int h) noexcept;

    static constexpr int cardWidth = 430, cardHeight = 212;

    HelpTour();

    // Places the card, the cut-out and the buttons for the step shown; calls its target.
    void layoutCard();
    void resized() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;

    // Moving: one step on (hidden after the last), one back (not below the first), hidden.
    void next();
    void back();
    void close();

    // The counter of the step shown: "3 / 26".
    juce::String counterText() const;

    // The card's body as laid out (its own breaks for CJK text).
    juce::TextLayout bodyLayout() const;

    std::vector<Step> steps; // empty until the first tour
    int index = 0;
    juce::Rectangle<int> card;
    juce::Rectangle<int> hole;
    juce::TextButton backButton;
    juce::TextButton nextButton;
    juce::TextButton closeButton;
};
