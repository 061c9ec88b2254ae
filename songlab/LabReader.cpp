/*
 * Reads the song file on a worker thread started by the constructor and hands the result over
 * once. The worker stores it under the mutex and only then raises done, which take() looks at
 * first.
 */
#include "songlab/LabReader.h"

#include "songlab/ProgGen.h"

namespace tolvane
{
LabReader::LabReader (juce::File f) : file (std::move (f)) { worker.startThread(); }

LabReader::~LabReader()
{
    // Raised before the join so that run() can stop early; -1 waits without a limit, as the worker
    // uses its owner's members.
    cancel.store (true);
    worker.stopThread (-1);
}

void LabReader::Worker::run()
{
    Result r;
    r.contents = readLabFile (owner.file, &owner.cancel);
    if (! owner.cancel.load())
        r.base = r.contents.songs;
    // The keys are made here: for a large file, more work than the owner's tick
    // should take.
    ProgGen keys (1u);
    for (const auto& s : r.contents.songs)
    {
        if (owner.cancel.load (std::memory_order_relaxed))
            break;
        keys.remember (s.verse);
        keys.remember (s.chorus);
    }
    r.remembered = std::move (keys.remembered);
    {
        const std::lock_guard<std::mutex> held (owner.mutex);
        owner.result = std::move (r);
    }
    owner.done.store (true, std::memory_order_release);
}

std::optional<LabReader::Result> LabReader::take()
{
    if (! ready())
        return std::nullopt;
    const std::lock_guard<std::mutex> held (mutex);
    auto out = std::move (result);
    // A moved-from optional still holds a value, so without this a second take() would return a
    // moved-from Result.
    result.reset();
    return out;
}
} // namespace tolvane
