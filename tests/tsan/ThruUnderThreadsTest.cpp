#include "engine/thru/ThruChords.h"
#include "tests/support/TestScale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace tolvane;

// The message thread publishes the chord log again and again (growing logs, an
// empty one as Clear take gives, two in a row as loading a take gives); the audio
// thread takes the newest copy at each of its blocks and reads it whole. Every
// entry of a publication carries the publication's serial, so a copy written while
// read shows two serials.
TEST (ChordLogUnderThreads, EveryCopyReadIsOneWholePublication)
{
    auto buffer = std::make_unique<ShownChordsBuffer>();
    const int publications = (int) zevo::test::scaled (20000);
    std::atomic<bool> done { false };

    std::thread audio ([&] {
        int64_t lastSerial = -1;
        while (! done.load())
        {
            const auto& copy = buffer->readCopy();
            const int n = shownCount (copy);
            if (n == 0)
                continue;
            const int serial = copy.chords[0].note;
            for (int i = 0; i < n; ++i)
                ASSERT_EQ (copy.chords[i].note, serial) << "entry " << i;
            ASSERT_EQ (n, 1 + serial % ShownChords::kMax);
            ASSERT_GE (serial, lastSerial); // never an older one after a newer
            lastSerial = serial;
        }
    });

    for (int serial = 0; serial < publications; ++serial)
    {
        const int copies = serial % 7 == 0 ? 2 : 1; // sometimes two in a row
        for (int c = 0; c < copies; ++c)
        {
            auto& w = buffer->writeCopy();
            w.count = 1 + serial % ShownChords::kMax;
            for (int i = 0; i < w.count; ++i)
                w.chords[i] = { i % 12, 0, 0, false, 0, (double) i, serial };
            buffer->publish();
        }
        if (serial % 13 == 0)
        {
            buffer->writeCopy().count = 0; // Clear take
            buffer->publish();
        }
    }
    done = true;
    audio.join();
}

// Several instances' audio threads on one board: some play (the chord keys' write),
// some are in Thru as chord sources or followers, each on its own clock reading.
TEST (LinkUnderThreads, SeveralInstancesShareOneBoard)
{
    auto board = std::make_unique<melodyLink::Board>();
    std::atomic<uint32_t> clock { 100000 };
    const int64_t blocks = zevo::test::scaled (20000);
    auto shown = std::make_unique<ShownChords>();
    shown->count = 4;
    for (int i = 0; i < 4; ++i)
        shown->chords[i] = { i * 5 % 12, i, 0, false, i, 0.0, 36 + i };

    struct Instance
    {
        ThruState s;
        ThruWords w;
    };
    std::vector<std::unique_ptr<Instance>> instances;
    for (int i = 0; i < 4; ++i)
        instances.push_back (std::make_unique<Instance>());

    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back ([&, i] {
            auto& inst = *instances[(size_t) i];
            for (int64_t b = 0; b < blocks; ++b)
            {
                const uint32_t now = clock.fetch_add (1);
                if (i == 0)
                {
                    writeBoardChord (*board, &inst, (int) (b % 12), (int) (b % 24), 0, false, (int) (b % 5) - 1, now);
                    continue;
                }
                // Instances 1 and 2 hold chords now and then; 3 only follows.
                const bool holds = i != 3 && (b / 500) % 3 == (int64_t) i;
                std::fill (std::begin (inst.s.thruHeld), std::end (inst.s.thruHeld), (uint8_t) 0);
                if (holds)
                    inst.s.thruHeld[60] = inst.s.thruHeld[64] = inst.s.thruHeld[67 + (int) (b % 3)] = 1;
                inst.s.thruHeldChanged = true;
                followThru (inst.s, inst.w, i == 2 ? *shown : ShownChords {}, *board, &inst, { 0, false }, now);
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_GT (board->version.load(), 0);
}
