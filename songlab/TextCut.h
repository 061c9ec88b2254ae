#pragma once

#include <cstddef>
#include <string_view>

// Texts that the user or a file gives a made part end up in the plug-in state, the
// Song Lab file and song files, and JUCE's readers and XML writers dislike control
// characters and broken UTF-8. These copy only whole, well-formed characters.
namespace tolvane
{
enum class TextRule
{
    title,     // a title the user types: no control bytes, '"', ';' or '|'
    textTitle, // a title read from a part's text: no control bytes
    label      // a roman label: ends at the first white space; no control bytes, ';' or '|'
};

// Writes into dst (room for maxBytes + 1) at most maxBytes bytes of in, NUL-terminated,
// never ending inside a character. Returns the bytes written.
size_t copyCleanText (std::string_view in, char* dst, size_t maxBytes, TextRule rule) noexcept;
} // namespace tolvane
