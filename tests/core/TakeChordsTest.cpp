/*
 * Checks three steps on recorded notes: takeChords groups them into chords with a bass and an end,
 * lateGraces pairs short lead-in notes with their main notes, and noSameKeyOverlap clears overlaps
 * within one key and channel. Chords and pairs refer to notes by position in the list, so a list
 * must keep its order between takeChords and lateGraces. Small tables pin exact limits with worked
 * numbers. Random takes then compare takeChords and isGraceCandidate with slow, direct versions of
 * the same rules kept here, so a change to a rule has to be made in both places.
 */
#include "songs/KeyOverlap.h"
#include "songs/TakeChords.h"
#include "tests/core/TakeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>

using namespace tolvane;
using namespace zevo::test;

namespace
{
using Notes = std::vector<TakeNote>;

// The grace-candidate test as written: every other note of the list looked at.
bool plainCandidate (const Notes& notes, size_t i)
{
    const auto& a = notes[i];
    if (a.end - a.start > 0.3)
        return false;
    for (size_t j = 0; j < notes.size(); ++j)
    {
        // The neighbour must start later than this note, which keeps notes struck together from
        // being each other's lead-in. It may start up to 0.1 before this note's end or just under
        // 0.01 after it. For 47 at 0.9-1.0 and 48 at 1.0, the start lies between 0.9 and 1.01 and
        // the step is 1, so 47 is a candidate.
        const auto& b = notes[j];
        const int step = std::abs (b.pitch - a.pitch);
        if (j != i && b.start > a.start + 0.000001 && b.start > a.end - 0.1 && b.start < a.end + 0.01 && step >= 1 && step <= 4)
            return true;
    }
    return false;
}

// Steps 1 to 4 of the chord search as written: windows, the plain candidate scan,
// and each candidate to the nearest of all chords made so far (ties to the first).
std::vector<std::pair<double, std::vector<size_t>>> plainChords (const Notes& notes)
{
    // Positions are sorted rather than the notes, because the chords must name places in the
    // caller's list. The stable sort keeps list order among equal starts, which fixes the order of
    // members that the random test compares.
    std::vector<size_t> order (notes.size());
    std::iota (order.begin(), order.end(), size_t { 0 });
    std::stable_sort (order.begin(), order.end(), [&] (size_t a, size_t b) { return notes[a].start < notes[b].start; });
    std::vector<std::pair<double, std::vector<size_t>>> chords;
    std::vector<size_t> candidates;
    for (size_t k = 0; k < order.size();)
    {
        // The window is measured from its first note, not from the latest one: starts 0, 0.07,
        // 0.15 and 0.25 split before 0.25, although that is only 0.1 after its neighbour. A
        // candidate can open a window too. The first note is at distance 0, so each round takes at
        // least one note and the loop ends.
        const double w = notes[order[k]].start;
        std::vector<size_t> joined;
        for (; k < order.size() && notes[order[k]].start - w <= 0.2; ++k)
            (plainCandidate (notes, order[k]) ? candidates : joined).push_back (order[k]);
        // The chord starts at its first ordinary note, not at the window's start: with a candidate
        // at 0.9 and chord notes at 1.0, the start is 1.0. A window holding only candidates adds
        // nothing here.
        if (! joined.empty())
            chords.push_back ({ notes[joined.front()].start, joined });
    }
    // Candidates wait until all windows are done, since the chord they lead into may come from a
    // later window. They go in start order, and a chord made for one candidate is open to the next
    // ones.
    for (auto g : candidates)
    {
        // Distance runs from the candidate's end to a chord's start, and the strict comparison
        // leaves a tie with the chord made earlier. In the table's run of four short notes, the
        // second ends at 0.2, equally far from the chord at 0.4 and the new one at 0.0; it joins
        // 0.4, which was made first.
        size_t best = SIZE_MAX;
        for (size_t c = 0; c < chords.size(); ++c)
            if (best == SIZE_MAX || std::abs (chords[c].first - notes[g].end) < std::abs (chords[best].first - notes[g].end))
                best = c;
        if (best != SIZE_MAX && std::abs (chords[best].first - notes[g].end) < 0.3)
            chords[best].second.push_back (g);
        else
            chords.push_back ({ notes[g].start, { g } });
    }
    // Chords made from lone candidates were appended last, so they are put back in place by start
    // here.
    std::stable_sort (chords.begin(), chords.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });
    return chords;
}

