/*
 * Loads the settings into memory and writes changes back. The constructor fills the set from the
 * file, a changed value sets the flag through propertyChanged, and save clears it. zevoSettings
 * creates the holder at first use; its destruction at JUCE's shutdown writes what is still
 * unsaved.
 */
#include "shell/Settings.h"
#include "platform/SettingsFile.h"
#include "platform/UserFolders.h"

#include <juce_events/juce_events.h>

namespace zevo
{
SettingsFile::SettingsFile (const juce::File& settingsFile)
    : juce::PropertySet (false), file (settingsFile)
{
    juce::StringPairArray values (false);
    tolvane::readSettingsFile (file, values);
    for (int i = 0; i < values.size(); ++i)
        setValue (values.getAllKeys()[i], values.getAllValues()[i]);
    // Filling the set raised the flag through propertyChanged; without this reset a mere load
    // would rewrite the file.
    changed = false;
}

SettingsFile::~SettingsFile() { saveIfNeeded(); }

void SettingsFile::propertyChanged() { changed = true; }

bool SettingsFile::save()
{
    juce::StringPairArray values;
    {
        const juce::ScopedLock held (getLock());
        values = getAllProperties();
    }
    if (tolvane::writeSettingsFile (file, values).failed())
        return false;
    // Cleared only after a successful write, so saveIfNeeded tries again after a failure.
    changed = false;
    return true;
}

bool SettingsFile::saveIfNeeded() { return ! changed || save(); }

namespace
{
// Held by JUCE's shutdown list rather than a function-local static: a static
// would outlive JUCE and save the file after the framework shut down.
struct SettingsHolder : private juce::DeletedAtShutdown
{
    SettingsHolder() : file (tolvane::settingsFile()) {}
    ~SettingsHolder() override { clearSingletonInstance(); }

    SettingsFile file;

    JUCE_DECLARE_SINGLETON (SettingsHolder, false)
};

JUCE_IMPLEMENT_SINGLETON (SettingsHolder)
} // namespace
} // namespace zevo

zevo::SettingsFile& zevoSettings()
{
    return zevo::SettingsHolder::getInstance()->file;
}
