#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the keys of a piano keyboard lie in a view of w by h pixels: white keys share
// the width, black keys sit centred on the border between their white neighbours. Pure
// arithmetic, shared by the keyboard's painting, hit-testing and its repaint strips.
struct KeyboardGeometry
{
    // The notes lowNote..highNote, brought into MIDI's 0..127; empty when highNote < lowNote.
    KeyboardGeometry (int lowNote, int highNote, float width, float height, float keysTop, float blackRatio);

    static bool isBlack (int note) noexcept;

    bool empty() const noexcept { return high < low; }
    bool contains (int note) const noexcept { return note >= low && note <= high; }

    // White keys from the lowest note up to n, n excluded (0 outside the range).
    int before (int note) const noexcept;
    float left (int note) const noexcept;
    float right (int note) const noexcept;
    juce::Rectangle<float> keyRect (int note) const noexcept;

    // The note under a point, black keys first; -1 above the keys or outside the view.
    int noteAt (juce::Point<float> p) const noexcept;

    int low = 0, high = -1;
    float w = 0, h = 0, top = 0, ratio = 0;
    int whiteCount = 0;
    float kw = 0; // a white key's width; 0 when there are none
};
