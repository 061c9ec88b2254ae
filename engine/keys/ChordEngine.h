#pragma once

#include "engine/keys/ChordKeyPath.h"
#include "engine/harmony/ChordTables.h"
#include "engine/output/OutputBook.h"
#include "engine/base/Params.h"
#include "engine/base/Progression.h"
#include "engine/voicing/VoicingEngine.h"
#include "engine/way/WayHome.h"

#include <cstdint>

// The chord engine's state: one plain record inside the processor, touched only on
// the audio thread. Its output bookkeeping (what sounds, the pending queue) is the
// OutputBook it is made of.
namespace tolvane
{
struct ChordEngine : OutputBook, WayHome
{
    // A form step as the engine plays it.
    struct Step
    {
        uint8_t kind = 0; // 0 A verse, 1 B chorus, 2 C bridge, 3 I intro, 4 O outro, 5 P pre-chorus, 6 S solo
        uint8_t wayChords = 0;
        uint8_t bars = 0;
        uint8_t playsOn = 2;
        int16_t variation = 0;
        int8_t keyShift = 0;
    };

    // The first voicing played in a part, so that coming back to the part comes back to it.
    struct GoalCache
    {
        int32_t root = -1; // pitch class; -1 = empty slot
        int32_t quality = 0;
        int32_t climb = 0;
        Voicing voicing;
        int32_t climbBase[4] {};
    };

    // One note of a chord being played; a chord's list holds the basses first.
    struct Voice
    {
        int32_t note = 0;
        int32_t velocity = 0;
    };

    // One part the chord keys read: twelve entries (or none), their count and mode.
    struct PartRecord
    {
        const ProgChord* chords = nullptr;
        int32_t count = 0;
        bool minor = false;
    };

    // Settings, filled from the parameters at the start of every block.
    Params params;

    // Song records: the verse, chorus, bridge and pre-chorus the chord keys play,
    // and per part (0 verse, 1 pre-chorus, 2 chorus, 3 bridge) its play order.
    PartRecord verseChords, chorusChords, bridgeChords, preChords;
    int32_t firstStep[4] {};
    int32_t stepCountOf[4] {};

    // Block clock (blockStart and sampleRate are the output book's).
    double blockBeat = 0.0;
    double beatsPerSample = 0.0;

    // Player controls.
    bool pedalDown = false;
    int32_t wheelStep = -1; // -1: the wheel has not moved yet
    int32_t wheelLevel = 1;

    // Voicing.
    VoicingEngine voicer;
    Voicing voicing;
    int32_t climbBase[4] {};
    GoalCache goalCache[4];
    int32_t cachePart = -1;

    // Chord key state.
    int32_t lastKey = -1;
    int32_t repeatCount = 0;
    int32_t chordsInPart = 0;
    int64_t lastChordTime = -1;
    int32_t heldKey = -1;
    int32_t heldVoices = 0;
    int32_t lastCell = -1;
    int32_t lastVelocity = 100;
    int64_t releaseAt = -1;
    bool enginePedal = false;
    bool chordNotes[128] {};
    int64_t bassOffAt = -1;
    int32_t bassNote = -1;
    int32_t bassNote2 = -1;
    int32_t bassBar = 0;

    // Key in force.
    int32_t curKey = 0;
    bool curMinor = false;
    int32_t songKey = 0;
    bool songMinor = false;
    int32_t lastRoute = -1;

    // Form.
    Step steps[16];
    int32_t stepCount = 0;
    int32_t stepIndex = 0;
    int32_t currentPart = -1;
    int32_t chordsInStep = 0;
    double barPos = 0.0;
    double stepStartBar = 0.0;
    bool wasPlaying = false;
    bool formHasShifts = false;

    // Randomness: the variation in force and the xorshift32 state it seeds.
    int32_t variation = 0;
    uint32_t rng = 0;

    // Way home.
    ChordItem wayPlan[8] {};
    int32_t wayBass[8] { -1, -1, -1, -1, -1, -1, -1, -1 };
    int32_t wayCount = 0;
    int32_t wayStep = 0;
    int32_t wayLen = -1;
    int32_t wayEnding = -1;
    int32_t wayTargetKey = -1;
    int32_t wayGoal = 0;
    bool wayEndsSong = false;
    int32_t wayArrivals = 0;
    bool arrivalRoll = false;

    // Runs: F#0 is held, and whether it was struck soft.
    bool runHeld = false;
    bool runDown = false;

    // Arpeggio step clock.
    int64_t arpStep = 0;
    int64_t arpStartStep = 0;
    int64_t arpLastTime = -1;
    double arpOriginBeat = 0.0;

    // The chord keys' own state and where they publish.
    ChordKeyState keys;

    // Form steps.
    void enteredPart() noexcept;
    void playedPart (int part, int entry) noexcept;
    // Follows the host's bar position; `restartRequested` is the window's request.
    void followForm (double bar, bool playing, bool restartRequested) noexcept;
    void restartForm() noexcept;
    // The variation in force (1..9999); a new one reseeds and asks for a new way home.
    void setVariation (int value) noexcept;

    // The chord window (notes 36..119 after the keyboard map).
    void noteOn (int note, int velocity, long long time, MidiSink& sink) noexcept;
    void noteOff (int note, long long time, MidiSink& sink) noexcept;
    // The harp run over the held chord (G#0 struck with `velocity`).
    void harpRun (long long time, int velocity, MidiSink& sink) noexcept;

    // Everything due before `time` that no event triggers: the ringing bass's end,
    // arpeggio steps, the release of the whole chord.
    void renderRest (long long time, MidiSink& sink) noexcept;

    // All sound off / all notes off: stops every note now.
    void stopAll (long long time, MidiSink& sink) noexcept;
    // The key in force returns to the home key; the way home is emptied.
    void resetKey() noexcept;
    // Key reset, a fresh voicer, empty goal caches and the form from its start.
    void fullReset() noexcept;

private:
    void playArpeggioSteps (long long until, MidiSink& sink) noexcept;
    void advanceFormByBars (double bar) noexcept;
    void moveFormToPart (int part, int entry) noexcept;
    int partOfStep (int index) const noexcept;
};
} // namespace tolvane
