#include "songlab/LabLock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace tolvane
{
namespace
{
// One for the process: every instance of the plug-in loaded into it. A plain
// mutex polled until the deadline: a timed wait goes through
// pthread_mutex_clocklock, which ThreadSanitizer does not see.
std::mutex& processLock()
{
    static std::mutex lock;
    return lock;
}

bool lockUntil (std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point deadline)
{
    for (;;)
    {
        if (lock.try_lock())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
}
} // namespace

juce::File LabLock::lockFileIn (const juce::File& folder) { return folder.getChildFile ("Song Lab.lock"); }

LabLock::LabLock (const juce::File& folder, int waitMs)
    : inProcess (processLock(), std::defer_lock)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (waitMs);
    if (! lockUntil (inProcess, deadline))
        return;

    // Never through a link someone put in its place.
    const int file = ::open (lockFileIn (folder).getFullPathName().toRawUTF8(),
                             O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0)
    {
        inProcess.unlock();
        return;
    }
    for (;;)
    {
        if (::flock (file, LOCK_EX | LOCK_NB) == 0)
        {
            fd = file;
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    ::close (file);
    inProcess.unlock();
}

LabLock::~LabLock()
{
    if (fd < 0)
        return;
    // Closing the last descriptor releases the flock.
    ::close (fd);
}
} // namespace tolvane
