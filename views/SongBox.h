#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A combo box for choosing a song whose opening the owner can take over: while onOpen is
// set, a left click or any other way of opening the box calls it instead of showing the
// box's own popup. Items, selection and text stay the combo box's. Message thread only.
class SongBox : public juce::ComboBox
{
public:
    ~SongBox() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void showPopup() override;

    std::function<void()> onOpen;
};
