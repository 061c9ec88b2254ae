#pragma once

#include "songlab/GenChord.h"
#include "songlab/GenProg.h"
#include "songlab/LabSong.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <random>
#include <vector>

// What the Song Lab panel uses of the processor: the generator, the Song Lab state of
// the plug-in instance, its song-placing and saving calls, four parameter values and
// the audition atomics. The panel talks to nothing else, so a test can drive it with a
// seeded generator and a stand-in for the processor. Message thread only, except the
// audition words, which the audio thread reads.
class SongLabHost
{
public:
    virtual ~SongLabHost() = default;

    // The generator and its random engine (every draw of the panel uses it).
    virtual bool makePart (int group, bool minor, int length, const tolvane::GenChord* const* locks, int number,
                           tolvane::GenProg& out) = 0;
    virtual int typicalLen (int group, bool minor) = 0;
    virtual std::mt19937& rng() = 0;

    // The songs made since the instance was loaded, oldest first, and the one shown
    // (outside 0..size - 1: none). They outlive the window.
    virtual std::vector<tolvane::LabSong>& history() = 0;
    virtual int32_t& historyPos() = 0;
    // Song Lab songs made so far (part of the saved state).
    virtual int32_t madeCount() const = 0;
    virtual void setMadeCount (int32_t count) = 0;
    // The number of saved "+ songs".
    virtual int savedCount() const = 0;

    // Puts the song on the keys; false when a slot of a pair is still playing.
    virtual bool useLab (const tolvane::LabSong& song) = 0;
    // Saves a copy under the cleaned name; false when nothing was saved or the write failed.
    virtual bool saveLab (tolvane::LabSong song, const juce::String& name) = 0;

    // What the panel reads of the song in force and the parameters.
    struct SongFacts
    {
        bool exists = false;
        int group = 0;
        bool minor = false;
    };
    virtual SongFacts songFacts (int number) const = 0;
    virtual bool verseOnDominant() const = 0;
    enum class Value { key, mode, style, progression };
    virtual float value (Value which) const = 0;

    // The audition: the chord first (sequentially consistent stores), then the press count.
    struct Audition
    {
        std::atomic<int32_t>& root;
        std::atomic<int32_t>& quality;
        std::atomic<int32_t>& bass;
        std::atomic<int32_t>& press;
        std::atomic<int32_t>& release;
    };
    virtual Audition audition() = 0;
};
