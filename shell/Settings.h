#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The one per-user settings file of the process, shared by every instance:
// "language", "hoverHelp", "sunSky", "songFolder". Created on first use.
juce::PropertiesFile& zevoSettings();

namespace zevo
{
// The options the settings file is made with (also used to read it back in tests).
juce::PropertiesFile::Options settingsOptions();
} // namespace zevo
