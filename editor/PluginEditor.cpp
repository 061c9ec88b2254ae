#include "editor/PluginEditor.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "shell/Colours.h"
#include "shell/I18n.h"

TolvaneChordsEditor::TolvaneChordsEditor (TolvaneChordsProcessor& p)
    : chordsProcessor (p)
{
    buildRecordControls();
    setSize (windowWidth, windowHeight);
}

TolvaneChordsEditor::~TolvaneChordsEditor() = default;

void TolvaneChordsEditor::buildRecordControls()
{
    recButton.setClickingTogglesState (true);
    recButton.setToggleState (chordsProcessor.recArmed.load(), juce::dontSendNotification);
    recButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc0392b));
    recButton.setColour (juce::TextButton::buttonColourId, colours::glass);
    recButton.setButtonText (tr (recButton.getToggleState() ? "Stop" : "Rec"));
    recButton.onClick = [this] { onRecStop(); };

    clearTakeButton.setButtonText (tr ("Clear take"));
    clearTakeButton.setColour (juce::TextButton::buttonColourId, colours::glass);
    clearTakeButton.onClick = [this] { onClearTake(); };

    // Its click handler, the Takes menu, comes with the take files.
    takesButton.setButtonText (tr ("Takes"));
    takesButton.setColour (juce::TextButton::buttonColourId, colours::glass);

    analysisLabel.setColour (juce::Label::textColourId, juce::Colour (0xffe8e4da));
    analysisLabel.setFont (juce::Font (13.0f));
    analysisLabel.setJustificationType (juce::Justification::centredLeft);

    // Until the tab row exists they are the window's only controls, shown on every tab.
    for (auto* c : { (juce::Component*) &recButton, (juce::Component*) &clearTakeButton,
                     (juce::Component*) &takesButton, (juce::Component*) &analysisLabel })
        addAndMakeVisible (c);
}

void TolvaneChordsEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff0b0b0d));
}

void TolvaneChordsEditor::resized()
{
    recButton.setBounds (30, 186, 90, 30);
    clearTakeButton.setBounds (128, 186, 110, 30);
    takesButton.setBounds (246, 186, 80, 30);
    // After the ANALYSE caption's place (its text comes with the analysis).
    analysisLabel.setBounds (100, 226, 810, 20);
}

void TolvaneChordsEditor::applyTab()
{
    repaint();
}

void TolvaneChordsEditor::setRecText()
{
    const auto text = tr (recButton.getToggleState() ? "Stop" : "Rec");
    if (recButton.getButtonText() != text)
    {
        recButton.setButtonText (text);
        recButton.repaint();
    }
}

void TolvaneChordsEditor::onRecStop()
{
    auto& p = chordsProcessor;
    const bool on = recButton.getToggleState();
    p.recArmed.exchange (on);
    if (on)
    {
        // Recording plays chords: Thru off.
        p.setPlainParameter (tolvane::pid::bypass, 0.0f);
    }
    else
    {
        p.drainRec();
        // A take with notes is there to be played back unchanged: Thru on.
        if (tolvane::countTakeNoteOns (p) > 0)
            p.setPlainParameter (tolvane::pid::bypass, 1.0f);
        p.drainRec();
        // Storing the take under the song's name comes with the take files.
    }
    setRecText();
    // The analysis line is rewritten here once the take analysis exists.
}

void TolvaneChordsEditor::onClearTake()
{
    chordsProcessor.clearTake();
    // The drag box's note count goes to 0 here once the box exists.
}
