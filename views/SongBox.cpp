#include "views/SongBox.h"

SongBox::~SongBox() = default;

void SongBox::mouseDown (const juce::MouseEvent& e)
{
    if (! onOpen)
    {
        juce::ComboBox::mouseDown (e);
        return;
    }
    // isEnabled() looks up the parent chain too.
    if (isEnabled() && e.mods.isLeftButtonDown())
        onOpen();
}

void SongBox::mouseDrag (const juce::MouseEvent& e)
{
    if (! onOpen)
        juce::ComboBox::mouseDrag (e);
}

void SongBox::mouseUp (const juce::MouseEvent& e)
{
    if (! onOpen)
        juce::ComboBox::mouseUp (e);
}

void SongBox::showPopup()
{
    if (! onOpen)
    {
        juce::ComboBox::showPopup();
        return;
    }
    // The handler may rebuild the window and take this box with it.
    juce::Component::SafePointer<SongBox> self (this);
    auto open = onOpen; // a copy: the handler may reassign onOpen while it runs
    open();
    if (self != nullptr)
        hidePopup(); // clears the active mark the box set before it asked for its popup
}
