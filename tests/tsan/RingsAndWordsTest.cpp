#include "engine/base/EventRing.h"
#include "engine/frame/Publish.h"
#include "engine/harmony/LabelBook.h"
#include "tests/support/TestScale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include <algorithm>

using namespace tolvane;

namespace
{
using LogRing = EventRing<LogEvent, 512>;
using RecRing = EventRing<RecEvent, 4096>;
} // namespace

// The audio thread pushes numbered records as fast as it can; the message thread
// drains them: each ring hands over every record it took, once, oldest first.
TEST (RingsUnderThreads, EveryRecordTakenArrivesOnceAndInOrder)
{
    auto log = std::make_unique<LogRing>();
    auto rec = std::make_unique<RecRing>();
    const int64_t total = zevo::test::scaled (200000);
    std::atomic<bool> done { false };
    int64_t logTaken = 0, recTaken = 0;

    std::thread audio ([&] {
        for (int64_t i = 0; i < total; ++i)
        {
            logTaken += log->push ({ 'O', (uint8_t) (i & 127), 1, 1, i }) ? 1 : 0;
            RecEvent e;
            e.time = (double) i;
            recTaken += rec->push (e) ? 1 : 0;
        }
        done = true;
    });

    int64_t logSeen = 0, recSeen = 0, lastLog = -1;
    double lastRec = -1.0;
    bool ordered = true;
    for (bool finished = false; ! finished;)
    {
        finished = done.load();
        log->drain ([&] (const LogEvent& e) {
            ordered = ordered && e.time > lastLog && e.note == (e.time & 127);
            lastLog = e.time;
            ++logSeen;
        });
        rec->drain ([&] (const RecEvent& e) {
            ordered = ordered && e.time > lastRec;
            lastRec = e.time;
            ++recSeen;
        });
    }
    audio.join();
    EXPECT_TRUE (ordered);
    EXPECT_EQ (logSeen, logTaken);
    EXPECT_EQ (recSeen, recTaken);
    EXPECT_GT (logTaken, 0);
}

// The window's log reads the records at the start of its tick and frees them at its
// end: while it holds them the audio thread writes around them, never over them.
TEST (RingsUnderThreads, RecordsHeldBetweenPeekAndReleaseStayAsRead)
{
    auto log = std::make_unique<LogRing>();
    const int64_t total = zevo::test::scaled (200000);
    std::atomic<bool> done { false };
    int64_t taken = 0;

    std::thread audio ([&] {
        for (int64_t i = 0; i < total; ++i)
            taken += log->push ({ 'O', (uint8_t) (i & 127), 1, 1, i }) ? 1 : 0;
        done = true;
    });

    int64_t seen = 0, last = -1;
    bool ordered = true, held = true;
    std::vector<int64_t> first, again;
    for (bool finished = false; ! finished;)
    {
        finished = done.load();
        first.clear();
        again.clear();
        const int32_t n = log->peek ([&] (const LogEvent& e) { first.push_back (e.time); });
        std::this_thread::yield();
        log->peek ([&] (const LogEvent& e) { again.push_back (e.time); });
        held = held && again.size() >= first.size() && std::equal (first.begin(), first.end(), again.begin());
        for (int64_t t : first)
        {
            ordered = ordered && t > last;
            last = t;
        }
        seen += n;
        log->release (n);
    }
    audio.join();
    EXPECT_TRUE (ordered);
    EXPECT_TRUE (held);
    EXPECT_EQ (seen, taken);
}

