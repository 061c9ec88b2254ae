/*
 * Sorts the notes so that those of one key and channel are neighbours, shortens earlier notes in a
 * first pass, pushes later ones back in a second, then sorts by start again.
 */
#include "songs/KeyOverlap.h"

#include <algorithm>

namespace tolvane
{
void noSameKeyOverlap (std::vector<TakeNote>& notes, double gap)
{
    constexpr double kShortest = 1.0 / 16.0;
    std::stable_sort (notes.begin(), notes.end(), [] (const TakeNote& a, const TakeNote& b)
    {
        if (a.pitch != b.pitch)
            return a.pitch < b.pitch;
        if (a.channel != b.channel)
            return a.channel < b.channel;
        return a.start < b.start;
    });

    auto sameKey = [] (const TakeNote& a, const TakeNote& b) { return a.pitch == b.pitch && a.channel == b.channel; };
    if (notes.size() >= 2)
    {
        for (size_t i = 0; i + 1 < notes.size(); ++i)
        {
            auto& p = notes[i];
            const auto& q = notes[i + 1];
            // With a gap of 0.1, a note from 1 to 3 before one at 2 ends at 1.9. Before one at
            // 1.05 it ends at 1.0625, which the second pass settles.
            if (sameKey (p, q) && p.end > q.start - gap)
                p.end = std::max (q.start - gap, p.start + kShortest);
        }
        // Runs forward, so a moved note is already in place when its successor is compared with
        // it.
        for (size_t i = 1; i < notes.size(); ++i)
        {
            const auto& p = notes[i - 1];
            auto& q = notes[i];
            if (sameKey (p, q) && p.end > q.start)
            {
                const double length = q.end - q.start;
                q.start = p.end;
                q.end = std::max (q.end, p.end + std::min (kShortest, length));
            }
        }
    }

    std::stable_sort (notes.begin(), notes.end(), [] (const TakeNote& a, const TakeNote& b) { return a.start < b.start; });
}
} // namespace tolvane
