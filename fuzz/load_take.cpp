// Any bytes as a take file: one processor, made once, loads every input. Nothing
// crashes, and whatever loads is what the take's readers can take: channel
// messages with data bytes 0..127 at finite times, chords within their ranges.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"
#include "fuzz/FuzzProcessor.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = zevo::fuzz::sharedProcessor();
    const auto file = zevo::fuzz::inputFile (data, std::min<size_t> (size, 1 << 22), "input.zevotake");
    const bool loaded = p.loadTake (file);
    ZEVO_FUZZ_CHECK (! loaded || p.takeSequence.getNumEvents() > 0);
    for (const auto* e : p.takeSequence)
    {
        const auto& m = e->message;
        const auto* d = m.getRawData();
        ZEVO_FUZZ_CHECK (m.getRawDataSize() >= 2 && d[0] >= 0x80 && d[0] <= 0xEF);
        for (int i = 1; i < m.getRawDataSize(); ++i)
            ZEVO_FUZZ_CHECK (d[i] <= 127);
        ZEVO_FUZZ_CHECK (std::isfinite (m.getTimeStamp()));
    }
    for (double t : p.takeHarp)
        ZEVO_FUZZ_CHECK (std::isfinite (t));
    for (double t : p.takeAnchors)
        ZEVO_FUZZ_CHECK (std::isfinite (t));
    for (const auto& c : p.loggedChords)
        ZEVO_FUZZ_CHECK (c.root >= 0 && c.root <= 11 && c.key >= 0 && c.key <= 11 && c.quality >= 0 && c.quality <= 23
                         && c.part >= -1 && c.part <= 3 && c.note >= -1 && c.note <= 127 && std::isfinite (c.time));
    // A store of what loaded reads back (the file goes to the run's own data folder).
    if (loaded)
    {
        p.saveTakeToFolder ("Fuzz");
        p.waitForTakeStores();
    }
    return 0;
}
