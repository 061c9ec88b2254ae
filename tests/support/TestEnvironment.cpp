/*
 * Gives the process a private home by creating a folder, pointing environment variables into it
 * and registering its removal for exit. The separate listing helper turns a folder's contents into
 * text that compares the same from run to run.
 */
#include "tests/support/TestEnvironment.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace zevo::test
{
namespace fs = std::filesystem;

namespace
{
std::string madeRoot;
pid_t madeBy = 0;

// At exit, in the process that made it: a child that forks from a test and exits
// must not take the folder from under its parent.
void removeTempHome()
{
    // The exit handler is inherited across fork, so the process id tells parent from child.
    if (getpid() != madeBy || madeRoot.empty())
        return;
    std::error_code ec;
    fs::permissions (madeRoot, fs::perms::owner_all, fs::perm_options::add, ec);
    // Restores access before the iterator steps into a folder, since a test may have locked one.
    // Links are skipped because permissions would follow them out of the temp home. Error codes
    // keep exceptions out of the exit handler.
    for (auto it = fs::recursive_directory_iterator (madeRoot, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment (ec))
        if (it->is_directory (ec) && ! it->is_symlink (ec))
            fs::permissions (it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all (madeRoot, ec);
}
} // namespace

const TempHome& useTempHome()
{
    static TempHome home = []
    {
        // Must precede setting TMPDIR, which temp_directory_path reads. mkdtemp fills in the X's
        // in place, so the string has to be writable.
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
        // Whatever a test puts in "the temp folder" lands here too, and goes with it.
        const auto tmp = h.root + "/tmp";
        fs::create_directory (tmp);
        setenv ("TMPDIR", tmp.c_str(), 1);
        // Kept apart from home, which is destroyed before the handler registered below runs.
        madeRoot = h.root;
        madeBy = getpid();
        std::atexit (removeTempHome);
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
    // Directory order is unspecified. A missing folder gives an empty string.
    std::sort (names.begin(), names.end());
    std::string out;
    for (auto& n : names)
        out += n + "\n";
    return out;
}
} // namespace zevo::test
