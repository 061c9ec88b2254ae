#include "songlab/LabReader.h"
#include "songs/FileJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

// File work off the message thread: jobs in order, every one run before the queue
// is gone; a Song Lab read given up when its owner goes.
TEST (FileJobs, JobsRunInOrderAndAllBeforeTheQueueIsGone)
{
    std::vector<int> ran;
    std::atomic<int> waitedFor { 0 };
    {
        tolvane::FileJobs jobs;
        for (int i = 0; i < 100; ++i)
            jobs.add ([&ran, i] {
                std::this_thread::sleep_for (std::chrono::microseconds (50));
                ran.push_back (i);
            });
        jobs.waitUntilDone();
        waitedFor = (int) ran.size();
        // Asked for and not waited for: run before the queue is gone all the same.
        for (int i = 100; i < 200; ++i)
            jobs.add ([&ran, i] { ran.push_back (i); });
    }
    EXPECT_EQ (waitedFor.load(), 100);
    ASSERT_EQ (ran.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ (ran[(size_t) i], i);
}

TEST (FileJobs, ASongLabReadGivesUpWhenItsOwnerGoesAndOtherwiseDelivers)
{
    const auto folder = juce::File::createTempFile ("lab-reader");
    folder.createDirectory();
    const auto file = tolvane::labFileIn (folder);
    juce::String text = "<ZEVOSongLab version=\"1\">";
    for (int i = 0; i < 4000; ++i)
        text << "<SONG name=\"S" << i << "\" verse=\"1;g=6;m=0;n=1;c=0,0,-1,I|7,0,-1,V\" chorus=\"1;g=6;m=0;n=1001;c=5,0,-1,IV\"/>";
    file.replaceWithText (text + "</ZEVOSongLab>");

    for (int i = 0; i < 20; ++i)
        tolvane::LabReader gone (file); // joins at once, whatever step it was at

    tolvane::LabReader reader (file);
    for (int i = 0; i < 2000 && ! reader.ready(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    ASSERT_TRUE (reader.ready());
    auto result = reader.take();
    ASSERT_TRUE (result.has_value());
    EXPECT_EQ (result->contents.songs.size(), 4000u);
    EXPECT_EQ (result->base.size(), 4000u);
    EXPECT_FALSE (reader.take().has_value());
    folder.deleteRecursively();
}
