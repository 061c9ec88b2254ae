#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// Reading a file that came from outside (the user's folders can hold links, pipes
// and devices under any name): opened without blocking, so a pipe with no writer
// never hangs the caller, checked to be a regular file on the descriptor itself,
// and refused unread past a cap, so a link to /dev/zero or a huge file is never
// pulled into memory. Message thread, or whichever thread reads a file; never the
// audio thread.
namespace tolvane
{
enum class FileRead
{
    read,     // the bytes are in `out`
    missing,  // nothing at the name (or a link to nothing)
    notAFile, // a folder, a pipe, a device or a socket
    tooLarge, // more bytes than the cap
    failed    // there, but could not be opened or read
};

FileRead readRegularFile (const juce::File& file, juce::MemoryBlock& out, int64_t maxBytes);

// The name leads (through its links) to a regular file: what a listing may show.
bool isRegularFile (const juce::File& file);
} // namespace tolvane