// Returns at least `count` notes, and up to four more because the last group is finished: 49 notes
// plus a group of five gives 54 for a count of 50. Rounding to quarter beats can put a start
// before that of an earlier entry, so the list is not sorted.
Notes randomTake (std::mt19937& rng, int count)
{
    std::uniform_real_distribution<double> gapOf (0.0, 0.5), lengthOf (0.01, 1.2);
    std::uniform_int_distribution<int> pitchOf (36, 84), channelOf (1, 3), chordSize (1, 5);
    Notes notes;
    double t = 0.0;
    while ((int) notes.size() < count)
    {
        t += gapOf (rng);
        const int size = chordSize (rng);
        for (int k = 0; k < size; ++k)
        {
            // Grid times and equal starts come often in real takes; so do short notes leading in.
            const double start = (rng() % 4 == 0) ? std::round (t * 4) / 4 : t + 0.01 * (rng() % 5);
            // About a third of the notes last 0.1, short enough for the grace rules to apply
            // often.
            const double length = (rng() % 3 == 0) ? 0.1 : lengthOf (rng);
            notes.push_back (note (start, start + length, pitchOf (rng), 1 + (int) (rng() % 127), channelOf (rng)));
        }
    }
    return notes;
}

std::vector<size_t> sorted (std::vector<size_t> v)
{
    std::sort (v.begin(), v.end());
    return v;
}

// Builds a chord by hand, so that lateGraces can be tested without depending on how takeChords
// groups the notes.
TakeChord chordOf (double start, std::initializer_list<size_t> members)
{
    TakeChord c;
    c.start = start;
    c.notes = members;
    return c;
}
} // namespace

