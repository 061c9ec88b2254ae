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

// Block ends publish while the window reads; a counter is stored after the values it
// announces, so a reader that sees count c reads values of that press or a later one.
TEST (PublishedWordsUnderThreads, CountersAnnounceValuesStoredBeforeThem)
{
    auto engine = std::make_unique<ChordEngine>();
    auto frame = std::make_unique<BlockFrame>();
    auto words = std::make_unique<PublishedState>();
    const int blocks = zevo::test::scaled (50000);
    std::atomic<bool> done { false };
    int requestsSeen = 0;

    std::thread audio ([&] {
        for (int k = 0; k < blocks; ++k)
        {
            if (words->restartRequest.exchange (false))
                ++requestsSeen;
            engine->curKey = k % 12;
            engine->sounding[k % 128] = ! engine->sounding[k % 128];
            frame->inputRava[k & 1] = (uint64_t) k;
            publishState (*engine, *frame, *words);

            words->keyswitchNote.store (24 + k % 12);
            words->controlVelocity.store (k); // here the press's number, to check against the count
            words->keyswitchCount.fetch_add (1);
        }
        done = true;
    });

    bool consistent = true;
    int requestsMade = 0;
    while (! done.load())
    {
        const int count = words->keyswitchCount.load();
        const int velocity = words->controlVelocity.load();
        const int note = words->keyswitchNote.load();
        consistent = consistent && (count == 0 || (velocity >= count - 1 && note >= 24 && note < 36));
        const int key = words->keyNow.load();
        consistent = consistent && key >= 0 && key < 12;
        (void) words->soundingMask[0].load();
        (void) words->inputMask[1].load();
        (void) words->wheelStep.load();
        if (! words->restartRequest.load())
        {
            words->restartRequest = true;
            ++requestsMade;
        }
    }
    audio.join();
    EXPECT_TRUE (consistent);
    EXPECT_LE (requestsSeen, requestsMade);
    EXPECT_EQ (words->keyswitchCount.load(), blocks);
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
