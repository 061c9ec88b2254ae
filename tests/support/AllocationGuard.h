#pragma once

#include <cstdint>

// Counts heap traffic on one thread while armed: operator new/delete are
// replaced for the whole test binary; malloc and friends are replaced in the
// plain build and watched through the sanitizer's hooks in sanitizer builds.
namespace zevo::test
{
struct AllocationCounts
{
    int64_t news = 0;
    int64_t deletes = 0;
    int64_t mallocs = 0;
    int64_t frees = 0;

    int64_t total() const noexcept { return news + deletes + mallocs + frees; }
};

// Arms counting on the calling thread for its lifetime; other threads are not counted.
class AllocationGuard
{
public:
    AllocationGuard() noexcept;
    ~AllocationGuard() noexcept;

    AllocationCounts counts() const noexcept;

    AllocationGuard (const AllocationGuard&) = delete;
    AllocationGuard& operator= (const AllocationGuard&) = delete;
};

// True when this binary can see malloc as well as operator new.
bool mallocIsWatched() noexcept;
} // namespace zevo::test
