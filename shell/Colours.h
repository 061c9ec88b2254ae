#pragma once

#include <juce_graphics/juce_graphics.h>

// The window's palette (ARGB), constant for the life of the process. Only the
// colours the window's controls use so far.
namespace colours
{
inline const juce::Colour glass { 0x8c0b0b0d }; // translucent boxes behind displays and buttons
} // namespace colours
