#pragma once

#include <juce_core/juce_core.h>

// Where the plug-in keeps its files for this user, after the XDG base
// directories: data (Song Lab file, takes), settings, and the songs folder.
namespace tolvane
{
// $XDG_DATA_HOME/Tolvane/ZEVO, else ~/.local/share/Tolvane/ZEVO.
juce::File dataFolder();

// $XDG_CONFIG_HOME/Tolvane/ZEVO/ZEVO.settings, else ~/.config/Tolvane/ZEVO/ZEVO.settings.
juce::File settingsFile();

// The user's music folder: $XDG_MUSIC_DIR, else the one user-dirs.dirs names, else ~/Music.
juce::File userMusicFolder();

// The default songs folder: the music folder + Tolvane/ZEVO/Songs.
juce::File defaultSongsFolder();

// An XDG base folder: the variable when it holds an absolute path, else home + fallback.
juce::File xdgFolder (const char* variable, const char* fallbackBelowHome);
} // namespace tolvane
