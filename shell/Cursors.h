#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zevo::res
{
// A closed hand, the cursor of something that can be dragged out of the window.
// Drawn here rather than taken from JUCE's DraggingHandCursor: on Linux JUCE decodes
// that one from a GIF with a decoder that indexes before its table (undefined
// behaviour the sanitizer build stops on). Message thread; make one per window.
juce::MouseCursor draggingHandCursor();
} // namespace zevo::res
