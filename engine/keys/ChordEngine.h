#pragma once

#include "engine/arp/ArpState.h"
#include "engine/base/Params.h"
#include "engine/form/FormState.h"
#include "engine/harmony/KeyState.h"
#include "engine/keys/ChordKeyState.h"
#include "engine/keys/ChordMemory.h"
#include "engine/library/SongParts.h"
#include "engine/output/OutputBook.h"
#include "engine/thru/ThruState.h"
#include "engine/touch/BassRing.h"
#include "engine/voicing/VoicingState.h"
#include "engine/way/WayState.h"
#include "engine/way/WayHome.h"

#include <cstdint>

// The chord engine's state: one plain record inside the processor, touched only on
// the audio thread. It is made of one record per feature, each declared in the
// folder that owns the feature, so every field reads as ChordEngine::field; its
// output bookkeeping (what sounds, the pending queue) is the OutputBook.
namespace tolvane
{
struct ChordEngine : OutputBook,
                     SongParts,
                     VoicingState,
                     ChordMemory,
                     BassRing,
                     KeyState,
                     FormState,
                     WayState,
                     ArpState,
                     WayHome,
                     ThruState
{
    // One note of a chord being played; a chord's list holds the basses first.
    struct Voice
    {
        int32_t note = 0;
        int32_t velocity = 0;
    };

    // Settings, filled from the parameters at the start of every block.
    Params params;

    // Block clock (blockStart and sampleRate are the output book's).
    double blockBeat = 0.0;
    double beatsPerSample = 0.0;

    // Player controls.
    bool pedalDown = false;
    int32_t wheelStep = -1; // -1: the wheel has not moved yet
    int32_t wheelLevel = 1;

    // Randomness: the variation in force and the xorshift32 state it seeds.
    int32_t variation = 0;
    uint32_t rng = 0;

    // Runs: F#0 is held, and whether it was struck soft.
    bool runHeld = false;
    bool runDown = false;

    // The chord keys' own state and where they publish.
    ChordKeyState keys;

    // Form steps.
    void enteredPart() noexcept;
    void playedPart (int part, int entry) noexcept;
    // Follows the host's bar position at the block's start; `restartRequested` is the
    // window's request, `barsPerSample` how far the bar moves within the block.
    void followForm (double bar, bool playing, bool restartRequested, double barsPerSample = 0.0) noexcept;
    // The step by bars at a key's own sample: bars fall inside blocks.
    void followFormAt (long long time) noexcept;
    void restartForm() noexcept;
    // The variation in force (1..9999); a new one reseeds and asks for a new way home.
    void setVariation (int value) noexcept;

    // The chord window (notes 36..119 after the keyboard map).
    void noteOn (int note, int velocity, long long time, MidiSink& sink) noexcept;
    void noteOff (int note, long long time, MidiSink& sink) noexcept;
    // The harp run over the held chord (G#0 struck with `velocity`).
    void harpRun (long long time, int velocity, MidiSink& sink) noexcept;

    // Everything due before `time` that no event triggers: the ringing bass's end,
    // arpeggio steps, the release of the whole chord. Called before every event; most
    // find none of them waiting.
    void renderRest (long long time, MidiSink& sink) noexcept
    {
        if (bassOffAt >= 0 || releaseAt >= 0 || params.arpOn)
            renderDue (time, sink);
    }

    // The arpeggio (engine/arp): its start at a chord key's time (the grid's origin,
    // the first step, the held "Over chord" notes), and one grid step played at `time`.
    void arpStart (long long time, MidiSink& sink) noexcept;
    void arpPlayStep (long long step, long long time, MidiSink& sink, bool first) noexcept;

    // All sound off / all notes off: stops every note now.
    void stopAll (long long time, MidiSink& sink) noexcept;
    // The key in force returns to the home key; the way home is emptied.
    void resetKey() noexcept;
    // Key reset, a fresh voicer, empty goal caches and the form from its start.
    void fullReset() noexcept;

private:
    void renderDue (long long time, MidiSink& sink) noexcept;
    // The steps due before `time`, up to the release when it comes first.
    void playArpeggioSteps (long long time, MidiSink& sink) noexcept;
    void advanceFormByBars (double bar) noexcept;
    void moveFormToPart (int part, int entry) noexcept;
};
} // namespace tolvane
