#include "tests/support/TestEnvironment.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace zevo::test
{
namespace fs = std::filesystem;

const TempHome& useTempHome()
{
    static TempHome home = []
    {
        std::string pattern = (fs::temp_directory_path() / "zevo-test-XXXXXX").string();
        TempHome h;
        h.root = mkdtemp (pattern.data());
        h.data = h.root + "/data";
        h.config = h.root + "/config";
        h.music = h.root + "/music";
        h.cache = h.root + "/cache";
        setenv ("HOME", h.root.c_str(), 1);
        setenv ("XDG_DATA_HOME", h.data.c_str(), 1);
        setenv ("XDG_CONFIG_HOME", h.config.c_str(), 1);
        setenv ("XDG_MUSIC_DIR", h.music.c_str(), 1);
        setenv ("XDG_CACHE_HOME", h.cache.c_str(), 1);
        h.runtime = h.root + "/runtime";
        fs::create_directory (h.runtime);
        fs::permissions (h.runtime, fs::perms::owner_all, fs::perm_options::replace);
        setenv ("XDG_RUNTIME_DIR", h.runtime.c_str(), 1);
        return h;
    }();
    return home;
}

std::string listFiles (const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    if (fs::exists (folder, ec))
        for (auto& entry : fs::recursive_directory_iterator (folder, ec))
            if (entry.is_regular_file())
                names.push_back (fs::relative (entry.path(), folder).string());
    std::sort (names.begin(), names.end());
    std::string out;
    for (auto& n : names)
        out += n + "\n";
    return out;
}
} // namespace zevo::test
