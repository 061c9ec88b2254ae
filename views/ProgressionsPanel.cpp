#include "views/ProgressionsPanel.h"
#include "processor/PluginProcessor.h"

ProgressionsPanel::ProgressionsPanel (TolvaneChordsProcessor& p) : processor (p) {}

ProgressionsPanel::~ProgressionsPanel() { endAudition(); }

void ProgressionsPanel::visibilityChanged()
{
    if (! isVisible())
        endAudition();
}

void ProgressionsPanel::paint (juce::Graphics&) {}

void ProgressionsPanel::startAudition (int root, int quality, int bass)
{
    // The chord words first: the audio thread reads them once it sees the press counter move.
    processor.auditionRoot.store (root);
    processor.auditionQuality.store (quality);
    processor.auditionBass.store (bass);
    processor.auditionPress.fetch_add (1);
    auditionOn = true;
}

void ProgressionsPanel::endAudition()
{
    if (! auditionOn)
        return;
    auditionOn = false;
    processor.auditionRelease.fetch_add (1);
}
