#pragma once

#include <juce_graphics/juce_graphics.h>

// JUCE 7 wraps text only at spaces, which leaves a Japanese sentence on one line. These
// break at spaces and between CJK characters (no line starts with closing punctuation,
// none ends with opening punctuation), measuring with the font that draws the text.
namespace zevo::text
{
// True when `c` is a character that may be broken before or after without a space.
bool breaksWithoutSpace (juce::juce_wchar c);

// True when the text holds such characters.
bool hasCjk (const juce::String& text);

// Greedy lines no wider than maxWidth (a single unbreakable piece wider than that gets a
// line of its own, cut between characters only when it has no other place to break).
// Spaces at a break are dropped; "\n" always breaks.
juce::StringArray wrapLines (const juce::String& text, const juce::Font& font, float maxWidth);

// The same number of lines as wrapLines at maxWidth, at the smallest width that keeps it.
juce::StringArray balancedLines (const juce::String& text, const juce::Font& font, float maxWidth);
} // namespace zevo::text
