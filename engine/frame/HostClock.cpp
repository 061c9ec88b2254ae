/*
 * Turns the play head's report into finite, bounded values, then sets up the block's clock from
 * them. readHostPosition only reads and returns a value; beginBlock writes that value into the
 * frame, the engine, the sink and the published words. The block's beat is the host's while it
 * plays and the frame's own running beat otherwise.
 */
#include "engine/frame/HostClock.h"

#include <algorithm>
#include <cmath>

namespace tolvane
{
namespace
{
// std::clamp hands a NaN back unchanged, so this check has to come before the clamp. An infinity
// becomes the fallback too, not the nearer limit.
double finiteOr (double value, double fallback) noexcept
{
    return std::isfinite (value) ? value : fallback;
}

// Whatever a host reports, the engine meets only tempos and positions it can
// turn into sample times without overflow.
double usableTempo (double bpm) noexcept
{
    return std::clamp (finiteOr (bpm, 120.0), kMinTempo, kMaxTempo);
}

double usablePosition (double beats) noexcept
{
    return std::clamp (finiteOr (beats, 0.0), -kMaxPosition, kMaxPosition);
}
} // namespace

HostPosition readHostPosition (juce::AudioPlayHead* head) noexcept
{
    HostPosition p;
    if (head == nullptr)
        return p;
    const auto info = head->getPosition();
    if (! info.hasValue())
        return p;

    p.known = true;
    if (const auto bpm = info->getBpm())
        p.tempo = usableTempo (*bpm);
    p.playing = info->getIsPlaying();
    if (const auto ppq = info->getPpqPosition())
        p.ppq = usablePosition (*ppq);

    double& beatsPerBar = p.beatsPerBar;
    if (const auto sig = info->getTimeSignature())
    {
        // A denominator below 2 counts as 1, which also rules out a division by zero. 6/8 gives 6
        // * 4 / 8 = 3 beats; 1/8 gives 0.5 and is raised to 1.
        const double d = sig->denominator >= 2 ? sig->denominator : 1;
        beatsPerBar = std::max (1.0, sig->numerator * 4.0 / d);
    }
    const auto barCount = info->getBarCount();
    const auto lastBarStart = info->getPpqPositionOfLastBarStart();
    // With bar count 4, last bar start 16, position 18 and 4 beats per bar this gives 4 + 2 / 4 =
    // 4.5.
    if (barCount && lastBarStart)
        p.bar = (double) *barCount + (p.ppq - finiteOr (*lastBarStart, 0.0)) / beatsPerBar;
    else
        p.bar = p.ppq / beatsPerBar;
    p.bar = usablePosition (p.bar);
    return p;
}

void beginBlock (FrameContext& f, const HostPosition& pos, int n, double sr) noexcept
{
    auto& e = f.engine;
    auto& frame = f.frame;
    const auto& targets = f.sink.targets;

    if (pos.known)
    {
        frame.hostPlaying = pos.playing;
        frame.hostPpq = pos.ppq;
    }
    const double beatsPerSample = pos.tempo / 60.0 / sr;
    f.words.bpm.store (pos.tempo, kRelaxed);

    double blockBeat;
    if (pos.playing)
    {
        blockBeat = pos.ppq;
        // An expected position below 0 means there is none to compare with. Expecting 4.0, a block
        // at 3.8 is tolerated and one at 3.7 is a jump back.
        const bool jumpedBack = frame.expectedPpq >= 0.0 && frame.expectedPpq - 0.25 > pos.ppq;
        if (jumpedBack && takeRecording (targets.recFifo, targets.recArmed))
            targets.recFifo->push ({ 0, 0, 0, 0, 0.0, RecKind::restart, -1 });
        frame.expectedPpq = pos.ppq + n * beatsPerSample;
    }
    else
    {
        blockBeat = frame.freeBeat;
        // Forgets the expected position, so that starting again from an earlier place does not
        // count as a jump back.
        frame.expectedPpq = -1.0;
    }

    // takeRequest stands first so that it is called in every block, even one in which play starts.
    if (takeRequest (f.words.restartRequest) || (pos.playing && ! frame.wasPlaying))
        e.fullReset();
    if (takeRequest (f.words.keyResetRequest))
        e.resetKey();

    e.followForm (pos.bar, pos.playing, takeRequest (f.words.formRestartRequest), beatsPerSample / pos.beatsPerBar);

    frame.wasPlaying = pos.playing;
    e.blockStart = frame.sampleClock;
    // Kept up during play as well: when the host stops, the free beat goes on from the end of the
    // last played block.
    frame.freeBeat = blockBeat + n * beatsPerSample;
    e.blockBeat = f.sink.blockBeat = blockBeat;
    e.beatsPerSample = f.sink.beatsPerSample = beatsPerSample;
}
} // namespace tolvane
