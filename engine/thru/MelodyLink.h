#pragma once

#include <atomic>
#include <cstdint>

// The board through which the instances of one loaded module share their chord.
// Any thread may read and write it at any time: every field is its own lock-free
// atomic, and a publication writes owner before it touches version. The fields are
// stored relaxed and version is raised with release (a read-modify-write: there are
// many writers), so a reader that loads version sees the fields of that publication
// or of a later one. A reader may see fields of two publications at once; the next
// version change sets it right.
// Only instances in one process meet here (a host that runs each plug-in in its own
// process gives each its own board).
namespace tolvane::melodyLink
{
struct Board
{
    std::atomic<int32_t> root { -1 };
    std::atomic<int32_t> quality { 0 };
    std::atomic<int32_t> key { 0 };
    std::atomic<int32_t> minor { 0 };
    std::atomic<int32_t> part { -1 };
    std::atomic<int32_t> version { 0 };
    std::atomic<uint32_t> timeMs { 0 };
    std::atomic<const void*> owner { nullptr };
    std::atomic<uint32_t> melodyTimeMs { 0 };
    std::atomic<const void*> melodyFrom { nullptr };
    std::atomic<int32_t> melodyPart { -1 };
};

static_assert (std::atomic<int32_t>::is_always_lock_free);
static_assert (std::atomic<uint32_t>::is_always_lock_free);
static_assert (std::atomic<const void*>::is_always_lock_free);

// The one board of the module.
extern Board board;
} // namespace tolvane::melodyLink
