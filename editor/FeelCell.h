#pragma once

#include <juce_graphics/juce_graphics.h>

// The finger-balance cells' picture: five fingers as bars over a baseline, their heights
// the weight each finger gives (index 0 Even, 1 Natural, 2 Lively). Message thread.
void paintFeelCell (juce::Graphics& g, juce::Rectangle<float> cell, int index, bool selected);
