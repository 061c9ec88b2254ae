#pragma once

#include <atomic>
#include <cstdint>

// The words the audio thread and the window share, without a lock: what the audio
// thread publishes (at the end of every block, or the moment a key acts) and the
// requests the window makes. Every word has one writer thread. Values that belong
// together are stored before the counter that announces them. The processor is
// this record, so the window reads the words by their own names.
namespace tolvane
{
struct PublishedState
{
    // Written at the end of every block, in this order.
    std::atomic<uint64_t> soundingMask[2] {};
    std::atomic<int32_t> wheelStep { 0 };
    std::atomic<bool> pedalShown { false };
    std::atomic<int32_t> wheelStops { 5 };
    std::atomic<int32_t> wayCount { 0 };
    std::atomic<int32_t> wayStep { 0 };
    std::atomic<const char*> wayEndingName { "" };
    std::atomic<int32_t> wayTarget { 0 };
    std::atomic<int32_t> formStep { 0 };
    std::atomic<float> stepBarsLeft { -1.0f };
    std::atomic<int32_t> stepLeft { -1 };
    std::atomic<float> stepProgress { 0.0f };
    std::atomic<int32_t> wayLength { 1 };
    std::atomic<int32_t> formStepBars[16] {};
    std::atomic<const char*> wayLabel[9] { "", "", "", "", "", "", "", "", "" };
    std::atomic<int32_t> wayRoot[9] {};
    std::atomic<int32_t> wayQuality[9] {};
    std::atomic<int32_t> keyNow { 0 };
    std::atomic<int32_t> minorNow { 0 };
    std::atomic<uint64_t> inputMask[2] {};

    // Written the moment something happens.
    std::atomic<int32_t> lastRoot { -1 };
    std::atomic<int32_t> lastQuality { 0 };
    std::atomic<const char*> lastLabel { "" };
    std::atomic<int32_t> lastPart { -1 };
    std::atomic<int32_t> keyChangeRoute { -1 };
    std::atomic<int32_t> keyChangeCount { 0 };
    std::atomic<int32_t> chordCount { 0 };
    std::atomic<int32_t> runHold { 0 };
    std::atomic<int32_t> controlVelocity { 100 };
    std::atomic<int32_t> keyswitchNote { -1 };
    std::atomic<int32_t> keyswitchCount { 0 };
    std::atomic<int32_t> timingNoteCount { 0 };
    std::atomic<int32_t> ringNoteCount { 0 };
    std::atomic<int32_t> modWheel { 0 };
    std::atomic<int64_t> noteOnStamp[128] {};
    std::atomic<int32_t> songPlaying { -1 };
    std::atomic<int32_t> chorusPlaying { -1 };
    std::atomic<double> bpm { 120.0 };
    std::atomic<int32_t> latencyWanted { 0 };

    // Requests from the window, consumed by the audio thread with an exchange.
    std::atomic<bool> keyResetRequest { false };
    std::atomic<bool> restartRequest { false };
    std::atomic<bool> formRestartRequest { false };

    // The Song Lab audition: the chord first, then the press counter.
    std::atomic<int32_t> auditionRoot { 0 };
    std::atomic<int32_t> auditionQuality { 0 };
    std::atomic<int32_t> auditionBass { -1 };
    std::atomic<int32_t> auditionPress { 0 };
    std::atomic<int32_t> auditionRelease { 0 };
};
} // namespace tolvane
