#include "songs/TakeSwing.h"

#include "songs/KeyOverlap.h"
#include "songs/TakeChords.h"

#include <algorithm>
#include <cmath>

namespace tolvane
{
namespace
{
constexpr double kReach = 0.35;     // of the grid: a chord farther from its grid point keeps its time
constexpr double kApart = 0.02;     // beats between two moved chords at least
constexpr double kLead = 0.06;      // a note ending this much before a chord's start is still its chord's
constexpr double kCutGap = 0.03;
constexpr double kShortest = 0.05;
constexpr double kSame = 1e-6;
} // namespace

double shiftAt (const std::vector<ChordShift>& shifts, double t)
{
    if (shifts.empty())
        return 0.0;
    // Starts are in chord order (ascending): the last one with start - 0.06 <= t.
    const auto after = std::partition_point (shifts.begin(), shifts.end(),
                                             [t] (const ChordShift& c) { return ! (c.start - kLead > t); });
    return after == shifts.begin() ? shifts.front().shift : std::prev (after)->shift;
}

std::vector<ChordShift> swingTake (std::vector<TakeNote>& notes, double grid, double percent)
{
    const double p = std::clamp (std::isfinite (percent) ? percent : 50.0, 50.0, 75.0);
    const double offbeat = 2.0 * grid * p / 100.0;
    const auto chords = takeChords (notes);
    std::vector<ChordShift> shifts;
    if (chords.empty())
        return shifts;

    std::vector<double> moved;
    double prev = -1e9;
    for (const auto& c : chords)
    {
        const double s = c.start;
        const double n = std::round (s / grid);
        double t = n * grid;
        if (std::abs (s - t) > kReach * grid)
            t = s;
        else if (std::fmod (n, 2.0) != 0.0)
            t = (n - 1.0) * grid + offbeat;
        if (t <= prev + kApart)
            t = std::max (prev + kApart, s);
        shifts.push_back ({ s, t - s });
        moved.push_back (t);
        prev = t;
    }

    std::vector<int> ownChord (notes.size(), -1);
    for (size_t k = 0; k < chords.size(); ++k)
        for (auto i : chords[k].notes)
            ownChord[i] = (int) k;

    for (size_t i = 0; i < notes.size(); ++i)
    {
        auto& n = notes[i];
        const double endShift = shiftAt (shifts, n.end - kSame);
        if (ownChord[i] >= 0)
            n.start += shifts[(size_t) ownChord[i]].shift;
        n.end += endShift;
        if (! (n.end > n.start))
            n.end = n.start + kShortest;
    }

    // The moved starts rise (each at least 0.02 after the one before), so the first
    // chord that can cut a note is found by halving, with the scan's own comparisons.
    for (size_t i = 0; i < notes.size(); ++i)
    {
        auto& n = notes[i];
        const auto laterThanStart = std::partition_point (moved.begin(), moved.end(),
                                                          [&] (double c) { return ! (c > n.start + kLead); });
        const auto endBefore = std::partition_point (moved.begin(), moved.end(),
                                                     [&] (double c) { return ! (n.end < c + 0.12); });
        const auto c = std::max (laterThanStart, endBefore);
        if (c == moved.end() || ! (n.end > *c - kCutGap))
            continue;
        const bool own = ownChord[i] >= 0 && std::abs (*c - moved[(size_t) ownChord[i]]) <= kSame;
        if (! own)
            n.end = *c - kCutGap;
    }

    noSameKeyOverlap (notes, kCutGap);
    return shifts;
}
} // namespace tolvane
