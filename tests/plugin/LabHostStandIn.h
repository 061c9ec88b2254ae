#pragma once

#include "engine/harmony/Palettes.h"
#include "songlab/ProgGen.h"
#include "views/ProgressionsPanel.h"

#include <deque>
#include <functional>

namespace zevo::test
{
// The Song Lab panel's host without a processor: a seeded generator (or one of the
// test's own), the history, counters and parameter values as plain fields, its own
// audition words, and use and save that answer as the test says.
struct LabHostStandIn final : SongLabHost
{
    explicit LabHostStandIn (uint32_t seed = 7) : generator (seed) {}

    using MakeFn = std::function<bool (int, bool, int, const tolvane::GenChord* const*, int, tolvane::GenProg&)>;
    tolvane::ProgGen generator;
    MakeFn makeFn; // empty: the seeded generator
    int makeCalls = 0;

    std::vector<tolvane::LabSong> songs;
    int32_t pos = -1;
    int32_t made = 0;
    std::vector<tolvane::LabSong> saved;

    std::function<bool (const tolvane::LabSong&)> onUse; // empty: true
    int useCalls = 0;
    std::function<bool (tolvane::LabSong, const juce::String&)> onSave; // empty: keeps the song, true
    int saveCalls = 0;

    float key = 0.0f, mode = 0.0f, style = 0.0f, progression = 0.0f;
    SongFacts facts;
    bool dominantVerse = false;

    std::atomic<int32_t> root { 0 }, quality { 0 }, bass { -1 }, press { 0 }, release { 0 };

    bool makePart (int g, bool minor, int length, const tolvane::GenChord* const* locks, int number, tolvane::GenProg& out) override
    {
        ++makeCalls;
        return makeFn ? makeFn (g, minor, length, locks, number, out) : generator.make (g, minor, length, locks, number, out);
    }
    int typicalLen (int g, bool minor) override { return generator.typicalLen (g, minor); }
    std::mt19937& rng() override { return generator.rng; }
    std::vector<tolvane::LabSong>& history() override { return songs; }
    int32_t& historyPos() override { return pos; }
    int32_t madeCount() const override { return made; }
    void setMadeCount (int32_t count) override { made = count; }
    int savedCount() const override { return (int) saved.size(); }
    bool useLab (const tolvane::LabSong& song) override
    {
        ++useCalls;
        return onUse ? onUse (song) : true;
    }
    bool saveLab (tolvane::LabSong song, const juce::String& name) override
    {
        ++saveCalls;
        if (onSave)
            return onSave (std::move (song), name);
        song.name = name.toStdString();
        saved.push_back (std::move (song));
        return true;
    }
    SongFacts songFacts (int) const override { return facts; }
    bool verseOnDominant() const override { return dominantVerse; }
    float value (Value which) const override
    {
        return which == Value::key ? key : which == Value::mode ? mode : which == Value::style ? style : progression;
    }
    Audition audition() override { return { root, quality, bass, press, release }; }
};

// A generator that never repeats itself and costs nothing: every call a part of the
// asked length, locks kept, the other chords counted up from its calls.
inline LabHostStandIn::MakeFn countingGenerator (int& calls)
{
    return [&calls] (int g, bool minor, int length, const tolvane::GenChord* const* locks, int number, tolvane::GenProg& out) {
        tolvane::GenProg part;
        part.length = std::clamp (length, 2, 8);
        for (int i = 0; i < part.length; ++i)
        {
            const auto chord = locks != nullptr && locks[i] != nullptr
                                   ? *locks[i]
                                   : tolvane::GenChord { (calls + 5 * i) % 12, (calls + i) % 24, -1, "x" };
            part.chords[i] = { chord.root, chord.quality, chord.bass, part.labels[i] };
            std::snprintf (part.labels[i], sizeof (part.labels[i]), "%s", chord.label);
        }
        ++calls;
        part.number = number;
        part.build (g, minor);
        out = part;
        return true;
    };
}
} // namespace zevo::test
