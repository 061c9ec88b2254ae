#include "songs/TakeExport.h"

#include "engine/frame/HostClock.h"
#include "songs/GraceNotes.h"
#include "songs/KeyOverlap.h"
#include "songs/TakeChords.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

namespace tolvane
{
namespace
{
constexpr double kSame = 1e-6;
constexpr double kBar = 4.0;

void byStart (std::vector<TakeNote>& notes)
{
    std::stable_sort (notes.begin(), notes.end(), [] (const TakeNote& a, const TakeNote& b) { return a.start < b.start; });
}

// Late graces moved before the beat: the main note starts where its grace was played.
void gracesOnTheBeat (std::vector<TakeNote>& notes)
{
    const auto chords = takeChords (notes);
    for (const auto& [g, m] : lateGraces (notes, chords))
    {
        const double d = notes[m].start - notes[g].start;
        notes[g].start -= d;
        notes[g].end -= d;
        notes[m].start -= d;
    }
}

// A grace note never sounds louder than four fifths of the note it leads into.
void capGraceVelocities (std::vector<TakeNote>& notes)
{
    for (const auto& c : takeChords (notes))
        for (auto i : c.notes)
        {
            auto& n = notes[i];
            if (! (n.start < c.start - kSame))
                continue;
            int f = 0;
            for (auto j : c.notes)
                if (j != i && std::abs (notes[j].pitch - n.pitch) <= 2 && notes[j].start > n.start)
                    f = std::max (f, notes[j].velocity);
            const int cap = (4 * f) / 5;
            if (f > 0 && n.velocity > cap)
                n.velocity = std::max (cap, 1);
        }
}

void addedGraces (std::vector<TakeNote>& notes, int amount, double bpm)
{
    static constexpr int kChance[] = { 25, 50, 80, 100 };
    GraceSettings g;
    g.chancePct = kChance[std::clamp (amount, 0, 3)];
    g.windowBeats = 0.045 * bpm / 60.0; // 45 ms
    addGraceNotes (notes, g);
}

// Notes that start before the bar the take begins in start with it.
double moveToOrigin (std::vector<TakeNote>& notes, double first)
{
    const double m = notes.empty() ? first : notes.front().start;
    const double origin = std::floor ((m + 0.25) / kBar) * kBar;
    for (auto& n : notes)
        if (n.start < origin)
        {
            n.start = origin;
            n.end = std::max (n.end, origin + 1.0 / kTicksPerBeat);
        }
    return origin;
}

uint8_t channelIndex (int channel) { return (uint8_t) (channel <= 0 ? 0 : channel > 16 ? 15 : channel - 1); }
} // namespace

double exportTempo (double bpm)
{
    return std::isfinite (bpm) ? std::clamp (bpm, kMinTempo, kMaxTempo) : 120.0;
}

std::vector<ExportEvent> exportEvents (std::vector<TakeNote>& notes, double origin,
                                       const juce::MidiMessageSequence& cleaned,
                                       const std::vector<ChordShift>& shifts, bool& inRange)
{
    auto ticks = [&] (double t) -> int64_t
    {
        const double x = std::round ((t - origin) * kTicksPerBeat);
        if (! (x >= 0.0 && x <= (double) INT_MAX))
        {
            inRange = false;
            return 0;
        }
        return (int64_t) x;
    };

    byStart (notes);
    std::vector<int64_t> on (notes.size()), off (notes.size());
    for (size_t i = 0; i < notes.size(); ++i)
    {
        on[i] = ticks (notes[i].start);
        off[i] = std::max (on[i], ticks (notes[i].end));
    }

    // Per output key, in start order: a note that still sounds when the next one
    // starts ends there (moving notes to the origin can make two overlap, and some
    // instruments hang on to such notes), and every note lasts a tick at least (a
    // reader that puts note-offs first within a tick would leave a note of no length
    // sounding). A note of no length that starts with the next one is left out.
    std::vector<bool> keep (notes.size(), true);
    std::map<int, size_t> lastOfKey;
    auto keyOf = [] (const TakeNote& n) { return channelIndex (n.channel) * 128 + (n.pitch & 0x7F); };
    auto settle = [&] (size_t p, const int64_t* nextOn)
    {
        if (nextOn != nullptr && off[p] > *nextOn)
            off[p] = *nextOn;
        if (off[p] <= on[p])
        {
            if (nextOn != nullptr && *nextOn <= on[p])
                keep[p] = false;
            off[p] = on[p] + 1;
        }
    };
    for (size_t i = 0; i < notes.size(); ++i)
    {
        const auto it = lastOfKey.find (keyOf (notes[i]));
        if (it != lastOfKey.end())
            settle (it->second, &on[i]);
        lastOfKey[keyOf (notes[i])] = i;
    }
    for (const auto& [key, last] : lastOfKey)
        settle (last, nullptr);

    std::vector<ExportEvent> events;
    events.reserve (notes.size() * 2);
    std::vector<TakeNote> written;
    written.reserve (notes.size());
    for (size_t i = 0; i < notes.size(); ++i)
    {
        if (! keep[i])
            continue;
        auto n = notes[i];
        const uint8_t ch = channelIndex (n.channel), key = (uint8_t) (n.pitch & 0x7F);
        events.push_back ({ on[i], { (uint8_t) (0x90 + ch), key, (uint8_t) std::clamp (n.velocity, 1, 127) } });
        events.push_back ({ off[i], { (uint8_t) (0x80 + ch), key, 0 } });
        // The note as written: its end on the tick it got.
        n.end = origin + (double) off[i] / kTicksPerBeat;
        written.push_back (n);
    }
    notes = std::move (written);
    for (const auto* e : cleaned)
    {
        const auto& m = e->message;
        const auto* d = m.getRawData();
        // A controller whose data bytes do not fit would break the file (a damaged take).
        if (m.getRawDataSize() != 3 || (d[0] & 0xF0) != 0xB0 || d[1] > 127 || d[2] > 127)
            continue;
        double t = m.getTimeStamp();
        if (! shifts.empty())
            t += shiftAt (shifts, t);
        const double x = std::round ((t - origin) * kTicksPerBeat);
        if (! (x <= (double) INT_MAX)) // NaN too
            inRange = false;
        const int64_t tick = x > 0.0 && x <= (double) INT_MAX ? (int64_t) x : 0;
        events.push_back ({ tick, { d[0], d[1], d[2] } });
    }
    std::stable_sort (events.begin(), events.end(), [] (const ExportEvent& a, const ExportEvent& b) { return a.tick < b.tick; });
    return events;
}

ExportedTake exportTake (const juce::MidiMessageSequence& take, const ExportSettings& s)
{
    ExportedTake out;
    if (take.getNumEvents() == 0)
        return out;

    juce::MidiMessageSequence cleaned;
    auto notes = takeNotes (take, cleaned);
    const double first = cleaned.getNumEvents() > 0 ? cleaned.getEventTime (0) : 0.0;
    const double bpm = exportTempo (s.bpm);

    if (s.graceBeat && s.liveGrace != 0 && s.graceLands == 0)
        gracesOnTheBeat (notes);

    std::vector<ChordShift> shifts;
    if (s.swingGrid == 1 || s.swingGrid == 2)
        shifts = swingTake (notes, s.swingGrid == 1 ? 0.5 : 0.25, s.swingPct);

    capGraceVelocities (notes);

    if (s.graceOn && s.liveGrace == 0)
        addedGraces (notes, s.graceAmount, bpm);

    noSameKeyOverlap (notes, std::max (0.03, std::max (bpm, 30.0) * 0.04 / 60.0));

    out.origin = moveToOrigin (notes, first);
    out.events = exportEvents (notes, out.origin, cleaned, shifts, out.inRange);
    out.notes = std::move (notes);
    return out;
}
} // namespace tolvane
