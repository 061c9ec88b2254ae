#pragma once

#include <juce_core/juce_core.h>

#include <mutex>

// Excludes every other writer of the Song Lab file while one reads it again,
// merges and writes it: a mutex that every instance in the process shares, then
// flock(2) on "Song Lab.lock" (mode 0600) in the data folder against other
// processes. (JUCE's InterProcessLock is an fcntl lock, which two instances in
// one process do not feel, and it reports success when its file cannot be
// opened.) Waiting is bounded, so a stuck process costs a failed write, not a hang.
// Message thread, or whichever thread writes the Song Lab file; never the audio thread.
namespace tolvane
{
class LabLock
{
public:
    static constexpr int kDefaultWaitMs = 5000;

    explicit LabLock (const juce::File& folder, int waitMs = kDefaultWaitMs);
    ~LabLock();

    // Both locks are held; false when the lock file cannot be opened or either
    // wait ran out.
    bool held() const noexcept { return fd >= 0; }

    LabLock (const LabLock&) = delete;
    LabLock& operator= (const LabLock&) = delete;

    // The lock file in a data folder.
    static juce::File lockFileIn (const juce::File& folder);

private:
    std::unique_lock<std::mutex> inProcess;
    int fd = -1;
};
} // namespace tolvane
