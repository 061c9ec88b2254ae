#pragma once

#include "songlab/LabFile.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

// The Song Lab file read on a thread of its own, so that creating an instance
// never waits on a large file: the owner starts it, looks at ready() on its own
// thread's tick and takes the result once. Destroying it gives the read up at its
// next step and joins; the longest wait is one parse of the file by JUCE.
// The owner's thread (the message thread) and the reader's own.
namespace tolvane
{
class LabReader
{
public:
    explicit LabReader (juce::File file);
    ~LabReader();

    bool ready() const noexcept { return done.load (std::memory_order_acquire); }
    // The file's contents, once; the songs also as `base`, the list as read, and
    // the family keys of all their parts (ProgGen::remember), made here too.
    struct Result
    {
        LabFileContents contents;
        std::vector<LabSong> base;
        std::unordered_set<std::string> remembered;
    };
    std::optional<Result> take();

    LabReader (const LabReader&) = delete;
    LabReader& operator= (const LabReader&) = delete;

private:
    struct Worker final : juce::Thread
    {
        explicit Worker (LabReader& r) : juce::Thread ("ZEVO Song Lab read"), owner (r) {}
        void run() override;
        LabReader& owner;
    };

    const juce::File file;
    std::atomic<bool> cancel { false }, done { false };
    std::mutex mutex;
    std::optional<Result> result;
    Worker worker { *this };
};

// Files up to this size are read at once: a few milliseconds.
constexpr int64_t kLabReadAtOnceBytes = 256 * 1024;
} // namespace tolvane
