#pragma once

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

// File work that the message thread hands off so that a slow disk never holds it:
// jobs run one after the other, in the order given, on a thread of their own. A
// job owns everything it touches (it is given copies, never the processor).
// Destroying the queue runs the jobs still waiting, then joins: a take stored on
// Stop is on disk whole before its instance is gone.
// Any thread but the audio thread adds jobs (adding allocates and locks).
namespace tolvane
{
class FileJobs
{
public:
    FileJobs();
    ~FileJobs();

    void add (std::function<void()> job);
    // Returns once every job added before the call has run.
    void waitUntilDone();

    FileJobs (const FileJobs&) = delete;
    FileJobs& operator= (const FileJobs&) = delete;

private:
    struct Worker final : juce::Thread
    {
        explicit Worker (FileJobs& q) : juce::Thread ("ZEVO file jobs"), owner (q) {}
        void run() override { owner.runJobs(); }
        FileJobs& owner;
    };

    void runJobs();

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> waiting;
    bool running = false; // a job is being run
    bool closing = false;
    Worker worker { *this };
};
} // namespace tolvane
