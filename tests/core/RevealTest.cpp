/*
 * Checks that revealFolder hands a folder to xdg-open as one unchanged argument and leaves no
 * ended child behind. A script placed first on PATH stands in for the real program and writes down
 * what it receives. The test relies on a Unix shell and on /proc.
 */
#include "platform/Reveal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
// Children of this process that have ended but were never waited on.
int zombies()
{
    int count = 0;
    const auto me = juce::String (getpid());
    for (const auto& dir : juce::File ("/proc").findChildFiles (juce::File::findDirectories, false))
    {
        const auto status = dir.getChildFile ("status").loadFileAsString();
        // The line breaks around the number keep process 12 from matching a parent of 123.
        if (status.contains ("\nPPid:\t" + me + "\n") && status.contains ("\nState:\tZ"))
            ++count;
    }
    return count;
}

struct PathFirst
{
    // Copies the old value before setenv can replace the text that getenv points at, and the
    // destructor puts it back.
    explicit PathFirst (const juce::File& bin) : saved (std::getenv ("PATH") != nullptr ? std::getenv ("PATH") : "")
    {
        setenv ("PATH", (bin.getFullPathName() + ":" + juce::String (saved)).toRawUTF8(), 1);
    }
    ~PathFirst() { setenv ("PATH", saved.c_str(), 1); }
    std::string saved;
};
} // namespace

TEST (Reveal, TheFolderReachesXdgOpenAsOneArgumentWithNoShellAndNoZombie)
{
    const auto root = juce::File::createTempFile ("reveal");
    root.createDirectory();
    const auto bin = root.getChildFile ("bin");
    bin.createDirectory();
    const auto said = root.getChildFile ("said");
    // The fake records its arguments, each ended by a zero byte.
    const auto fake = bin.getChildFile ("xdg-open");
    // Writes to a side file and renames it at the end, so said never appears half written to the
    // waiting test.
    fake.replaceWithText ("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + said.getFullPathName() + ".part'\nmv '"
                          + said.getFullPathName() + ".part' '" + said.getFullPathName() + "'\n", false, false, "\n");
    fake.setExecutePermission (true);
    PathFirst path (bin);

    const auto folder = root.getChildFile ("my \"data\" 'x' $(touch x) `touch y`\nend");
    ASSERT_TRUE (folder.createDirectory().wasOk());
    const auto before = juce::File::getCurrentWorkingDirectory();
    // A shell reading the folder's name would run its touch commands here, so x or y would show up
    // under root.
    root.setAsCurrentWorkingDirectory();

    ASSERT_TRUE (tolvane::revealFolder (folder));
    // Waits up to 5 seconds, 500 times 10 ms, for the script's record and for the count of running
    // reveals to reach zero, which the zombie check needs.
    for (int i = 0; i < 500 && (! said.existsAsFile() || tolvane::revealsRunning() > 0); ++i)
        juce::Thread::sleep (10);
    before.setAsCurrentWorkingDirectory();

    juce::MemoryBlock bytes;
    ASSERT_TRUE (said.loadFileAsData (bytes));
    const std::string args (static_cast<const char*> (bytes.getData()), bytes.getSize());
    // One path and one zero byte: a split name would bring further zero bytes.
    EXPECT_EQ (args, folder.getFullPathName().toStdString() + std::string (1, '\0'));
    EXPECT_FALSE (root.getChildFile ("x").exists());
    EXPECT_FALSE (root.getChildFile ("y").exists());
    EXPECT_FALSE (folder.getParentDirectory().getChildFile ("x").exists());
    EXPECT_EQ (tolvane::revealsRunning(), 0);
    EXPECT_EQ (zombies(), 0);

    // No folder, nothing started.
    EXPECT_FALSE (tolvane::revealFolder (root.getChildFile ("missing")));
    root.deleteRecursively();
}
