/*
 * Replaces the global operator new and delete and watches the malloc family, adding to per-thread
 * counters while a guard is armed on that thread. Operator new gets its memory from malloc and
 * delete gives it back through free, so in the plain build one new and delete pair counts as news
 * 1, mallocs 1, deletes 1, frees 1, total 4.
 */
#include "tests/support/AllocationGuard.h"

#include <cstdlib>
#include <new>

namespace zevo::test
{
namespace
{
// Plain thread-locals with constant initialisers: reading them never allocates.
thread_local bool armed = false;
thread_local AllocationCounts seen;

inline void countNew() noexcept { if (armed) ++seen.news; }
inline void countDelete() noexcept { if (armed) ++seen.deletes; }
} // namespace

void noteMalloc() noexcept { if (armed) ++seen.mallocs; }
void noteFree() noexcept { if (armed) ++seen.frees; }

AllocationGuard::AllocationGuard() noexcept
{
    // Zeroes before arming, so earlier counts on this thread don't leak in. The state belongs to
    // the thread, not the guard: a nested guard would reset the outer one's counts and disarm it
    // on leaving.
    seen = {};
    armed = true;
}

AllocationGuard::~AllocationGuard() noexcept { armed = false; }

AllocationCounts AllocationGuard::counts() const noexcept { return seen; }

namespace
{
void* allocate (std::size_t size)
{
    countNew();
    // malloc(0) may return null, which would look like exhausted memory here, so a zero size asks
    // for one byte.
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t align)
{
    countNew();
    void* p = nullptr;
    // posix_memalign is not replaced in the plain build, so an aligned new adds to news but not to
    // mallocs. Its memory is given back with free, which lets release serve both kinds.
    if (posix_memalign (&p, (std::size_t) align, size == 0 ? 1 : size) == 0)
        return p;
    throw std::bad_alloc();
}

void release (void* p) noexcept
{
    // Deleting null is legal and frees nothing, so it is not counted.
    if (p != nullptr)
        countDelete();
    std::free (p);
}
} // namespace
} // namespace zevo::test

using zevo::test::allocate;
using zevo::test::allocateAligned;
using zevo::test::release;

void* operator new (std::size_t n) { return allocate (n); }
void* operator new[] (std::size_t n) { return allocate (n); }
void* operator new (std::size_t n, const std::nothrow_t&) noexcept { try { return allocate (n); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t n, const std::nothrow_t&) noexcept { try { return allocate (n); } catch (...) { return nullptr; } }
void* operator new (std::size_t n, std::align_val_t a) { return allocateAligned (n, a); }
void* operator new[] (std::size_t n, std::align_val_t a) { return allocateAligned (n, a); }
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }

#if ZEVO_SANITIZE || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Replacing malloc under AddressSanitizer aborts, and under ThreadSanitizer it
// crashes at start-up; their allocators report every allocation and free to these
// hooks instead.
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*) (const volatile void*, std::size_t),
                                                          void (*) (const volatile void*));
namespace
{
void onMalloc (const volatile void*, std::size_t) { zevo::test::noteMalloc(); }
void onFree (const volatile void*) { zevo::test::noteFree(); }
// Runs during static initialisation, before main; zero means the hooks were refused.
const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (onMalloc, onFree);
} // namespace

bool zevo::test::mallocIsWatched() noexcept { return hooksInstalled != 0; }
#else
// glibc's own entry points, so the replacements can hand the work on.
extern "C" void* __libc_malloc (std::size_t);
extern "C" void* __libc_calloc (std::size_t, std::size_t);
extern "C" void* __libc_realloc (void*, std::size_t);
extern "C" void __libc_free (void*);

extern "C" void* malloc (std::size_t n)
{
    zevo::test::noteMalloc();
    // Calling malloc here would re-enter this function without end.
    return __libc_malloc (n);
}

extern "C" void* calloc (std::size_t n, std::size_t size)
{
    zevo::test::noteMalloc();
    return __libc_calloc (n, size);
}

extern "C" void* realloc (void* p, std::size_t n)
{
    // Counts as one malloc and no free, even when the block moves.
    zevo::test::noteMalloc();
    return __libc_realloc (p, n);
}

extern "C" void free (void* p)
{
    if (p != nullptr)
        zevo::test::noteFree();
    __libc_free (p);
}

bool zevo::test::mallocIsWatched() noexcept { return true; }
#endif
