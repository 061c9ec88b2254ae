/*
 * Puts short extra notes in front of some note groups. addGraceNotes sorts the notes, walks them
 * group by group, draws one pseudo-random number for each and tests up to two of the group's
 * highest notes. Before collects what came earlier as the walk moves on. The new notes wait in
 * their own list until the end, so the tests see played notes alone and the indices stay valid.
 */
#include "songs/GraceNotes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace tolvane
{
namespace
{
constexpr double kGroup = 0.2;          // beats from a group's first note
constexpr int kLowestCandidate = 48;    // C2
constexpr double kTouch = 1e-6;
constexpr double kShortAbove = 0.500000001;
constexpr double kLookBack = 0.6;       // beats: a note ending at s and at most kShortAbove long starts after s - this

void byStart (std::vector<TakeNote>& notes)
{
    std::stable_sort (notes.begin(), notes.end(), [] (const TakeNote& a, const TakeNote& b) { return a.start < b.start; });
}

// One xorshift step; the state must start nonzero, since zero would stay zero.
uint32_t step (uint32_t x)
{
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

// What sounds before the group: the latest end per pitch, and the notes (sorted by
// start) to look back through for a short note above that ends where a candidate starts.
struct Before
{
    const std::vector<TakeNote>& notes;
    size_t count = 0; // notes[0..count) come before the group
    // Filled with a time far before any note, so that an unplayed pitch never counts as sounding.
    std::array<double, 256> latestEnd;

    explicit Before (const std::vector<TakeNote>& n) : notes (n) { latestEnd.fill (-1e300); }

    void take (size_t upTo)
    {
        for (; count < upTo; ++count)
        {
            auto& e = latestEnd[(size_t) (notes[count].pitch & 255)];
            e = std::max (e, notes[count].end);
        }
    }

    bool endsLaterThan (int pitch, double t) const { return pitch >= 0 && pitch < 256 && latestEnd[(size_t) pitch] > t; }

    // A short note 1 to 4 semitones above p that ends at s.
    bool shortNoteAboveEndsAt (int p, double s) const
    {
        for (size_t i = count; i-- > 0;)
        {
            const auto& n = notes[i];
            // The notes are sorted by start, so everything further back starts earlier still. For
            // s = 4 the search stops at the first start below 3.4.
            if (n.start < s - kLookBack)
                break;
            const int above = n.pitch - p;
            if (std::abs (n.end - s) <= kTouch && above >= 1 && above <= 4 && n.end - n.start <= kShortAbove)
                return true;
        }
        return false;
    }
};
} // namespace

void addGraceNotes (std::vector<TakeNote>& notes, const GraceSettings& settings)
{
    byStart (notes);
    const double window = settings.windowBeats;
    uint32_t x = 6048382;
    double prev = -1e9;
    Before before (notes);
    std::vector<TakeNote> graces;
    std::vector<size_t> candidates;

    for (size_t first = 0; first < notes.size();)
    {
        size_t end = first + 1;
        while (end < notes.size() && notes[end].start - notes[first].start <= kGroup)
            ++end;
        before.take (first);
        // Drawn for every group, even a single note, so the chance setting does not shift the
        // later draws.
        x = step (x);

        // The remainder is 0 to 99: a chance of 0 passes no group, 100 passes each group of two or
        // more.
        if (end - first >= 2 && (int) (x % 100) < settings.chancePct)
        {
            candidates.clear();
            for (size_t i = first; i < end; ++i)
                if (notes[i].pitch >= kLowestCandidate)
                    candidates.push_back (i);
            std::stable_sort (candidates.begin(), candidates.end(),
                              [&] (size_t a, size_t b) { return notes[a].pitch > notes[b].pitch; });
            if (candidates.size() > 2)
                candidates.resize (2);

            for (auto ci : candidates)
            {
                const auto& c = notes[ci];
                const double s = c.start, gs = s - window;
                const int p = c.pitch;
                bool skip = before.shortNoteAboveEndsAt (p, s);
                for (size_t i = first; i < end && ! skip; ++i)
                    skip = notes[i].pitch == p - 1;
                // Both the new note's key and the main key must be free at gs, and gs must lie
                // more than half a window after the previous group's first note. With a window of
                // 0.25 and s = 4, gs is 3.75 and that group must start before 3.625.
                skip = skip || before.endsLaterThan (p - 1, gs + kTouch) || before.endsLaterThan (p, gs + kTouch)
                    || ! (prev + 0.5 * window < gs);
                if (skip)
                    continue;
                TakeNote g;
                g.start = gs;
                g.end = s;
                g.pitch = p - 1;
                // Velocity 100 gives 85. The floor of 1 matters because a MIDI note-on with
                // velocity 0 means note-off.
                g.velocity = std::max (1, (int) std::round (c.velocity * 0.85));
                g.channel = c.channel;
                graces.push_back (g);
                break;
            }
        }
        prev = notes[first].start;
        first = end;
    }

    notes.insert (notes.end(), graces.begin(), graces.end());
    byStart (notes);
}
} // namespace tolvane
