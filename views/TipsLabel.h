#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The line under the keyboards: a dimmed "TRY NEXT" and the suggested next chords after
// it. The window sets the text (the translated head, then the chords) and `colour`.
// The main window names it as its nested TolvaneChordsEditor::TipsLabel. Message thread only.
class TipsLabel : public juce::Label
{
public:
    void paint (juce::Graphics&) override;

    juce::Colour colour { 0xfff2c45a }; // the suggestions' colour

    // The text as drawn: the head in small letters, three blanks, then the chords.
    juce::AttributedString attributedText() const;
};
