#include "shell/Settings.h"
#include "platform/UserFolders.h"

namespace zevo
{
juce::PropertiesFile::Options settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "ZEVO";
    options.filenameSuffix = ".settings";
    options.folderName = "Tolvane/ZEVO";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

namespace
{
// Held by JUCE's shutdown list rather than a function-local static: a static
// would outlive JUCE and save the file after the framework shut down.
struct SettingsHolder : private juce::DeletedAtShutdown
{
    SettingsHolder() : file (tolvane::settingsFile(), settingsOptions()) {}
    ~SettingsHolder() override { clearSingletonInstance(); }

    juce::PropertiesFile file;

    JUCE_DECLARE_SINGLETON (SettingsHolder, false)
};

JUCE_IMPLEMENT_SINGLETON (SettingsHolder)
} // namespace
} // namespace zevo

juce::PropertiesFile& zevoSettings()
{
    return zevo::SettingsHolder::getInstance()->file;
}
