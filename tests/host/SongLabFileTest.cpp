/*
 * Puts four kinds of content in turn at the Song Lab path under a temporary home, hosts the bundle
 * over each one and sends it a single key. The content is in place before the host is constructed,
 * and the folder is compared only after the host's scope has ended, so a write made while the host
 * is destroyed counts too.
 */
#include "tests/host/HostFixture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zevo::test;

// The Song Lab file is read when the host creates an instance: whatever lies in
// its place, the bundle loads, plays, and leaves the file as it found it.
TEST (HostSongLabFile, WhateverLiesInItsPlaceTheInstanceLoadsPlaysAndWritesNothing)
{
    const auto folder = juce::File (useTempHome().data).getChildFile ("Tolvane/ZEVO");
    const auto file = folder.getChildFile ("Song Lab.xml");
    const juce::String song = "<SONG name=\"S\" verse=\"1;g=6;m=0;n=1;c=0,0,-1,I|7,0,-1,V\" chorus=\"1;g=6;m=0;n=1001;c=5,0,-1,IV|0,0,-1,I\"/>";
    const std::pair<const char*, std::function<void()>> cases[] = {
        { "not XML", [&] { file.replaceWithText ("\x01\x02 not xml <<<"); } },
        { "nested 50 000 deep", [&] { file.replaceWithText ("<ZEVOSongLab>" + juce::String::repeatedString ("<a>", 50000)); } },
        { "10 000 songs", [&] { file.replaceWithText ("<ZEVOSongLab>" + juce::String::repeatedString (song, 10000) + "</ZEVOSongLab>"); } },
        { "a folder", [&] { file.createDirectory(); } },
    };
    for (const auto& [what, make] : cases)
    {
        SCOPED_TRACE (what);
        // A file left by the case before would keep createDirectory from making a folder at the
        // same path, so each case starts from an empty folder.
        folder.deleteRecursively();
        folder.createDirectory();
        make();
        const auto before = listFiles (folder.getFullPathName().toStdString());
        // Stays empty for the folder case, which has no text to compare; the listing alone covers
        // it.
        const auto text = file.existsAsFile() ? file.loadFileAsString() : juce::String();
        {
            HostFixture host;
            ASSERT_TRUE (host.loaded()) << host.loadError();
            juce::MidiBuffer in;
            in.addEvent (juce::MidiMessage::noteOn (1, 40, (juce::uint8) 100), 0);
            int notes = 0;
            for (const auto m : host.play (in, 24000, 256))
                notes += m.getMessage().isNoteOn() ? 1 : 0;
            EXPECT_GT (notes, 0);
        }
        EXPECT_EQ (listFiles (folder.getFullPathName().toStdString()), before);
        if (file.existsAsFile())
        {
            EXPECT_EQ (file.loadFileAsString(), text);
        }
    }
    folder.deleteRecursively();
}
