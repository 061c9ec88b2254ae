#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <cstdlib>

// The fuzz input as a file on disk, as the processor opens songs and takes from
// files. HOME and the XDG folders point at a folder of the run's own first, so no
// target reads or writes the real home; the folder goes when the run ends.
namespace zevo::fuzz
{
inline const juce::File& scratchFolder()
{
    static const juce::File folder = [] {
        auto f = juce::File::createTempFile ("fuzz");
        f.createDirectory();
        for (const char* v : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_MUSIC_DIR", "XDG_CACHE_HOME" })
            setenv (v, f.getFullPathName().toRawUTF8(), 1);
        return f;
    }();
    // Registered after the folder's own destructor, so it runs before it.
    static const bool removedAtExit = std::atexit ([] { folder.deleteRecursively(); }) == 0;
    (void) removedAtExit;
    return folder;
}

inline juce::File inputFile (const uint8_t* data, size_t size, const char* name)
{
    const auto file = scratchFolder().getChildFile (name);
    file.replaceWithData (data, size);
    return file;
}
} // namespace zevo::fuzz
