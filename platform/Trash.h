#pragma once

#include <juce_core/juce_core.h>

// The freedesktop Trash of the user's data folder, in place of the system's
// "move to Trash": $XDG_DATA_HOME/Trash (else ~/.local/share/Trash) with files/
// and info/<name>.trashinfo, so that a file manager lists the file and can put it
// back. JUCE's own moveToTrash looks for ~/.Trash first, writes no .trashinfo and
// fails where no Trash folder exists.
// Message thread or a host's thread; never the audio thread.
namespace tolvane
{
// $XDG_DATA_HOME/Trash, else ~/.local/share/Trash.
juce::File trashFolder();

// Moves a file (or folder) into the Trash: the folders are made (mode 0700) when
// missing, the name is reserved by creating its info file exclusively, then the
// file is moved. False, with the info file removed again, when anything fails (a
// Trash that is not a folder, a Trash on another file system, a file that is
// gone), so the caller's fallback runs; the file then stays where it was.
bool moveToTrash (const juce::File& file);

// The Path line's value: the absolute path, every byte but unreserved ones and
// '/' written as %XX.
juce::String trashPathEncoded (const juce::String& absolutePath);
} // namespace tolvane
