/*
 * Works out where the user's files belong; it only builds paths and creates nothing. dataFolder
 * and settingsFile add their own part to the base that xdgFolder finds, and defaultSongsFolder
 * does the same on userMusicFolder. The environment is read again on each call.
 */
#include "platform/UserFolders.h"

#include <cstdlib>

namespace tolvane
{
juce::File xdgFolder (const char* variable, const char* fallbackBelowHome)
{
    if (const char* value = std::getenv (variable))
    {
        // An empty value fails the test below and so counts as unset.
        const juce::String path { juce::CharPointer_UTF8 (value) };
        // The XDG rules ignore relative values.
        if (juce::File::isAbsolutePath (path) && path.startsWithChar ('/'))
            return juce::File (path);
    }
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (fallbackBelowHome);
}

juce::File dataFolder()
{
    return xdgFolder ("XDG_DATA_HOME", ".local/share").getChildFile ("Tolvane/ZEVO");
}

juce::File settingsFile()
{
    return xdgFolder ("XDG_CONFIG_HOME", ".config").getChildFile ("Tolvane/ZEVO/ZEVO.settings");
}

juce::File userMusicFolder()
{
    // Not through xdgFolder, because the fallback is JUCE's music folder and not a fixed path
    // below home.
    if (const char* value = std::getenv ("XDG_MUSIC_DIR"))
    {
        const juce::String path { juce::CharPointer_UTF8 (value) };
        if (path.startsWithChar ('/'))
            return juce::File (path);
    }
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory);
}

juce::File defaultSongsFolder()
{
    return userMusicFolder().getChildFile ("Tolvane/ZEVO/Songs");
}
} // namespace tolvane
