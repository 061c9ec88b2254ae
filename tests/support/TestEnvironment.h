#pragma once

#include <string>

// Points HOME, the XDG folders and TMPDIR at a fresh temporary folder before
// anything reads them, so no test touches the real home or leaves files in the
// system's temp folder; the folder is removed when the process exits. Call first
// thing in main.
namespace zevo::test
{
struct TempHome
{
    std::string root;     // the temporary home
    std::string data;     // XDG_DATA_HOME
    std::string config;   // XDG_CONFIG_HOME
    std::string music;    // XDG_MUSIC_DIR
    std::string cache;    // XDG_CACHE_HOME
    std::string runtime;  // XDG_RUNTIME_DIR (mode 0700, where exported takes go)
};

const TempHome& useTempHome();

// Lists every regular file below a folder (relative paths, sorted).
std::string listFiles (const std::string& folder);
} // namespace zevo::test
