#pragma once

#include <juce_core/juce_core.h>

// The per-user settings file on disk: JUCE's XML properties format, a root
// "PROPERTIES" holding one "VALUE" per key with "name" and "val". Read through the
// same guard as every file from outside, written through the checked writer.
// Message thread.
namespace tolvane
{
// Far above a file of a few keys; a larger one is refused unread.
constexpr int64_t kMaxSettingsFileBytes = 1024 * 1024;

enum class SettingsRead
{
    missing,  // no file: every key takes its default
    read,     // the keys are in `into`
    setAside, // not a settings file (damaged, too large, no XML, another root): renamed aside
    notAFile  // a folder, pipe or device in its place, or a file that cannot be opened: left as it is
};

// Reads the keys into `into` (emptied first). A damaged file is renamed beside the
// file its links lead to, as "<name> (unreadable).settings" (or "(unreadable 2)"
// and on), so that the next save starts afresh without losing it.
SettingsRead readSettingsFile (const juce::File& file, juce::StringPairArray& into);

// The file's text for these keys.
juce::String settingsText (const juce::StringPairArray& values);

// Writes the keys; on failure the old file is as it was.
juce::Result writeSettingsFile (const juce::File& file, const juce::StringPairArray& values);
} // namespace tolvane
