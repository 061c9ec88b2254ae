#include "engine/frame/MadeHandOver.h"
#include "songlab/GenProg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

// The made slots' hand-over under ThreadSanitizer: a writer thread (a host's
// restore) puts parts under the message side's lock, a reader of the message side
// takes the same lock, and the audio thread takes the newest copies every block.
// The audio thread never sees a part half written: each copy it holds is one whole
// part that was put into that slot.
using namespace tolvane;

namespace
{
GenProg partFor (int slot, int generation)
{
    // Every chord of the part carries its generation; the slot is in the number.
    std::string text = "1;g=3;m=0;n=" + std::to_string (slot * 100000 + generation) + ";c=";
    for (int c = 0; c < 4; ++c)
        text += (c > 0 ? "|" : "") + std::to_string ((generation + c) % 12) + "," + std::to_string (generation % 24) + ",-1,L";
    GenProg part;
    GenProg::fromText (text, part);
    return part;
}
} // namespace

TEST (MadeHandOver, TheAudioThreadHoldsWholePartsOfItsSlotWhileAnotherThreadWrites)
{
    MadeHandOver<GenProg> handOver;
    GenProg messageSide[kNumMadeSlots];
    std::mutex stateLock;
    MadeSlots view;
    BlockFrame frame;
    handOver.pointAtFronts (view);

    std::atomic<bool> done { false };
    std::thread writer ([&]
    {
        for (int g = 1; g <= 3000; ++g)
        {
            std::lock_guard<std::mutex> held (stateLock);
            for (int slot = 0; slot < kNumMadeSlots; ++slot)
            {
                messageSide[slot] = partFor (slot, g);
                handOver.put (slot, messageSide[slot]);
            }
            handOver.requestReload();
        }
        done = true;
    });
    std::thread reader ([&]
    {
        int sum = 0;
        while (! done)
        {
            std::lock_guard<std::mutex> held (stateLock);
            for (const auto& part : messageSide)
                sum += part.length;
        }
        EXPECT_GE (sum, 0);
    });

    int torn = 0, reloads = 0;
    while (! done)
    {
        frame.songShown = 763;
        handOver.take (view, frame);
        reloads += frame.songShown < 0 ? 1 : 0;
        for (int slot = 0; slot < kNumMadeSlots; ++slot)
        {
            const Progression* p = view.slot[slot];
            const auto* made = reinterpret_cast<const GenProg*> (p);
            if (made->length == 0)
                continue;
            const int generation = made->number % 100000;
            if (made->number / 100000 != slot || p->chords[0].quality != generation % 24
                || p->chords[0].root != generation % 12 || p->name != made->nameBuf)
                ++torn;
        }
    }
    writer.join();
    reader.join();
    EXPECT_EQ (torn, 0);
    EXPECT_GT (reloads, 0);
}
