/*
 * Checks that the data, settings and songs folders follow the XDG variables, and fall back to
 * paths below the home folder when a variable is unset, empty or relative. useTempHome supplies
 * the home and its variables, and EnvVar changes one of them for a scope.
 */
#include "platform/UserFolders.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Sets a variable for the life of the object, or unsets it for a null value, then restores the
// state it found.
struct EnvVar
{
    EnvVar (const char* n, const char* value) : name (n)
    {
        if (const char* old = std::getenv (n))
            saved = old, hadValue = true;
        if (value != nullptr)
            setenv (n, value, 1);
        else
            unsetenv (n);
    }
    ~EnvVar()
    {
        if (hadValue)
            setenv (name, saved.c_str(), 1);
        else
            unsetenv (name);
    }
    // Holds the pointer, not a copy, so the name must outlive the object; string literals do.
    const char* name;
    std::string saved;
    // Tells a variable that was unset from one that was empty, which saved alone cannot.
    bool hadValue = false;
};
} // namespace

TEST (UserFolders, FollowTheXdgVariables)
{
    const auto& home = zevo::test::useTempHome();
    EXPECT_EQ (tolvane::dataFolder().getFullPathName().toStdString(), home.data + "/Tolvane/ZEVO");
    EXPECT_EQ (tolvane::settingsFile().getFullPathName().toStdString(), home.config + "/Tolvane/ZEVO/ZEVO.settings");
    EXPECT_EQ (tolvane::defaultSongsFolder().getFullPathName().toStdString(), home.music + "/Tolvane/ZEVO/Songs");
}

TEST (UserFolders, UnsetOrRelativeVariablesFallBackBelowHome)
{
    const auto& home = zevo::test::useTempHome();
    // The cast gives the list one element type, as a bare nullptr would not deduce to const char*.
    // The XDG rules treat an empty value as unset and ignore relative paths.
    for (const char* value : { (const char*) nullptr, "", "relative/data" })
    {
        EnvVar data ("XDG_DATA_HOME", value);
        EnvVar config ("XDG_CONFIG_HOME", value);
        SCOPED_TRACE (value == nullptr ? "unset" : value);
        EXPECT_EQ (tolvane::dataFolder().getFullPathName().toStdString(), home.root + "/.local/share/Tolvane/ZEVO");
        EXPECT_EQ (tolvane::settingsFile().getFullPathName().toStdString(), home.root + "/.config/Tolvane/ZEVO/ZEVO.settings");
    }
}

TEST (UserFolders, MusicFolderWithoutVariableIsBelowHome)
{
    const auto& home = zevo::test::useTempHome();
    EnvVar music ("XDG_MUSIC_DIR", nullptr);
    EXPECT_EQ (tolvane::defaultSongsFolder().getFullPathName().toStdString(), home.root + "/Music/Tolvane/ZEVO/Songs");
}
