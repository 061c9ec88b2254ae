#include "engine/frame/Audition.h"

#include "engine/base/Pitch.h"

#include <algorithm>

namespace tolvane
{
namespace
{
// The audition's notes are logged as the engine's are (the window's log shows what
// it sounds), but never recorded: a take holds what was played, not what was tried.
void logAudition (FrameContext& f, char kind, int note, int velocity) noexcept
{
    if (auto* ring = f.sink.targets.logFifo)
        ring->push ({ kind, (uint8_t) note, (uint8_t) velocity, 1, f.frame.sampleClock });
}

void stopAudition (FrameContext& f) noexcept
{
    auto& frame = f.frame;
    for (int i = 0; i < frame.auditionCount; ++i)
    {
        // The output step counts the holders of a key: this release ends only the
        // audition's hold, never a note the engine strikes on the same key.
        f.out.add3 (0x80, (uint8_t) frame.auditionNotes[i], 0, 0);
        logAudition (f, 'o', frame.auditionNotes[i], 0);
    }
    frame.auditionCount = 0;
}

void startAudition (FrameContext& f, int note, int velocity) noexcept
{
    auto& frame = f.frame;
    if (note < 0 || note > 127 || frame.auditionCount >= 8)
        return;
    if (std::find (frame.auditionNotes, frame.auditionNotes + frame.auditionCount, note) != frame.auditionNotes + frame.auditionCount)
        return;
    frame.auditionNotes[frame.auditionCount++] = note;
    f.out.add3 (0x90, (uint8_t) note, (uint8_t) velocity, 0);
    logAudition (f, 'O', note, velocity);
}
} // namespace

void playAudition (FrameContext& f, double sampleRate) noexcept
{
    auto& frame = f.frame;
    auto& words = f.words;

    const int press = words.auditionPress.load();
    if (press != frame.auditionPressSeen)
    {
        frame.auditionPressSeen = press;
        stopAudition (f);

        auto& voicer = frame.auditionVoicer;
        voicer.setRegister (std::clamp (f.engine.params.registerIndex, 0, 2));
        const int root = words.auditionRoot.load();
        const int quality = words.auditionQuality.load();
        Voicing v = voicer.make (root, quality, f.engine.params);
        const int slash = words.auditionBass.load();
        if (slash >= 0 && v.bass >= 0)
        {
            const int k = pitchClass (voicer.bassLow);
            const int shift = pitchClass (pitchClass (slash) - k) - pitchClass (v.root - k);
            v.bass += shift;
            if (v.bass2 >= 0)
                v.bass2 += shift;
        }
        voicer.lastBass = -1;

        if (v.bass >= 0)
            startAudition (f, v.bass, 80);
        if (v.bass2 >= 0)
            startAudition (f, v.bass2, 72);
        const int count = std::clamp (v.count, 0, 4);
        for (int i = 0; i < count; ++i)
            startAudition (f, v.notes[i], i == count - 1 ? 84 : 72);
        frame.auditionStart = frame.sampleClock;

        // The window names the chord it hears; the journey, the way home and the
        // suggestions follow only the chords the engine plays (chordCount).
        if (frame.auditionCount > 0)
        {
            words.auditionShownRoot.store (pitchClass (root), kRelaxed);
            words.auditionShownQuality.store (quality, kRelaxed);
            announce (words.auditionShownCount);
        }
    }

    const int release = words.auditionRelease.load();
    if (release != frame.auditionReleaseSeen)
    {
        frame.auditionReleaseSeen = release;
        stopAudition (f);
    }
    else if (frame.auditionCount > 0 && frame.sampleClock - frame.auditionStart > (int64_t) (4 * sampleRate))
    {
        stopAudition (f);
    }
}

void endAuditionInThru (BlockFrame& frame, const PublishedState& words, MidiWriter& out, LogRing* log) noexcept
{
    frame.auditionPressSeen = words.auditionPress.load();
    frame.auditionReleaseSeen = words.auditionRelease.load();
    for (int i = 0; i < std::clamp (frame.auditionCount, 0, 8); ++i)
    {
        const auto note = (uint8_t) (frame.auditionNotes[i] & 127);
        // Thru's output step passes its stream untouched: the hold is counted off here.
        uint8_t& holders = frame.outputHolders[0][note];
        if (holders > 1)
            --holders;
        else
            out.add3 (0x80, note, 0, 0);
        if (log != nullptr)
            log->push ({ 'o', note, 0, 1, frame.sampleClock });
    }
    frame.auditionCount = 0;
}
} // namespace tolvane
