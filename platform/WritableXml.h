#pragma once

#include <juce_core/juce_core.h>

// Elements read from outside that are kept and written back (a newer version's
// data in the Song Lab file and in the saved state, a settings value that is XML).
// Any thread but the audio thread.
namespace tolvane
{
// The element as the reader saw it, in a form XML 1.0 allows: JUCE's parser takes
// "&#1;" and the like, a repeated attribute (the reader uses the first) and names
// XML forbids, which its writer would write back as they are. Its text reads back
// as it was read (runs joined into one after the child elements, line ends as
// '\n', blank runs gone), so any of JUCE's formats can write it. The nesting guard
// has bounded its depth.
juce::XmlElement writableXmlCopy (const juce::XmlElement& e);

// The text without the characters XML 1.0 cannot carry.
juce::String xmlCharactersOnly (const juce::String& text);
} // namespace tolvane
