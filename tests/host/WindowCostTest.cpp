// What the open window costs the host, measured from outside: the process's CPU time
// while the host's blocks run in real time, with no window, with the window open and
// idle, and with it open on PLAY while a chord is struck every 250 ms with the arpeggio
// on, and with a window of the host's own alone; then the memory and the time each
// window takes to open. A measurement, not a check: it runs only when asked for, and
// prints its figures.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/host/zevo_host_tests
//       --gtest_also_run_disabled_tests --gtest_filter='*WindowCost*'   (one line)
#include "tests/host/HostFixture.h"
#include "tests/support/XDisplay.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace zevo::test;

namespace
{
using Clock = std::chrono::steady_clock;

double cpuSeconds()
{
    rusage use {};
    getrusage (RUSAGE_SELF, &use);
    return (double) use.ru_utime.tv_sec + (double) use.ru_utime.tv_usec * 1e-6 + (double) use.ru_stime.tv_sec
         + (double) use.ru_stime.tv_usec * 1e-6;
}

// A line of /proc/self/status in MB: VmRSS (all resident), RssAnon (the heap and other
// private memory), RssFile (the plug-in's and the libraries' code and data read from
// their files), RssShmem (shared memory: the X server's image the window is drawn through).
double statusMb (const char* key = "VmRSS:")
{
    std::ifstream status ("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == key)
        {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
    return 0;
}

double residentMb() { return statusMb(); }

struct Resident
{
    double anon = statusMb ("RssAnon:"), file = statusMb ("RssFile:"), shmem = statusMb ("RssShmem:");
    void print (const char* what) const
    {
        const Resident now;
        std::printf ("[ cost     ]   %s: private +%.1f MB, from files +%.1f MB, shared memory +%.1f MB\n", what,
                     now.anon - anon, now.file - file, now.shmem - shmem);
    }
};

// The host's blocks of 512 paced by the clock for `seconds`, the message loop pumped in
// between; with `chords`, a white chord key every 250 ms (the last one let go). Returns
// the share of a core the process used.
double run (HostFixture& host, double seconds, bool chords)
{
    const int block = 512;
    const double blockSeconds = block / host.sampleRate;
    const int keys[] = { 36, 45, 41, 43, 40, 38, 47, 41 };
    const auto start = Clock::now();
    const double cpu0 = cpuSeconds();
    long blocks = 0;
    int held = -1, struck = 0;
    for (;;)
    {
        const double now = std::chrono::duration<double> (Clock::now() - start).count();
        if (now >= seconds)
            break;
        if (now >= (double) blocks * blockSeconds)
        {
            juce::MidiBuffer in;
            if (chords && now >= 0.25 * struck)
            {
                if (held >= 0)
                    in.addEvent (juce::MidiMessage::noteOff (1, held), 0);
                held = keys[struck++ % 8];
                in.addEvent (juce::MidiMessage::noteOn (1, held, (juce::uint8) 96), 1);
            }
            host.process (in, block);
            ++blocks;
        }
        else
        {
            pumpMessages (1);
        }
    }
    if (held >= 0)
    {
        juce::MidiBuffer off;
        off.addEvent (juce::MidiMessage::noteOff (1, held), 0);
        host.process (off, block);
    }
    const double wall = std::chrono::duration<double> (Clock::now() - start).count();
    return 100.0 * (cpuSeconds() - cpu0) / wall;
}

// The heap in use: the blocks malloc hands out of its arenas and those it maps on their
// own (large ones: an embedded font's copy, a picture's pixels).
double heapMb()
{
    const auto info = mallinfo2();
    return (double) (info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double mappedMb() { return (double) mallinfo2().hblkhd / (1024.0 * 1024.0); }

double median (std::vector<double> v)
{
    std::sort (v.begin(), v.end());
    return v[v.size() / 2];
}

std::unique_ptr<juce::AudioProcessorEditor> openEditor (HostFixture& host, double& ms)
{
    const auto t0 = Clock::now();
    std::unique_ptr<juce::AudioProcessorEditor> editor (host.plugin().createEditorIfNeeded());
    if (editor != nullptr)
    {
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
    }
    ms = std::chrono::duration<double, std::milli> (Clock::now() - t0).count();
    return editor;
}
} // namespace

TEST (HostWindowCost, DISABLED_CpuMemoryAndOpening)
{
    if (! prepareXDisplay())
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    // ZEVO_COST_SECONDS and ZEVO_COST_ROUNDS shorten a run (for a profiler).
    const char* secondsText = std::getenv ("ZEVO_COST_SECONDS");
    const char* roundsText = std::getenv ("ZEVO_COST_ROUNDS");
    const double seconds = secondsText != nullptr ? juce::jmax (1.0, std::atof (secondsText)) : 20.0;
    const int rounds = roundsText != nullptr ? juce::jlimit (1, 9, std::atoi (roundsText)) : 3;

    HostFixture host;
    ASSERT_TRUE (host.loaded()) << host.loadError();
    host.playHead.playing = true;
    host.setPlainValue ("arpOn", 1.0f);
    pumpMessages (200);

    // A DAW has windows of its own before it opens a plug-in's: the host's first window
    // (its X connection, JUCE's desktop, its back buffer) is opened first and timed apart,
    // so the first editor's time is the plug-in's first window in the process.
    // Its back buffer (JUCE's shared X image, 4 bytes a pixel) is one of the two that
    // every hosted window shows in shared memory: the host's and the plug-in's own.
    double hostWindowMs = 0;
    {
        const Resident own;
        const auto t0 = Clock::now();
        juce::Component window;
        window.setBounds (0, 0, 940, 813);
        window.addToDesktop (0);
        window.setVisible (true);
        hostWindowMs = std::chrono::duration<double, std::milli> (Clock::now() - t0).count();
        pumpMessages (300);
        own.print ("the host's own window");
    }
    pumpMessages (300);

    const double before = residentMb(), heapBefore = heapMb(), mappedBefore = mappedMb();
    const Resident parts;
    double firstOpenMs = 0;
    auto editor = openEditor (host, firstOpenMs);
    ASSERT_NE (editor, nullptr);
    pumpMessages (1000);
    const double withWindow = residentMb(), heapWithWindow = heapMb(), mappedWithWindow = mappedMb();
    parts.print ("first window");

    std::vector<double> none, noneIdle, idle, playing;
    for (int r = 0; r < rounds; ++r)
    {
        playing.push_back (run (host, seconds, true));
        pumpMessages (5000); // the fade after the playing ends
        idle.push_back (run (host, seconds, false));
    }
    closeEditor (editor);
    pumpMessages (500);
    for (int r = 0; r < rounds; ++r)
    {
        none.push_back (run (host, seconds, true));
        noneIdle.push_back (run (host, seconds, false));
    }
    // The host's own window of the same size alone, idle: what any window of JUCE's costs
    // the host (its frame timer, its repaints), with no plug-in window in it.
    std::vector<double> hostWindowIdle;
    {
        juce::Component window;
        window.setBounds (0, 0, 940, 813);
        window.addToDesktop (0);
        window.setVisible (true);
        pumpMessages (500);
        for (int r = 0; r < rounds; ++r)
            hostWindowIdle.push_back (run (host, seconds, false));
    }
    pumpMessages (300);

    // Further windows, each on an instance of its own, opened one after the other.
    std::vector<std::unique_ptr<HostFixture>> hosts;
    std::vector<std::unique_ptr<juce::AudioProcessorEditor>> editors;
    std::vector<double> openMs, addedMb, addedHeapMb;
    for (int i = 0; i < 3; ++i)
    {
        hosts.push_back (std::make_unique<HostFixture>());
        pumpMessages (300);
        const double rss = residentMb(), heap = heapMb();
        const Resident further;
        double ms = 0;
        editors.push_back (openEditor (*hosts.back(), ms));
        pumpMessages (1000);
        further.print ("a further window");
        openMs.push_back (ms);
        addedMb.push_back (residentMb() - rss);
        addedHeapMb.push_back (heapMb() - heap);
    }
    for (auto& e : editors)
        closeEditor (e);
    pumpMessages (300);

    std::printf ("[ cost     ] CPU, share of a core, median of %d rounds of %.0f s:\n", rounds, seconds);
    std::printf ("[ cost     ]   no window, chords and arpeggio  %6.2f %%\n", median (none));
    std::printf ("[ cost     ]   window on PLAY, chords          %6.2f %%  (+%.2f points)\n", median (playing),
                 median (playing) - median (none));
    std::printf ("[ cost     ]   no window, idle                 %6.2f %%\n", median (noneIdle));
    std::printf ("[ cost     ]   window open, idle               %6.2f %%  (+%.2f points)\n", median (idle),
                 median (idle) - median (noneIdle));
    std::printf ("[ cost     ]   a host window alone, idle         %6.2f %%  (+%.2f points)\n", median (hostWindowIdle),
                 median (hostWindowIdle) - median (noneIdle));
    for (int r = 0; r < rounds; ++r)
        std::printf ("[ cost     ] round %d: playing %.2f, idle %.2f, no window %.2f, no window idle %.2f, host window idle %.2f\n",
                     r + 1, playing[(size_t) r], idle[(size_t) r], none[(size_t) r], noneIdle[(size_t) r],
                     hostWindowIdle[(size_t) r]);
    // Resident memory counts the X server's shared image the window is drawn through
    // (JUCE's, released 3 s after the last repaint); the heap is what the window holds.
    std::printf ("[ cost     ] the host's own first window, no plug-in: opened in %.1f ms\n", hostWindowMs);
    std::printf ("[ cost     ] first window: opened in %.1f ms, resident +%.1f MB, heap +%.1f MB (%.1f MB of it in blocks mapped alone)\n",
                 firstOpenMs, withWindow - before, heapWithWindow - heapBefore, mappedWithWindow - mappedBefore);
    for (size_t i = 0; i < openMs.size(); ++i)
        std::printf ("[ cost     ] window %zu (new instance): opened in %.1f ms, resident +%.1f MB, heap +%.1f MB\n", i + 2,
                     openMs[i], addedMb[i], addedHeapMb[i]);
}
