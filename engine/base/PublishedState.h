#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>

// The words the audio thread and the window share, without a lock: what the audio
// thread publishes (at the end of every block, or the moment a key acts) and the
// requests the window makes. Every word has one writer thread. Values that belong
// together are stored before the counter that announces them. The processor is
// this record, so the window reads the words by their own names.
//
// Orderings, the weakest each reader's rule allows (a full barrier per store cost
// the block more than the rest of an idle block's publishing):
// - a word that stands alone (the masks, the wheel, the way and form words, the key
//   in force, the song numbers, the tempo, the note stamps): relaxed; an array is
//   no snapshot anyway, and the next frame corrects a word of the block before;
// - a value a counter announces: relaxed, then the counter (one writer: a load and
//   a store, no read-modify-write) with release; the reader loads the counter with
//   acquire (or stronger: a plain load()) before the values;
// - a label word: release, read with acquire, so the made label written before it
//   is seen with it; the made label itself is a sequence lock (below);
// - a request: a relaxed look first, and only a set flag is exchanged (acquire).
namespace tolvane
{
constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr auto kRelease = std::memory_order_release;
constexpr auto kAcquire = std::memory_order_acquire;

// One writer's counter: the values stored before it are seen by a reader that sees it.
inline void announce (std::atomic<int32_t>& counter) noexcept
{
    counter.store (counter.load (kRelaxed) + 1, kRelease);
}

// A request the window set, consumed once: most blocks find it clear and store nothing.
inline bool takeRequest (std::atomic<bool>& flag) noexcept
{
    return flag.load (kRelaxed) && flag.exchange (false, kAcquire);
}

// A label a later write can change (a made part's, whose slot the message thread
// rewrites) is published by value: a fixed-size text in atomic words, announced by a
// sequence number that is odd while the text is being written. A reader copies the
// words between two reads of an even, unchanged sequence, so it never sees a torn
// text, nor memory that changes under it.
struct PublishedLabel
{
    static constexpr int kLength = 24; // bytes, the last always 0
    std::atomic<uint32_t> sequence { 0 };
    std::atomic<uint64_t> words[kLength / 8] {};

    // Audio thread (the one writer).
    void write (const char* text) noexcept
    {
        uint64_t w[kLength / 8] {};
        char* bytes = reinterpret_cast<char*> (w);
        for (int i = 0; i < kLength - 1 && text != nullptr && text[i] != 0; ++i)
            bytes[i] = text[i];
        const uint32_t even = sequence.load (kRelaxed);
        sequence.store (even + 1, kRelaxed);
        // Each word released: a reader that sees one sees the odd sequence before it.
        for (int i = 0; i < kLength / 8; ++i)
            words[i].store (w[i], kRelease);
        sequence.store (even + 2, kRelease);
    }

    // Any thread: false when a write came between (try again).
    bool read (char (&out)[kLength]) const noexcept
    {
        const uint32_t before = sequence.load (kAcquire);
        if ((before & 1) != 0)
            return false;
        uint64_t w[kLength / 8];
        // Acquired, so the second look at the sequence comes after every word.
        for (int i = 0; i < kLength / 8; ++i)
            w[i] = words[i].load (kAcquire);
        if (sequence.load (kRelaxed) != before)
            return false;
        std::memcpy (out, w, sizeof out);
        out[kLength - 1] = 0;
        return true;
    }
};

// The label word's value while it shows the made label's copy.
inline const char kMadeLabelShown[1] = { 0 };

// A label word as the window reads it: a static text, or the copy of a made label.
// The word is read again after the copy: a label published meanwhile is read anew.
inline void readLabel (const std::atomic<const char*>& word, const PublishedLabel& made,
                       char (&out)[PublishedLabel::kLength]) noexcept
{
    for (int attempt = 0; attempt < 64; ++attempt)
    {
        const char* text = word.load (kAcquire);
        if (text != kMadeLabelShown)
        {
            std::strncpy (out, text != nullptr ? text : "", sizeof out - 1);
            out[sizeof out - 1] = 0;
            return;
        }
        if (made.read (out) && word.load (kAcquire) == kMadeLabelShown)
            return;
    }
    out[0] = 0; // a writer faster than every try: nothing this frame
}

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
    PublishedLabel wayGoalMadeLabel; // what a wayLabel shows while it is kMadeLabelShown
    std::atomic<int32_t> wayRoot[9] {};
    std::atomic<int32_t> wayQuality[9] {};
    std::atomic<int32_t> keyNow { 0 };
    std::atomic<int32_t> minorNow { 0 };
    std::atomic<uint64_t> inputMask[2] {};

    // Written the moment something happens.
    std::atomic<int32_t> lastRoot { -1 };
    std::atomic<int32_t> lastQuality { 0 };
    std::atomic<int32_t> lastRootless { 0 }; // 1: the rootless alternative to a fixed shape sounds
    std::atomic<const char*> lastLabel { "" };
    PublishedLabel lastMadeLabel; // what lastLabel shows while it is kMadeLabelShown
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
    // The chord a Song Lab audition sounds, announced by its counter.
    std::atomic<int32_t> auditionShownRoot { -1 };
    std::atomic<int32_t> auditionShownQuality { 0 };
    std::atomic<int32_t> auditionShownCount { 0 };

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