TEST (TakeChords, WindowsGraceCandidatesAndBass)
{
    struct Case
    {
        const char* what;
        Notes notes;
        // per chord: start, member positions (any order), bass, octave
        std::vector<std::tuple<double, std::vector<size_t>, int, int>> chords;
    };
    // -1 stands for no bass or no octave. The bass is the lowest note below 60 that is not a
    // grace: 59 counts, 60 does not, and the grace 47 leaves 48 as bass. The octave is the note 12
    // above the bass.
    const Case cases[] = {
        { "three notes over 0.15 beat are one chord; one 0.25 after the first opens the next",
          { note (0, 1, 60), note (0.07, 1, 64), note (0.15, 1, 67), note (0.25, 1.5, 72) },
          { { 0.0, { 0, 1, 2 }, -1, -1 }, { 0.25, { 3 }, -1, -1 } } },
        { "a short note a semitone below a chord note starting at its end joins that chord, not as its bass",
          { note (0.9, 1.0, 47), note (1.0, 2.0, 48), note (1.0, 2.0, 55), note (1.0, 2.0, 64) },
          { { 1.0, { 0, 1, 2, 3 }, 48, -1 } } },
        { "a short note with no neighbour 1 to 4 semitones away near its end is a chord note",
          { note (0.0, 0.1, 50), note (0.1, 1.0, 60), note (0.1, 1.0, 43) },
          { { 0.0, { 0, 1, 2 }, 43, -1 } } },
        { "a window of candidates only gives no chord of its own",
          { note (0.0, 0.25, 62), note (0.0, 0.25, 65), note (0.25, 1.0, 60), note (0.25, 1.0, 64) },
          { { 0.25, { 0, 1, 2, 3 }, -1, -1 } } },
        // Each short note leads into the next; the first ends 0.3 beat before the only chord.
        { "a candidate with no chord within 0.3 beat is a chord of its own",
          { note (0.0, 0.1, 60), note (0.1, 0.2, 62), note (0.2, 0.3, 64), note (0.3, 0.4, 66), note (0.4, 1.4, 67) },
          { { 0.0, { 0 }, -1, -1 }, { 0.4, { 1, 2, 3, 4 }, -1, -1 } } },
        { "48 55 64 67: bass 48, no octave", { note (0, 1, 48), note (0, 1, 55), note (0, 1, 64), note (0, 1, 67) },
          { { 0.0, { 0, 1, 2, 3 }, 48, -1 } } },
        { "48 55 60: bass 48, octave 60", { note (0, 1, 48), note (0, 1, 55), note (0, 1, 60) }, { { 0.0, { 0, 1, 2 }, 48, 60 } } },
        { "36 48: bass 36, octave 48", { note (0, 1, 48), note (0, 1, 36) }, { { 0.0, { 0, 1 }, 36, 48 } } },
        { "60 64 67: no bass", { note (0, 1, 60), note (0, 1, 64), note (0, 1, 67) }, { { 0.0, { 0, 1, 2 }, -1, -1 } } },
        { "59 counts", { note (0, 1, 59), note (0, 1, 64) }, { { 0.0, { 0, 1 }, 59, -1 } } },
        { "a bass held from 0 to 4 takes the bass of the chord at 2, not of the one at 3.8",
          { note (0, 4, 36), note (0, 1, 60), note (2, 3, 43), note (2, 3, 64), note (3.8, 5, 45), note (3.8, 5, 64) },
          { { 0.0, { 0, 1 }, 36, -1 }, { 2.0, { 2, 3 }, -1, -1 }, { 3.8, { 4, 5 }, 45, -1 } } },
    };
    for (const auto& c : cases)
    {
        const auto chords = takeChords (c.notes);
        ASSERT_EQ (chords.size(), c.chords.size()) << c.what;
        for (size_t k = 0; k < chords.size(); ++k)
        {
            // Members are compared as a set here, since the table lists them by position while
            // takeChords puts graces after the ordinary notes. The random test compares their
            // order as well.
            const auto& [start, members, bass, octave] = c.chords[k];
            EXPECT_DOUBLE_EQ (chords[k].start, start) << c.what << " chord " << k;
            EXPECT_EQ (sorted (chords[k].notes), members) << c.what << " chord " << k;
            EXPECT_EQ (chords[k].bass, bass) << c.what << " chord " << k;
            EXPECT_EQ (chords[k].octave, octave) << c.what << " chord " << k;
        }
    }
}

TEST (TakeChords, ABassThatLostItsPlaceKeepsItsVelocityAndChannel)
{
    // The 36 held until 4 takes the bass role from the 43 at 2. Only the pitch becomes -1;
    // velocity 77 and channel 3 still describe the 43.
    const Notes notes { note (0, 4, 36, 90, 2), note (2, 3, 43, 77, 3), note (2, 3, 64) };
    const auto chords = takeChords (notes);
    ASSERT_EQ (chords.size(), 2u);
    EXPECT_EQ (chords[1].bass, -1);
    EXPECT_EQ (chords[1].bassVelocity, 77);
    EXPECT_EQ (chords[1].bassChannel, 3);
    EXPECT_EQ (chords[0].bassChannel, 2);
}

TEST (TakeChords, EndsFollowTheNextBass)
{
    // Chords at 0 (bass), 1 (no bass), 2 (bass).
    const Notes notes { note (0, 0.9, 40), note (0, 0.9, 64), note (1, 1.5, 64), note (1, 1.5, 67), note (2, 2.7, 41), note (2, 3.2, 65) };
    // A chord lasts until the next chord that has a bass, whatever its own notes do: the first
    // one's notes stop at 0.9, yet it runs past the bassless chord at 1 up to 2. The last chord
    // has no successor and ends with its longest note, at 3.2.
    const auto chords = takeChords (notes);
    ASSERT_EQ (chords.size(), 3u);
    EXPECT_DOUBLE_EQ (chords[0].end, 2.0);
    EXPECT_DOUBLE_EQ (chords[1].end, 2.0);
    EXPECT_DOUBLE_EQ (chords[2].end, 3.2);
    // A chord of a note without length ends at its start; no notes, no chords.
    EXPECT_DOUBLE_EQ (takeChords ({ note (5, 5, 60) })[0].end, 5.0);
    EXPECT_TRUE (takeChords ({}).empty());
}

