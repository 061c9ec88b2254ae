#pragma once

#include <juce_core/juce_core.h>

// Where a take dragged out of the window is written: a folder of this user's alone,
// so no one else can read the take, plant a file at its name or swap the folder.
namespace tolvane
{
// A real folder (no symbolic link), owned by this user, mode 0700.
bool isPrivateFolder (const juce::File& folder);

// The folder itself, created with mode 0700 when missing; an empty File when it
// is not private (then nothing is written there).
juce::File privateFolder (const juce::File& folder);

// The export folder: "zevo-export" in $XDG_RUNTIME_DIR, else "zevo-export-<uid>" in
// the temporary folder ($TMPDIR, else /tmp); checked on every call.
juce::File exportFolder();

// Writes the bytes as `name` in a private folder, whole or not at all: to a new
// temporary name there first, flushed and checked, then renamed onto the name
// (which replaces whatever sat there, a symbolic link included, never following it).
// On any failure nothing is left behind and the result is an empty File.
juce::File writeWholeFile (const juce::File& folder, const juce::String& name, const void* data, size_t size);
} // namespace tolvane
