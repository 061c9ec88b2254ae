#include "bench/host/Hosted.h"

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstring>

// The hosted ten-key scenarios for callgrind: only the ten-key blocks are collected, so
// its totals divided by the blocks printed here are the instructions (and, with
// --cache-sim=yes, the cache misses) of one block. Run one plug-in and one scenario a
// process:
//   valgrind --tool=callgrind --collect-atstart=no --cache-sim=yes zevo_host_count warm ours
namespace
{
using namespace zevo::bench;
constexpr int kCounted = 10;

// One block; a counted one is all callgrind collects.
void block (Hosted& h, const juce::MidiBuffer& in, bool counted = false)
{
    h.prepare (in);
    if (counted)
        CALLGRIND_TOGGLE_COLLECT;
    h.process();
    if (counted)
        CALLGRIND_TOGGLE_COLLECT;
}
} // namespace

int main (int argc, char** argv)
{
    const bool known = argc == 3 && (! std::strcmp (argv[1], "warm") || ! std::strcmp (argv[1], "pause") || ! std::strcmp (argv[1], "fresh"))
                       && (! std::strcmp (argv[2], "ours") || ! std::strcmp (argv[2], "ref"));
    if (! known)
    {
        std::fprintf (stderr, "usage: zevo_host_count warm|pause|fresh ours|ref\n");
        return 2;
    }
    const char* bundle = ! std::strcmp (argv[2], "ours") ? ZEVO_BUNDLE : ZEVO_REFERENCE_BUNDLE;
    juce::ScopedJuceInitialiser_GUI juce;
    const auto keys = tenKeys();
    const auto off = allKeysOff();
    const juce::MidiBuffer none;

    if (! std::strcmp (argv[1], "fresh"))
    {
        // The first ten-key block of each of several fresh instances.
        for (int i = 0; i < kCounted; ++i)
        {
            Hosted h (bundle);
            for (int b = 0; b < 8; ++b)
                block (h, none);
            otherWork();
            block (h, keys, true);
        }
    }
    else
    {
        // A running instance: ten rounds unseen, then ten counted.
        const bool pause = ! std::strcmp (argv[1], "pause");
        Hosted h (bundle);
        for (int round = 0; round < 2 * kCounted; ++round)
        {
            for (int b = 0; b < 8; ++b)
                block (h, none);
            if (pause)
                otherWork();
            block (h, keys, round >= kCounted);
            block (h, off);
        }
    }
    std::printf ("%s %s: %d ten-key blocks collected\n", argv[1], argv[2], kCounted);
    return 0;
}