TEST (TakeChords, TheFastCandidateTestAgreesWithThePlainScan)
{
    // The seed is fixed, but the standard distributions may yield other values under another
    // library, so the test compares two results instead of expecting set numbers. Takes grow from
    // about 50 to 440 notes.
    std::mt19937 rng (22);
    int candidates = 0;
    for (int run = 0; run < 40; ++run)
    {
        const auto notes = randomTake (rng, 50 + run * 10);
        for (size_t i = 0; i < notes.size(); ++i)
        {
            ASSERT_EQ (isGraceCandidate (notes, i), plainCandidate (notes, i)) << "run " << run << " note " << i;
            candidates += plainCandidate (notes, i) ? 1 : 0;
        }
        // The chords are the plain search's; every note lands in exactly one, and they come by start.
        const auto chords = takeChords (notes);
        const auto plain = plainChords (notes);
        ASSERT_EQ (chords.size(), plain.size()) << "run " << run;
        for (size_t k = 0; k < chords.size(); ++k)
        {
            // Exact equality holds for these doubles because a chord's start is copied from one of
            // its notes, not calculated.
            ASSERT_EQ (chords[k].start, plain[k].first) << "run " << run << " chord " << k;
            ASSERT_EQ (chords[k].notes, plain[k].second) << "run " << run << " chord " << k;
        }
        std::vector<int> seen (notes.size(), 0);
        for (size_t k = 0; k < chords.size(); ++k)
        {
            for (auto i : chords[k].notes)
                ++seen[i];
            if (k > 0)
            {
                ASSERT_LE (chords[k - 1].start, chords[k].start);
            }
        }
        // Counting the entries equal to 1 catches both a note left out and a note placed in two
        // chords.
        ASSERT_EQ (std::count (seen.begin(), seen.end(), 1), (long) notes.size()) << "run " << run;
    }
    EXPECT_GT (candidates, 100); // the runs do hold grace candidates
}

TEST (LateGraces, PairsAShortNoteWithTheNoteItLeadsInto)
{
    // Grace (position 0) at 0, 0.1 long; mains starting `after` it, a semitone up.
    struct Case
    {
        double after;
        bool paired;
    };
    // The grace's length and the distance between the two starts change together here. Both ends
    // of the range are exclusive: 0.01 and 0.3 give no pair, 0.011 and 0.29 do.
    for (const auto& c : { Case { 0.01, false }, Case { 0.011, true }, Case { 0.1, true }, Case { 0.29, true }, Case { 0.3, false } })
    {
        // The grace ends just as the main note starts.
        const Notes notes { note (0, c.after, 63), note (c.after, 1.0, 64) };
        const auto pairs = lateGraces (notes, { chordOf (0.0, { 0, 1 }) });
        EXPECT_EQ (pairs.size(), c.paired ? 1u : 0u) << c.after;
    }

    // Table 2's grace: paired with the chord note it leads into, once.
    const Notes take { note (0.9, 1.0, 47), note (1.0, 2.0, 48), note (1.0, 2.0, 49), note (1.0, 2.0, 64) };
    const auto chords = takeChords (take);
    ASSERT_EQ (chords.size(), 1u);
    EXPECT_EQ (lateGraces (take, chords), (std::vector<GracePair> { { 0, 1 } }));

    // More than 2 semitones away, or a note that is not short, or a grace that ends
    // too early or too late for the main note: no pair.
    const std::pair<Notes, const char*> none[] = {
        { { note (0, 0.1, 61), note (0.1, 1, 64) }, "3 semitones" },
        { { note (0, 0.31, 63), note (0.1, 1, 64) }, "longer than 0.3" },
        { { note (0, 0.05, 63), note (0.1, 1, 64) }, "ends 0.05 before" },
        { { note (0, 0.2, 63), note (0.1, 1, 64) }, "ends 0.1 after" },
    };
    for (const auto& [notes, what] : none)
        EXPECT_TRUE (lateGraces (notes, { chordOf (0.0, { 0, 1 }) }).empty()) << what;
}

