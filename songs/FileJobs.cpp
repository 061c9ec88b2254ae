/*
 * Runs queued jobs in turn on one worker thread. The mutex guards the queue and both flags, and
 * the one condition variable wakes the worker for new jobs or closing and the waiters for finished
 * ones.
 */
#include "songs/FileJobs.h"

namespace tolvane
{
FileJobs::FileJobs() { worker.startThread(); }

FileJobs::~FileJobs()
{
    {
        const std::lock_guard<std::mutex> held (mutex);
        closing = true;
    }
    changed.notify_all();
    // The jobs still waiting run first; the wait is theirs, however long.
    worker.stopThread (-1);
}

void FileJobs::add (std::function<void()> job)
{
    {
        const std::lock_guard<std::mutex> held (mutex);
        waiting.push_back (std::move (job));
    }
    changed.notify_all();
}

void FileJobs::waitUntilDone()
{
    std::unique_lock<std::mutex> held (mutex);
    changed.wait (held, [this] { return waiting.empty() && ! running; });
}

void FileJobs::runJobs()
{
    std::unique_lock<std::mutex> held (mutex);
    for (;;)
    {
        changed.wait (held, [this] { return ! waiting.empty() || closing; });
        if (waiting.empty())
            return; // closing, and nothing left to do
        auto job = std::move (waiting.front());
        waiting.pop_front();
        running = true;
        held.unlock();
        // Runs unlocked so that add can queue meanwhile; running stays set, or waitUntilDone would
        // take the emptied queue for finished work.
        job();
        held.lock();
        running = false;
        changed.notify_all();
    }
}
} // namespace tolvane
