/*
 * Groups a take's notes into chords and works out each one's bass, octave and end. takeChords sets
 * aside short notes that lead to a neighbour, as CandidateTest finds them, builds chords from the
 * rest in time windows, and gives each note set aside to the chord NearestChord finds closest to
 * its end. Basses follow, and ends come last because they depend on which chords keep a bass.
 * lateGraces then searches within finished chords. Chords hold indices into the note list, so that
 * list must not be reordered while they are in use.
 */
#include "songs/TakeChords.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace tolvane
{
namespace
{
constexpr double kWindow = 0.2;       // beats from a window's first note
constexpr double kShortNote = 0.3;    // at most this long: may be a grace
constexpr double kJoinDistance = 0.3; // a candidate joins a chord this near its end
// Starts closer than this count as simultaneous.
constexpr double kStartsWith = 0.000001;
constexpr int kHighestBass = 59;

double length (const TakeNote& n) { return n.end - n.start; }

std::vector<size_t> byStart (const std::vector<TakeNote>& notes)
{
    std::vector<size_t> order (notes.size());
    std::iota (order.begin(), order.end(), size_t { 0 });
    std::stable_sort (order.begin(), order.end(), [&] (size_t a, size_t b) { return notes[a].start < notes[b].start; });
    return order;
}

// The candidate test over the starts in time order: only notes starting in the
// window (max(end - 0.1, start + 1e-6), end + 0.01) are looked at, with the
// comparisons of the plain scan, so the result is the same.
struct CandidateTest
{
    const std::vector<TakeNote>& notes;
    std::vector<size_t> order;
    // starts[k] belongs to notes[order[k]]; the two lists must stay in step for the binary search
    // to lead back to the right note.
    std::vector<double> starts;

    explicit CandidateTest (const std::vector<TakeNote>& n) : notes (n), order (byStart (n))
    {
        starts.reserve (order.size());
        for (auto i : order)
            starts.push_back (notes[i].start);
    }

    // A short note qualifies when another note 1 to 4 semitones away starts about where it ends.
    // For a note from 1.0 to 1.2 that means a start after 1.1 and before 1.21.
    bool operator() (size_t index) const
    {
        const auto& a = notes[index];
        if (length (a) > kShortNote)
            return false;
        const double after = std::max (a.end - 0.1, a.start + kStartsWith);
        const double before = a.end + 0.01;
        auto k = (size_t) (std::upper_bound (starts.begin(), starts.end(), after) - starts.begin());
        for (; k < starts.size() && starts[k] < before; ++k)
        {
            const auto& b = notes[order[k]];
            const int step = std::abs (b.pitch - a.pitch);
            if (b.start > a.start + kStartsWith && b.start > a.end - 0.1 && step >= 1 && step <= 4)
                return true;
        }
        return false;
    }
};

// Chords by start, to find the one nearest a time; ties go to the chord made first.
struct NearestChord
{
    std::set<std::pair<double, size_t>> byStart;

    void add (double start, size_t made) { byStart.insert ({ start, made }); }

    // The chord (index in making order) nearest t, and its distance; the plain
    // scan's distance |start - t| is monotone on either side of t, so only the
    // starts next to t, and their equals in distance, need looking at.
    std::pair<size_t, double> find (double t) const
    {
        // SIZE_MAX stands for no chord and is what an empty set returns.
        size_t best = SIZE_MAX;
        double bestDistance = 0.0;
        auto consider = [&] (const std::pair<double, size_t>& c)
        {
            const double d = std::abs (c.first - t);
            if (best == SIZE_MAX || d < bestDistance || (d == bestDistance && c.second < best))
            {
                best = c.second;
                bestDistance = d;
            }
        };
        const auto split = byStart.lower_bound ({ t, 0 });
        for (auto it = split; it != byStart.end(); ++it)
        {
            // Stops only at a strictly greater distance, so that chords equally far away are still
            // compared by making order.
            if (best != SIZE_MAX && std::abs (it->first - t) > bestDistance)
                break;
            consider (*it);
        }
        for (auto it = split; it != byStart.begin();)
        {
            --it;
            if (best != SIZE_MAX && std::abs (it->first - t) > bestDistance)
                break;
            consider (*it);
        }
        return { best, bestDistance };
    }
};

// False for a grace that joined the chord but started before it, which keeps such a note from
// being taken as the bass or octave.
bool startsWithChord (const TakeNote& n, const TakeChord& c) { return n.start + kStartsWith >= c.start; }

void findBass (const std::vector<TakeNote>& notes, TakeChord& c)
{
    const TakeNote* bass = nullptr;
    for (auto i : c.notes)
    {
        const auto& n = notes[i];
        // The strict comparison keeps the first of several notes on the same lowest pitch.
        if (startsWithChord (n, c) && n.pitch <= kHighestBass && (bass == nullptr || n.pitch < bass->pitch))
            bass = &n;
    }
    if (bass == nullptr)
        return;
    c.bass = bass->pitch;
    c.bassVelocity = bass->velocity;
    c.bassChannel = bass->channel;
    for (auto i : c.notes)
        if (startsWithChord (notes[i], c) && notes[i].pitch == c.bass + 12)
            c.octave = c.bass + 12;
}

// If the bass key appears more than once, the last one in the chord's list gives the end.
double bassEnd (const std::vector<TakeNote>& notes, const TakeChord& c)
{
    double end = c.start;
    for (auto i : c.notes)
        if (notes[i].pitch == c.bass && startsWithChord (notes[i], c))
            end = notes[i].end;
    return end;
}

double latestEnd (const std::vector<TakeNote>& notes, const TakeChord& c)
{
    double end = c.start;
    for (auto i : c.notes)
        end = std::max (end, notes[i].end);
    return end;
}
} // namespace

// Sorts the whole list on each call; takeChords instead keeps one CandidateTest for all its notes.
bool isGraceCandidate (const std::vector<TakeNote>& notes, size_t index)
{
    return CandidateTest (notes) (index);
}

std::vector<TakeChord> takeChords (const std::vector<TakeNote>& notes)
{
    std::vector<TakeChord> chords;
    if (notes.empty())
        return chords;

    const CandidateTest isCandidate (notes);
    const auto& order = isCandidate.order;
    std::vector<size_t> candidates;
    for (size_t k = 0; k < order.size();)
    {
        // The window runs from its first note even when that is a candidate, but the chord starts
        // with its earliest other note. With a candidate at 1.0 and notes at 1.1 and 1.15, the
        // window reaches 1.2 and the chord starts at 1.1.
        const double w = notes[order[k]].start;
        TakeChord chord;
        chord.start = w;
        for (; k < order.size() && notes[order[k]].start - w <= kWindow; ++k)
        {
            if (isCandidate (order[k]))
                candidates.push_back (order[k]);
            else
            {
                chord.start = chord.notes.empty() ? notes[order[k]].start : std::min (chord.start, notes[order[k]].start);
                chord.notes.push_back (order[k]);
            }
        }
        // A window of candidates alone makes no chord; they are placed below.
        if (! chord.notes.empty())
            chords.push_back (std::move (chord));
    }

    NearestChord nearest;
    for (size_t i = 0; i < chords.size(); ++i)
        nearest.add (chords[i].start, i);
    for (auto g : candidates)
    {
        // Measured from the candidate's end, because that is where the note it leads to starts.
        const auto [made, distance] = nearest.find (notes[g].end);
        if (made != SIZE_MAX && distance < kJoinDistance)
        {
            chords[made].notes.push_back (g);
            continue;
        }
        TakeChord alone;
        alone.start = notes[g].start;
        alone.notes.push_back (g);
        // Added at once, so that a later candidate can join this new chord. The size before the
        // push is its index.
        nearest.add (alone.start, chords.size());
        chords.push_back (std::move (alone));
    }

    // Must wait until the candidates are placed: NearestChord returns indices in making order,
    // which sorting makes invalid.
    std::stable_sort (chords.begin(), chords.end(), [] (const TakeChord& a, const TakeChord& b) { return a.start < b.start; });

    for (auto& c : chords)
        findBass (notes, c);

    // A bass still sounding from an earlier chord leaves a chord starting well before its end without one.
    double ringsUntil = -1.0;
    for (auto& c : chords)
    {
        if (c.bass < 0)
            continue;
        // If the last kept bass rings until 4, a chord at 3.7 loses its bass and one at 3.8 keeps
        // it. A bass dropped here does not change ringsUntil, so later chords are still measured
        // against the one kept.
        if (c.start < ringsUntil - 0.25)
        {
            c.bass = -1;
            c.octave = -1;
            continue;
        }
        ringsUntil = bassEnd (notes, c);
    }

    // A chord without a bass ends at the next chord, while one with a bass lasts until the next
    // chord that has one. With chords at 0, 1 and 2 and no bass at 1, the first two both end at 2.
    // Where no such chord follows, the chord's latest note end counts.
    for (size_t k = 0; k < chords.size(); ++k)
    {
        auto& c = chords[k];
        if (k + 1 == chords.size())
            c.end = latestEnd (notes, c);
        else if (c.bass < 0)
            c.end = chords[k + 1].start;
        else
        {
            size_t next = k + 1;
            while (next < chords.size() && chords[next].bass < 0)
                ++next;
            c.end = next < chords.size() ? chords[next].start : latestEnd (notes, c);
        }
    }
    return chords;
}

std::vector<GracePair> lateGraces (const std::vector<TakeNote>& notes, const std::vector<TakeChord>& chords)
{
    std::vector<GracePair> pairs;
    for (const auto& c : chords)
        for (auto g : c.notes)
        {
            const auto& grace = notes[g];
            if (length (grace) > kShortNote)
                continue;
            // The first note that fits is taken, so a grace gives at most one pair. A grace from
            // 1.0 to 1.12 fits a main note at 1.1 one or two semitones away: it starts 0.1 earlier
            // and ends between 1.09 and 1.2.
            for (auto m : c.notes)
            {
                if (m == g)
                    continue;
                const auto& main = notes[m];
                const int step = std::abs (main.pitch - grace.pitch);
                const double after = main.start - grace.start;
                if (step >= 1 && step <= 2 && after > 0.01 && after < 0.3 && grace.end > main.start - 0.01
                    && grace.end < main.start + 0.1)
                {
                    pairs.push_back ({ g, m });
                    break;
                }
            }
        }
    return pairs;
}
} // namespace tolvane
