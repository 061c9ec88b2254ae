#pragma once

#include <juce_core/juce_core.h>

// Shows a folder in the desktop's file manager: xdg-open started with an argument
// list (no shell sees the path), its output sent nowhere, and the process reaped
// by a thread of its own once it ends, so no zombie stays behind. JUCE's own
// revealToUser goes through a shell with unsafe quoting. Message thread.
namespace tolvane
{
// False when the folder is no folder or the program could not be started.
bool revealFolder (const juce::File& folder);

// The children still waiting to be reaped (tests).
int revealsRunning();
} // namespace tolvane
