#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// Text from outside (a host's saved state, song, take and Song Lab files) is
// checked here before JUCE's XML parser sees it. The parser recurses once per
// nesting level, so text some ten thousand levels deep overflows the stack; it
// loops for ever on a processing instruction followed by text inside an element
// ("<a><?x?>t</a>"); and it expands the entities of a document type declaration
// into elements (and the text of an unknown entity too). It also carries on
// after most errors, so the check follows its grammar rather than XML's.
// Nothing the plug-in or JUCE's writer produces is refused.
// Any thread but the audio thread (parsing allocates).
namespace tolvane
{
// Far above anything the plug-in writes (a state is two levels deep, its files a
// handful), far below what the parser survives on a small host thread's stack.
constexpr int kMaxXmlDepth = 256;

// Whether XML text of that many bytes (UTF-8) may be parsed: it nests at most
// maxDepth elements deep (the root alone is 1); it has no document type declaration, no processing
// instruction after the root element begins, no entity but the five named ones
// and character references, and only ASCII inside tags outside quoted values
// (where the parser's idea of a letter or a space depends on the locale). The
// depth count never counts fewer levels than the parser would open. Linear, no
// allocation.
bool xmlSafeToParse (const char* text, size_t numBytes, int maxDepth = kMaxXmlDepth) noexcept;

// Whether the bytes up to the first zero (or the end) are well-formed UTF-8.
// JUCE's parser steps over a multi-byte character by its first byte alone, so a
// cut or false sequence near the end of a text makes it read past the text.
bool utf8WellFormed (const char* text, size_t numBytes) noexcept;

// Parses text that passed the check; null when it did not, or does not parse.
// Text only: JUCE's parser reading a file would also read the files its
// declarations name.
std::unique_ptr<juce::XmlElement> parseXmlGuarded (const juce::String& text, int maxDepth = kMaxXmlDepth);
} // namespace tolvane
