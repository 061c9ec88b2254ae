// The process's settings object over its file: a damaged file gives the defaults,
// and a save reports whether the file on disk holds it.
#include "platform/SettingsFile.h"
#include "shell/Settings.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{
juce::File freshSettingsFolder()
{
    auto f = juce::File (zevo::test::useTempHome().root).getChildFile ("settings-object");
    f.deleteRecursively();
    f.createDirectory();
    return f;
}
} // namespace

TEST (Settings, ADamagedFileGivesTheDefaultsAndTheNextSaveStartsAfresh)
{
    const auto folder = freshSettingsFolder();
    const auto file = folder.getChildFile ("ZEVO.settings");
    file.replaceWithText ("<PROPERTIES><?x?>t</PROPERTIES>");
    {
        zevo::SettingsFile settings (file);
        EXPECT_EQ (settings.getAllProperties().size(), 0);
        EXPECT_TRUE (settings.getBoolValue ("hoverHelp", true));
        EXPECT_TRUE (folder.getChildFile ("ZEVO (unreadable).settings").existsAsFile());
        // Nothing changed, nothing written.
        EXPECT_TRUE (settings.saveIfNeeded());
        EXPECT_FALSE (file.exists());
        settings.setValue ("hoverHelp", false);
        EXPECT_TRUE (settings.saveIfNeeded());
        settings.setValue ("language", 3);
        // Left unsaved: written when the object goes.
    }
    juce::StringPairArray read;
    ASSERT_EQ (tolvane::readSettingsFile (file, read), tolvane::SettingsRead::read);
    EXPECT_EQ (read["hoverHelp"], "0");
    EXPECT_EQ (read["language"], "3");
}

TEST (Settings, AFailedSaveSaysSoAndKeepsTheValue)
{
    const auto folder = freshSettingsFolder();
    const auto file = folder.getChildFile ("ZEVO.settings");
    file.createDirectory();
    zevo::SettingsFile settings (file);
    settings.setValue ("songFolder", "/somewhere");
    EXPECT_FALSE (settings.save());
    EXPECT_FALSE (settings.saveIfNeeded());
    EXPECT_EQ (settings.getValue ("songFolder"), "/somewhere");
    EXPECT_TRUE (file.isDirectory());
    // Once the place is free the pending change goes out.
    file.deleteRecursively();
    EXPECT_TRUE (settings.saveIfNeeded());
    juce::StringPairArray read;
    ASSERT_EQ (tolvane::readSettingsFile (file, read), tolvane::SettingsRead::read);
    EXPECT_EQ (read["songFolder"], "/somewhere");
}
