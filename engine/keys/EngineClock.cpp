/*
 * Ends notes that fall due without a key event and puts the engine back to a known state.
 * renderDue handles the ringing bass, then arpeggio steps, then the chord's release, clearing each
 * due time as it is used so that it acts once.
 */
#include "engine/keys/ChordEngine.h"

#include <algorithm>

namespace tolvane
{
namespace
{
void stopSounding (ChordEngine& e, int64_t at, MidiSink& sink) noexcept
{
    e.sounding.forEachOn ([&] (int note) { e.stopNote (note, at, sink); });
}
} // namespace

void ChordEngine::renderDue (long long time, MidiSink& sink) noexcept
{
    if (bassOffAt >= 0 && bassOffAt < time)
    {
        // A due time that lies before this block is moved to the block's start.
        const int64_t at = std::max<int64_t> (bassOffAt, blockStart);
        bassOffAt = -1;
        for (const int note : { bassNote, bassNote2 })
        {
            if (note >= 0 && note <= 127 && sounding[note])
                stopNote (note, at, sink);
        }
    }

    if (params.arpOn && heldKey >= 0 && voicing.count > 0 && beatsPerSample > 0.0)
        playArpeggioSteps (time, sink);

    if (releaseAt >= 0 && releaseAt < time)
    {
        const int64_t at = std::max<int64_t> (releaseAt, blockStart);
        releaseAt = -1;
        // Queued notes go too, or they would sound after the release.
        pendingCount = 0;
        stopSounding (*this, at, sink);
        heldKey = -1;
    }
}

void ChordEngine::stopAll (long long time, MidiSink& sink) noexcept
{
    pendingCount = 0;
    releaseAt = -1;
    bassOffAt = -1;
    stopSounding (*this, time, sink);
    heldKey = -1;
}

void ChordEngine::resetKey() noexcept
{
    curKey = songKey = params.key;
    curMinor = songMinor = params.minor;
    // An empty plan makes the next way press build a new one.
    wayCount = 0;
    wayStep = 0;
    lastRoute = -1;
}

void ChordEngine::fullReset() noexcept
{
    resetKey();
    voicer.reset();
    for (auto& slot : goalCache)
        slot = GoalCache {};
    cachePart = -1;
    currentPart = -1;
    if (stepCount > 0)
        restartForm();
}
} // namespace tolvane
