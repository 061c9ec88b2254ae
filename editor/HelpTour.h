#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The guided tour's overlay over the whole window. For now it stands in its place,
// hidden and empty; its steps and card come with the tour's own build.
class HelpTour : public juce::Component
{
public:
    HelpTour() { setVisible (false); }
};
