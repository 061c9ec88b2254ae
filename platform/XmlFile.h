#pragma once

#include "platform/CheckedRead.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>

// Reading and writing the plug-in's own XML files (songs, takes). Message thread.
namespace tolvane
{
// Far above any song or take file the plug-in writes (a take of 20 000 notes is
// under a megabyte); a larger file is refused unread.
constexpr int64_t kMaxXmlFileBytes = 64 * 1024 * 1024;

// The file's root element: null when it cannot be read, is larger than the cap,
// is not well-formed UTF-8 (JUCE's string and parser step over a multi-byte
// character by its first byte alone, so a cut one at the end reads past the file),
// fails the nesting guard or does not parse.
std::unique_ptr<juce::XmlElement> readXmlFileGuarded (const juce::File& file);

// The same with its own cap, saying why nothing came back: `outcome` is
// FileRead::read with a null result for bytes that are no XML the guard passes.
std::unique_ptr<juce::XmlElement> readXmlFileGuarded (const juce::File& file, int64_t maxBytes, FileRead& outcome);

// A character XML 1.0 can carry.
bool isXmlCharacter (juce::juce_wchar c) noexcept;

// The text without the characters XML 1.0 cannot carry (control characters, and
// what a cut UTF-8 sequence decodes to): JUCE would write them as references that
// no XML reader takes.
juce::String xmlCleanText (const juce::String& text);

// Writes the text through writeFileChecked: a failed write leaves an existing file
// as it was, and a symbolic link at the name keeps leading to the updated file.
bool replaceFileWith (const juce::File& target, const juce::String& text);
} // namespace tolvane
