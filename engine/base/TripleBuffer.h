#pragma once

#include <atomic>
#include <cstdint>

namespace tolvane
{
// Three copies of a record handed from one writer thread to one reader thread
// without a lock: the writer fills its spare copy and publishes it with one atomic
// exchange; the reader takes the newest published copy and keeps it until its next
// take. Neither side ever touches the copy the other holds, so the reader may keep
// pointers into its copy for as long as it does not take again.
// The writer side is one thread at a time (callers serialise it); the reader side
// is one thread (the audio thread), and take() allocates and locks nothing.
template <class T>
class TripleBuffer
{
public:
    // Writer: the copy it may fill; publish() hands it over.
    T& spare() noexcept { return copies[back]; }
    const T& spare() const noexcept { return copies[back]; }

    void publish() noexcept
    {
        back = middle.exchange (back | kFresh, std::memory_order_acq_rel) & kIndex;
    }

    // Reader: true when a newer copy was published since the last take; front() is it.
    bool take() noexcept
    {
        if ((middle.load (std::memory_order_acquire) & kFresh) == 0)
            return false;
        front_ = middle.exchange (front_, std::memory_order_acq_rel) & kIndex;
        return true;
    }

    const T& front() const noexcept { return copies[front_]; }

    // The three copies' memory (the label book is told that texts in it change).
    const void* storage() const noexcept { return copies; }
    static constexpr std::size_t storageBytes() noexcept { return sizeof (T) * 3; }

private:
    static constexpr int32_t kIndex = 3;
    static constexpr int32_t kFresh = 4;

    T copies[3] {};
    std::atomic<int32_t> middle { 1 };
    int32_t back = 2;   // writer's
    int32_t front_ = 0; // reader's
};
} // namespace tolvane
