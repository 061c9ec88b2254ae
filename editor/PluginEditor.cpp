#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

TolvaneChordsEditor::TolvaneChordsEditor (TolvaneChordsProcessor& p)
    : chordsProcessor (p)
{
    setSize (windowWidth, windowHeight);
}

TolvaneChordsEditor::~TolvaneChordsEditor() = default;

void TolvaneChordsEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff0b0b0d));
}

void TolvaneChordsEditor::applyTab()
{
    repaint();
}
