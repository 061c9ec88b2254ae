#pragma once

#include <cstdio>
#include <cstdlib>

// A property a fuzz target asserts: a failure aborts, which libFuzzer and the replay
// test both report as a crash of that input.
#define ZEVO_FUZZ_CHECK(condition)                                                             \
    do                                                                                         \
    {                                                                                          \
        if (! (condition))                                                                     \
        {                                                                                      \
            std::fprintf (stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)
