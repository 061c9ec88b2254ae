#pragma once

#include <juce_graphics/juce_graphics.h>

// The window's palette (ARGB). Constant for the life of the process; users take a
// colour as it is or with another alpha (colours::text.withAlpha ((juce::uint8) 0x8c)).
namespace colours
{
inline const juce::Colour bg       { 0xff121214 }; // the window background
inline const juce::Colour panel    { 0xff1e1e22 }; // dark panel shade, mixed into buttons' on-colour
inline const juce::Colour text     { 0xffe8e4da }; // main text, lines and knobs
inline const juce::Colour dim      { 0xff8a8f99 }; // captions and labels of the controls
inline const juce::Colour accent   { 0xffd9a441 }; // the gold highlight
inline const juce::Colour glass    { 0x8c0b0b0d }; // translucent boxes behind displays
inline const juce::Colour edge     { 0x40ffffff }; // thin outlines and underlines
inline const juce::Colour noteBg   { 0xf7e8e4da }; // light note cards: tooltips, the tour's card
inline const juce::Colour noteEdge { 0xffb9b4a8 }; // their outline
inline const juce::Colour noteText { 0xff1e1e22 }; // their text
inline const juce::Colour journey  { 0xffd9a441 }; // the journey view
} // namespace colours
