#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zevo::res
{
// A typeface read by FreeType straight from font data that outlives it (the plug-in's
// embedded resources). JUCE's createSystemTypefaceFor copies the data first: for the
// CJK faces, 16 MB copied and paged in while the first window opens. Glyphs load on
// demand, drawn exactly as JUCE's own FreeType faces draw them; null if the data is no
// font FreeType reads.
juce::Typeface::Ptr embeddedFaceFor (const void* data, size_t size);
} // namespace zevo::res