// Block ends publish while the window reads. Each counter is raised (released)
// after the values it announces were stored relaxed, as the chord keys, the key
// change and the keyswitches publish: a reader that loads count c, then the values,
// finds those of press c or of a later press, never of an earlier one. Every value
// here is the number of the press that stored it. ThreadSanitizer sees no race
// between atomics, so the reader checks what it reads.
TEST (PublishedWordsUnderThreads, CountersAnnounceValuesStoredBeforeThem)
{
    auto engine = std::make_unique<ChordEngine>();
    auto frame = std::make_unique<BlockFrame>();
    auto words = std::make_unique<PublishedState>();
    const int presses = zevo::test::scaled (50000);
    std::atomic<bool> done { false };
    int requestsSeen = 0;

    std::thread audio ([&] {
        auto& w = *words;
        for (int k = 1; k <= presses; ++k)
        {
            if (takeRequest (w.restartRequest))
                ++requestsSeen;
            engine->curKey = k % 12;
            engine->sounding[k % 128] = ! engine->sounding[k % 128];
            frame->inputRava[k & 1] = (uint64_t) k;
            publishState (*engine, *frame, w);

            w.lastRoot.store (k, kRelaxed);
            w.lastQuality.store (k, kRelaxed);
            w.lastPart.store (k, kRelaxed);
            if (k % 3 == 0)
            {
                w.keyChangeRoute.store (k, kRelaxed); // the (k / 3)th key change
                announce (w.keyChangeCount);
            }
            announce (w.chordCount);
            w.controlVelocity.store (k, kRelaxed);
            w.keyswitchNote.store (k, kRelaxed);
            announce (w.keyswitchCount);
        }
        done = true;
    });

    int64_t reads = 0, stale = 0, torn = 0;
    int requestsMade = 0;
    while (! done.load() || reads < 1000)
    {
        const auto& w = *words;
        // Before the first press a count of 0 announces nothing (the words hold their starts).
        auto older = [] (int value, int count) { return count > 0 && value < count ? 1 : 0; };
        const int chords = w.chordCount.load (kAcquire);
        stale += older (w.lastRoot.load (kRelaxed), chords) + older (w.lastQuality.load (kRelaxed), chords)
               + older (w.lastPart.load (kRelaxed), chords);
        const int changes = w.keyChangeCount.load (kAcquire);
        stale += older (w.keyChangeRoute.load (kRelaxed), 3 * changes);
        const int switches = w.keyswitchCount.load (kAcquire);
        stale += older (w.controlVelocity.load (kRelaxed), switches) + older (w.keyswitchNote.load (kRelaxed), switches);

        // The block-end words stand alone: each holds some block's value.
        const int key = w.keyNow.load (kRelaxed);
        torn += key < 0 || key >= 12;
        (void) w.soundingMask[0].load (kRelaxed);
        (void) w.inputMask[1].load (kRelaxed);
        if (! words->restartRequest.load())
        {
            words->restartRequest = true;
            ++requestsMade;
        }
        ++reads;
    }
    audio.join();
    EXPECT_EQ (stale, 0) << "of " << reads << " reads";
    EXPECT_EQ (torn, 0);
    EXPECT_LE (requestsSeen, requestsMade);
    EXPECT_GT (requestsSeen, 0);
    EXPECT_EQ (words->chordCount.load(), presses);
    EXPECT_EQ (words->keyChangeCount.load(), presses / 3);
    EXPECT_EQ (words->keyswitchCount.load(), presses);
}

// The audio thread publishes made labels from a slot the message thread's rewrite
// could change at any time, and static ones between them; the window reads the
// label word throughout and only ever sees one of the texts whole.
TEST (WordsUnderThreads, AMadeLabelIsNeverSeenTornOrForeign)
{
    LabelBook book;
    PublishedState w;
    static const char staticLabel[] = "IVmaj7";
    char slots[2][PublishedLabel::kLength];
    std::memset (slots[0], 'A', sizeof slots[0] - 1);
    std::memset (slots[1], 'B', sizeof slots[1] - 1);
    slots[0][PublishedLabel::kLength - 1] = slots[1][PublishedLabel::kLength - 1] = 0;
    book.changeable (slots, sizeof slots);
    const int64_t total = zevo::test::scaled (200000);
    std::atomic<bool> done { false };

    std::thread audio ([&] {
        for (int64_t i = 0; i < total; ++i)
            book.publish (i % 3 == 2 ? staticLabel : slots[i % 3], w.lastLabel, w.lastMadeLabel);
        done = true;
    });
    int64_t reads = 0, bad = 0;
    char out[PublishedLabel::kLength];
    while (! done.load() || reads < 1000)
    {
        readLabel (w.lastLabel, w.lastMadeLabel, out);
        const std::string s (out);
        bad += (s == "" || s == staticLabel || s == slots[0] || s == slots[1]) ? 0 : 1;
        ++reads;
    }
    audio.join();
    EXPECT_EQ (bad, 0);
    readLabel (w.lastLabel, w.lastMadeLabel, out);
    EXPECT_STREQ (out, (total - 1) % 3 == 2 ? staticLabel : slots[(total - 1) % 3]);
}
