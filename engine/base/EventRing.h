#pragma once

#include <atomic>
#include <cstdint>

// A single-producer, single-consumer ring of N slots (at most N - 1 records
// wait). The producer writes the slot before it publishes the write index, the
// consumer reads before it publishes the read index; no lock anywhere. Each side
// reads its own index relaxed and the other's with acquire, and publishes its own
// with release: the slot's record travels with the index that hands it over.
namespace tolvane
{
template <typename Record, int32_t N>
class EventRing
{
public:
    static constexpr int32_t size = N;

    int32_t ready() const noexcept
    {
        const int32_t n = writeIndex.load (std::memory_order_acquire) - readIndex.load (std::memory_order_acquire);
        return n < 0 ? n + N : n;
    }

    // Audio thread. A full ring drops the record.
    bool push (const Record& record) noexcept
    {
        const int32_t r = readIndex.load (std::memory_order_acquire);
        const int32_t w = writeIndex.load (std::memory_order_relaxed);
        const int32_t waiting = w < r ? w - r + N : w - r;
        if (waiting >= N - 1)
            return false;
        slots[w] = record;
        writeIndex.store ((w + 1) % N, std::memory_order_release);
        return true;
    }

    // Message thread: hands every waiting record to `take`, oldest first, in at
    // most two runs, then frees them. Returns how many were read.
    template <typename Fn>
    int32_t drain (Fn&& take)
    {
        return drain (take, [] {});
    }

    // As drain, with `beforeRelease` run after the last record and before the
    // records are freed.
    template <typename Fn, typename Done>
    int32_t drain (Fn&& take, Done&& beforeRelease)
    {
        const int32_t r = readIndex.load (std::memory_order_relaxed);
        const int32_t w = writeIndex.load (std::memory_order_acquire);
        const int32_t n = w < r ? w - r + N : w - r;
        const int32_t firstRun = r + n <= N ? n : N - r;
        for (int32_t i = 0; i < firstRun; ++i)
            take (slots[r + i]);
        for (int32_t i = 0; i < n - firstRun; ++i)
            take (slots[i]);
        beforeRelease();
        readIndex.store ((r + n) % N, std::memory_order_release);
        return n;
    }

    // Message thread, in two steps: `peek` hands every waiting record to `take`,
    // oldest first, and keeps them; `release` frees the first `n` of them (what peek
    // returned), so the producer cannot reuse a slot the reader still holds.
    template <typename Fn>
    int32_t peek (Fn&& take) const
    {
        const int32_t r = readIndex.load (std::memory_order_relaxed);
        const int32_t w = writeIndex.load (std::memory_order_acquire);
        const int32_t n = w < r ? w - r + N : w - r;
        for (int32_t i = 0; i < n; ++i)
            take (slots[(r + i) % N]);
        return n;
    }

    void release (int32_t n) noexcept
    {
        const int32_t r = readIndex.load (std::memory_order_relaxed);
        readIndex.store ((r + n) % N, std::memory_order_release);
    }

private:
    std::atomic<int32_t> readIndex { 0 };
    std::atomic<int32_t> writeIndex { 0 };
    Record slots[N] {};
};
} // namespace tolvane