TEST (NoSameKeyOverlap, ShortensAndMovesNotesOfOneKeyAndChannel)
{
    struct Case
    {
        const char* what;
        Notes in, out; // out in start order
    };
    // The earlier note is cut to end 0.03 before the next: 0.5 - 0.03 = 0.47. If that leaves less
    // than 1/16, it gets 1/16 and the next note moves to its end, so 0-0.05 grows to 0.0625 and
    // 0.02 becomes 0.0625. The moved note keeps its end unless too little would remain: 0.01-0.04
    // is 0.03 long, so it ends at 0.0925.
    const Case cases[] = {
        { "0-1 and 0.5-1.5", { note (0, 1.0, 60), note (0.5, 1.5, 60) }, { note (0, 0.47, 60), note (0.5, 1.5, 60) } },
        { "0-0.05 and 0.02-0.3", { note (0.02, 0.3, 60), note (0, 0.05, 60) }, { note (0, 0.0625, 60), note (0.0625, 0.3, 60) } },
        { "one key on two channels", { note (0, 1.0, 60, 100, 1), note (0.5, 1.5, 60, 100, 2) },
          { note (0, 1.0, 60, 100, 1), note (0.5, 1.5, 60, 100, 2) } },
        { "another channel's note of the key between two of one channel",
          { note (0, 1.0, 60, 100, 1), note (0.5, 1.5, 60, 100, 2), note (0.8, 2.0, 60, 100, 1) },
          { note (0, 0.77, 60, 100, 1), note (0.5, 1.5, 60, 100, 2), note (0.8, 2.0, 60, 100, 1) } },
        { "a moved note keeps at least the shorter of 1/16 and its length after its predecessor",
          { note (0, 0.05, 60), note (0.01, 0.04, 60) }, { note (0, 0.0625, 60), note (0.0625, 0.0925, 60) } },
    };
    for (const auto& c : cases)
    {
        auto notes = c.in;
        noSameKeyOverlap (notes, 0.03);
        ASSERT_EQ (notes.size(), c.out.size()) << c.what;
        for (size_t i = 0; i < notes.size(); ++i)
        {
            EXPECT_NEAR (notes[i].start, c.out[i].start, 1e-12) << c.what << " #" << i;
            EXPECT_NEAR (notes[i].end, c.out[i].end, 1e-12) << c.what << " #" << i;
            EXPECT_EQ (notes[i].channel, c.out[i].channel) << c.what << " #" << i;
        }
    }
    // With no note or a single one there is no pair to compare, and the notes must stay as they
    // are.
    Notes none;
    noSameKeyOverlap (none, 0.03);
    Notes one { note (0, 1, 60) };
    noSameKeyOverlap (one, 0.03);
    EXPECT_DOUBLE_EQ (one[0].end, 1.0);
}

TEST (NoSameKeyOverlap, LeavesNoKeyOfOneChannelSoundingTwice)
{
    std::mt19937 rng (7);
    for (int run = 0; run < 30; ++run)
    {
        auto notes = randomTake (rng, 300);
        noSameKeyOverlap (notes, 0.03);
        // Start order is checked first because the search below relies on it: it stops at the
        // first note starting at or after the current end. A note starting exactly there is
        // allowed, as happens when a note has been moved.
        for (size_t i = 1; i < notes.size(); ++i)
            ASSERT_LE (notes[i - 1].start, notes[i].start);
        for (size_t i = 0; i < notes.size(); ++i)
            for (size_t j = i + 1; j < notes.size() && notes[j].start < notes[i].end; ++j)
                ASSERT_FALSE (notes[j].pitch == notes[i].pitch && notes[j].channel == notes[i].channel && notes[j].start < notes[i].end)
                    << "run " << run << ": " << notes[i].start << "-" << notes[i].end << " and " << notes[j].start;
    }
}
