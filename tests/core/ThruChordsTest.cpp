/*
 * Tests how held keys become a named chord and how instances share it. trackThruEvent counts the
 * held keys in a ThruState; melodyRecognise scores them, with the take's chords as candidates, and
 * writes the result into ThruWords; melodyFollow then publishes the instance's chord on a
 * melodyLink::Board or takes another's from it. The link tests keep to that order: keys,
 * recognition, follow. Time is passed in as milliseconds, so limits of up to 60 s are tested
 * without waiting. The last test pins the recognition to a hash over a long random run.
 */
#include "engine/thru/ThruChords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>

using namespace tolvane;

namespace
{
// The clock starts well above 0: a thruChordTime of 0 means "never".
constexpr uint32_t t0 = 1'000'000;

// One instance under test: its state and the words it shows. The changed flag is collected with
// |=, so an event that changes nothing cannot clear an earlier change.
struct Thru
{
    ThruState s;
    ThruWords w;

    void on (int note, uint32_t now = t0, int channel = 1)
    {
        const uint8_t m[3] = { (uint8_t) (0x90 + channel - 1), (uint8_t) note, 100 };
        s.thruHeldChanged |= trackThruEvent (s, m, 3, now);
    }
    void off (int note, int channel = 1, bool asNoteOn = false)
    {
        const uint8_t m[3] = { (uint8_t) ((asNoteOn ? 0x90 : 0x80) + channel - 1), (uint8_t) note, 0 };
        s.thruHeldChanged |= trackThruEvent (s, m, 3, t0);
    }
    // Empties the counts directly, not by release events, so hold ({}) lets go of all keys without
    // raising thruHeldChanged.
    void hold (std::initializer_list<int> notes)
    {
        std::fill (std::begin (s.thruHeld), std::end (s.thruHeld), (uint8_t) 0);
        for (const int n : notes)
            on (n);
    }
    // Key 2, minor, plays the engine's key; the tests find it in the words when a chord does not
    // come from the take.
    void recognise (const ShownChords& shown = {}) { melodyRecognise (s, w, shown, { 2, true }); }
    int root() const { return w.thruRoot.load(); }
    int quality() const { return w.thruQuality.load(); }
};

int scoreOf (std::initializer_list<int> notes, int root, int quality)
{
    Thru t;
    t.hold (notes);
    int lowest = -1;
    const uint32_t held = heldPitchClasses (t.s, lowest);
    return melodyScore (held, lowest, root, quality);
}

ShownChords takeChords (std::initializer_list<LoggedChord> chords)
{
    ShownChords s;
    for (const auto& c : chords)
        s.chords[s.count++] = c;
    return s;
}
} // namespace

TEST (ThruRecognition, HeldNotesGiveTheChordOfTheLowestScoreOrder)
{
    struct Row
    {
        std::initializer_list<int> notes;
        int root, quality, score;
    };
    // A score of -99 means that the row does not check it. The first two rows hold the same pitch
    // classes; with E lowest the triad scores 9 in place of 12, yet it still wins.
    const Row rows[] = {
        { { 60, 64, 67 }, 0, 11, 12 },      // C E G, C lowest: major triad, not add9
        { { 64, 67, 72 }, 0, 11, 9 },       // E lowest: still C
        { { 60, 64, 67, 70 }, 0, 6, 15 },   // C E G Bb: "9" beats "7" on the index
        { { 57, 60, 64, 67 }, 9, 1, -99 },  // A C E G, A lowest: A m9
        { { 60, 63, 66, 70 }, 0, 4, -99 },  // m7b5
        { { 59, 62, 65 }, 11, 21, -99 },    // B D F: dim
        { { 60, 65, 67 }, 0, 14, -99 },     // sus4
        { { 60, 64, 67, 71, 74 }, 0, 0, 18 }, // maj9
    };
    for (const auto& row : rows)
    {
        Thru t;
        t.hold (row.notes);
        t.recognise();
        EXPECT_EQ (t.root(), row.root) << "notes from " << *row.notes.begin();
        EXPECT_EQ (t.quality(), row.quality) << "notes from " << *row.notes.begin();
        if (row.score != -99)
        {
            EXPECT_EQ (scoreOf (row.notes, row.root, row.quality), row.score);
        }
        // Not from the take: the engine's key, no part, no chord key.
        EXPECT_EQ (t.w.thruKey.load(), 2);
        EXPECT_EQ (t.w.thruMinor.load(), 1);
        EXPECT_EQ (t.w.thruPart.load(), -1);
        EXPECT_EQ (t.s.thruChordPos, -1);
        EXPECT_EQ (t.w.thruVersion.load(), 1);
    }
    // Quality 20 scores 15 on these notes, just as quality 6 does in the table, so the tie goes to
    // the lower index.
    EXPECT_EQ (scoreOf ({ 60, 64, 67, 70 }, 0, 20), 15);
}

TEST (ThruRecognition, TwoPitchClassesChangeNothingAndAWeakerChordDoesNotReplace)
{
    Thru t;
    t.hold ({ 60, 64, 67 });
    t.recognise();
    t.hold ({ 36, 43, 48, 55, 60, 67 }); // C and G in three octaves
    t.recognise();
    EXPECT_EQ (t.root(), 0);
    EXPECT_EQ (t.quality(), 11);
    EXPECT_EQ (t.w.thruVersion.load(), 1);
    // Adding the ninth: add9 scores 15, the triad shown only 10 on these notes, so add9 is shown.
    t.hold ({ 60, 62, 64, 67 });
    t.recognise();
    EXPECT_EQ (t.quality(), 15);
    // The same chord again is not shown anew.
    t.recognise();
    EXPECT_EQ (t.w.thruVersion.load(), 2);
}

TEST (ThruRecognition, TheTakeChordOneStepAheadWinsWithItsKeyPartAndNote)
{
    // The fields are root, quality, key, minor, part, time and note. C maj9 is there twice, at
    // places 0 and 3, and a search that starts with no place (-1) must take the first.
    const auto shown = takeChords ({ { 0, 0, 0, false, 0, 0.0, 36 },
                                     { 5, 0, 0, false, 1, 4.0, 41 },
                                     { 7, 3, 0, false, 2, 8.0, 43 },
                                     { 0, 0, 0, false, 3, 12.0, 48 } });
    Thru t;
    t.hold ({ 60, 64, 67, 71, 74 });
    t.recognise (shown);
    EXPECT_EQ (t.s.thruChordPos, 0); // the first C maj9, from the take
    EXPECT_EQ (t.w.thruNote.load(), 36);
    t.hold ({ 53, 57, 60 }); // F A C, F lowest
    EXPECT_EQ (scoreOf ({ 53, 57, 60 }, 5, 0), 10);
    EXPECT_EQ (scoreOf ({ 53, 57, 60 }, 7, 3), 5);
    // From place 0 the next chord is F maj9, and it is named though only F, A and C are held. With
    // no take a plain triad reads as quality 11, as C E G does in the first test. The key is now
    // the take's 0, not the engine's 2.
    t.recognise (shown);
    EXPECT_EQ (t.root(), 5);
    EXPECT_EQ (t.quality(), 0);
    EXPECT_EQ (t.s.thruChordPos, 1);
    EXPECT_EQ (t.w.thruPart.load(), 1);
    EXPECT_EQ (t.w.thruNote.load(), 41);
    EXPECT_EQ (t.w.thruKey.load(), 0);
}

TEST (ThruRecognition, ShownChordsHoldingAnyValuesAreReadInRange)
{
    ShownChords wild;
    wild.count = 1 << 30;
    // The fields run far outside their ranges, and both count and place lie far beyond the array,
    // so an index used as it stands would read past its end.
    for (int i = 0; i < ShownChords::kMax; ++i)
        wild.chords[i] = { -1000 + i * 77, 1000 - i, i * 999, true, 100 - i, 0.0, i * 3 - 200 };
    Thru t;
    t.s.thruChordPos = 1 << 30;
    t.hold ({ 60, 64, 67 });
    t.recognise (wild);
    EXPECT_GE (t.root(), 0);
    EXPECT_LT (t.root(), 12);
    EXPECT_GE (t.w.thruPart.load(), -1);
    EXPECT_LE (t.w.thruPart.load(), 3);
    EXPECT_GE (t.w.thruNote.load(), -1);
    EXPECT_LE (t.w.thruNote.load(), 127);
    melodyLink::Board board;
    // Quality -77 must come out as 0, the nearest value in range. The owner is the board's own
    // address: any address but the follower's can play another instance.
    board.root.exchange (1 << 20);
    board.quality.exchange (-77);
    board.owner.exchange (&board);
    board.timeMs.exchange (t0);
    board.version.exchange (3);
    Thru follower;
    melodyFollow (follower.s, follower.w, wild, board, &follower, t0 + 10);
    EXPECT_TRUE (follower.w.thruFollowing.load());
    EXPECT_GE (follower.root(), 0);
    EXPECT_LT (follower.root(), 12);
    EXPECT_EQ (follower.quality(), 0);
}

TEST (ThruHeld, CountsPerKeyAcrossChannelsReleasedAllByCC120And123)
{
    Thru t;
    t.on (60, t0, 1);
    t.on (60, t0 + 5, 2);
    EXPECT_EQ (t.s.thruNoteTime[60], t0 + 5);
    t.off (60, 1);
    EXPECT_EQ (t.s.thruHeld[60], 1);
    t.off (60, 2, true); // a note-on of velocity 0 releases too
    EXPECT_EQ (t.s.thruHeld[60], 0);
    t.off (60, 2);
    EXPECT_EQ (t.s.thruHeld[60], 0); // never below 0

    for (int i = 0; i < 300; ++i)
        t.on (61);
    // The count stops at 255, where 8 bits would wrap 300 round to 44.
    EXPECT_EQ (t.s.thruHeld[61], 255);

    for (const int cc : { 120, 123 })
    {
        t.on (62);
        t.s.thruHeldChanged = false;
        // 0xB9 is a controller on channel 10, while the keys were played on channel 1: the release
        // is not limited to its own channel.
        const uint8_t m[3] = { 0xB9, (uint8_t) cc, 0 };
        EXPECT_TRUE (trackThruEvent (t.s, m, 3, t0));
        for (const int n : { 60, 61, 62 })
            EXPECT_EQ (t.s.thruHeld[n], 0) << cc;
    }
    // Other events and short ones leave the set alone.
    const uint8_t bend[3] = { 0xE0, 0, 64 };
    const uint8_t modWheel[3] = { 0xB0, 1, 64 };
    const uint8_t twoBytes[2] = { 0x90, 60 };
    EXPECT_FALSE (trackThruEvent (t.s, bend, 3, t0));
    EXPECT_FALSE (trackThruEvent (t.s, modWheel, 3, t0));
    EXPECT_FALSE (trackThruEvent (t.s, twoBytes, 2, t0));
}

TEST (ThruLink, AChordSourceLastsJustUnder4000ms)
{
    melodyLink::Board board;
    Thru t;
    t.hold ({ 60, 64, 67 });
    t.recognise();
    // The first call after a chord notes its time and publishes it. From then on the chord makes t
    // a source, even with the keys up, until 4000 ms have passed.
    melodyFollow (t.s, t.w, {}, board, &t, t0);
    EXPECT_EQ (t.s.thruChordTime, t0);
    EXPECT_EQ (board.owner.load(), &t);
    EXPECT_EQ (board.version.load(), 1);
    t.hold ({});
    // A source refreshes its own unchanged publication: only the time moves.
    melodyFollow (t.s, t.w, {}, board, &t, t0 + 3999);
    EXPECT_EQ (board.timeMs.load(), t0 + 3999);
    EXPECT_EQ (board.version.load(), 1);
    // Another instance's publication: a source does not follow it.
    board.owner.exchange (&board);
    board.root.exchange (7);
    board.version.fetch_add (1);
    melodyFollow (t.s, t.w, {}, board, &t, t0 + 3999);
    EXPECT_EQ (board.owner.load(), &t); // it published its own again
    // The call before wrote t's own chord over the other one, so that has to be put there again.
    // Now the clock decides: 4000 ms since the last chord is one too many, and t follows.
    board.owner.exchange (&board);
    board.root.exchange (7);
    board.version.fetch_add (1);
    board.timeMs.exchange (t0 + 3999);
    melodyFollow (t.s, t.w, {}, board, &t, t0 + 4000);
    EXPECT_TRUE (t.w.thruFollowing.load());
    EXPECT_EQ (t.root(), 7);
}

TEST (ThruLink, AFollowerTakesPublicationsYoungerThan60s)
{
    for (const uint32_t age : { 59'999u, 60'000u })
    {
        melodyLink::Board board;
        int other = 0;
        writeBoardChord (board, &other, 5, 1, 3, true, 2, t0);
        Thru t;
        melodyFollow (t.s, t.w, {}, board, &t, t0 + age);
        const bool follows = age < 60'000u;
        EXPECT_EQ (t.w.thruFollowing.load(), follows) << age;
        EXPECT_EQ (t.root(), follows ? 5 : -1);
        if (follows)
        {
            EXPECT_EQ (t.w.thruKey.load(), 3);
            EXPECT_EQ (t.w.thruMinor.load(), 1);
            EXPECT_EQ (t.w.thruPart.load(), 2);
            EXPECT_EQ (t.s.thruLinkSeen, 1);
            // It reports every block: when, who and the part it found.
            EXPECT_EQ (board.melodyFrom.load(), &t);
            EXPECT_EQ (board.melodyTimeMs.load(), t0 + age);
            EXPECT_EQ (board.melodyPart.load(), 2);
            // Nothing new: no new version.
            melodyFollow (t.s, t.w, {}, board, &t, t0 + age + 1);
            EXPECT_EQ (t.w.thruVersion.load(), 1);
        }
    }
}

TEST (ThruLink, ASourceTakesAFollowersPartFor2000ms)
{
    // The two values stand on either side of the limit. At 1999 ms the reported part 2 is taken;
    // at 2000 ms the part stays -1, as the recognition left it.
    for (const uint32_t after : { 1999u, 2000u })
    {
        melodyLink::Board board;
        int follower = 0;
        Thru t;
        t.hold ({ 60, 64, 67 });
        t.recognise();
        board.melodyFrom.exchange (&follower);
        board.melodyPart.exchange (2);
        board.melodyTimeMs.exchange (t0);
        melodyFollow (t.s, t.w, {}, board, &t, t0 + after);
        EXPECT_EQ (t.w.thruPart.load(), after <= 1999u ? 2 : -1) << after;
        // Its own report counts for nothing, and with take chords shown neither does another's.
        board.melodyFrom.exchange (&t);
        board.melodyPart.exchange (3);
        melodyFollow (t.s, t.w, {}, board, &t, t0 + 1);
        EXPECT_NE (t.w.thruPart.load(), 3);
        board.melodyFrom.exchange (&follower);
        melodyFollow (t.s, t.w, takeChords ({ { 0, 11, 0, false, 0, 0.0, 36 } }), board, &t, t0 + 1);
        EXPECT_NE (t.w.thruPart.load(), 3);
    }
}

TEST (ThruLink, AFollowerFindsTheBoardsChordInTheTakeFromItsPlaceOn)
{
    const auto shown = takeChords ({ { 7, 3, 0, false, 0, 0.0, 36 },
                                     { 5, 0, 0, false, 1, 4.0, 41 },
                                     { 7, 3, 9, true, 2, 8.0, 43 },
                                     { 7, 3, 4, false, 3, 12.0, 48 } });
    melodyLink::Board board;
    int other = 0;
    writeBoardChord (board, &other, 7, 3, 0, false, 0, t0);
    Thru t;
    t.s.thruChordPos = 1;
    // Place 0 holds the same chord but lies behind; from place 1 the search reaches 2 before 3.
    // Key, minor, part and note come from that take chord, so the key is 9 and not the board's 0.
    melodyFollow (t.s, t.w, shown, board, &t, t0 + 1);
    EXPECT_EQ (t.s.thruChordPos, 2); // the first G 13sus after place 1, not the one at 0
    EXPECT_EQ (t.w.thruKey.load(), 9);
    EXPECT_EQ (t.w.thruMinor.load(), 1);
    EXPECT_EQ (t.w.thruPart.load(), 2);
    EXPECT_EQ (t.w.thruNote.load(), 43);
    // Already on it: it stays.
    writeBoardChord (board, &other, 7, 3, 0, false, 0, t0 + 2);
    melodyFollow (t.s, t.w, shown, board, &t, t0 + 3);
    EXPECT_EQ (t.s.thruChordPos, 2);
}

TEST (ThruLink, TwoInstancesBothPlayedFollowEachOtherOnlyAfter4sOfSilence)
{
    melodyLink::Board board;
    Thru a, b;
    a.hold ({ 60, 64, 67 });
    a.recognise();
    b.hold ({ 62, 65, 69 });
    b.recognise();
    uint32_t now = t0;
    // A runs before B in each step, so from the second step on A finds the board as B left it 10
    // ms earlier. Both hold keys and remain sources, whatever the other wrote.
    for (; now < t0 + 3000; now += 10)
    {
        melodyFollow (a.s, a.w, {}, board, &a, now);
        melodyFollow (b.s, b.w, {}, board, &b, now);
        ASSERT_FALSE (a.w.thruFollowing.load() || b.w.thruFollowing.load()) << now - t0;
    }
    // A lets go: it follows B only once 4000 ms have passed since its last chord.
    a.hold ({});
    // Read from the state, since the 4000 ms run from A's last chord and not from the moment its
    // keys came up.
    const uint32_t lastChord = a.s.thruChordTime;
    for (; now < lastChord + 5000; now += 10)
    {
        melodyFollow (a.s, a.w, {}, board, &a, now);
        melodyFollow (b.s, b.w, {}, board, &b, now);
        ASSERT_EQ (a.w.thruFollowing.load(), now - lastChord >= 4000) << now - lastChord;
        ASSERT_FALSE (b.w.thruFollowing.load());
    }
    EXPECT_EQ (a.root(), 2);
    EXPECT_EQ (a.quality(), b.quality());
}

TEST (ThruLink, APlayingInstanceWritesEveryFieldThenTheVersion)
{
    melodyLink::Board board;
    int self = 0;
    writeBoardChord (board, &self, 9, 1, 4, true, 3, t0);
    EXPECT_EQ (board.root.load(), 9);
    EXPECT_EQ (board.quality.load(), 1);
    EXPECT_EQ (board.key.load(), 4);
    EXPECT_EQ (board.minor.load(), 1);
    EXPECT_EQ (board.part.load(), 3);
    EXPECT_EQ (board.owner.load(), &self);
    EXPECT_EQ (board.timeMs.load(), t0);
    EXPECT_EQ (board.version.load(), 1);
    // A key outside the part octaves leaves the part.
    writeBoardChord (board, &self, 2, 5, 4, false, -1, t0 + 7);
    EXPECT_EQ (board.part.load(), 3);
    EXPECT_EQ (board.minor.load(), 0);
    EXPECT_EQ (board.version.load(), 2);
}

// Seeded random holding over random takes: every word shown after every recognition,
// hashed. The recognition may get faster; what it names must stay the same.
TEST (ThruRecognition, ALongRandomRunNamesTheSameChords)
{
    // The seed fixes what mt19937 gives, but how uniform_int_distribution turns that into numbers
    // is up to the standard library, and the hash depends on it. It also depends on the order of
    // the pick calls, which braces run from left to right.
    std::mt19937 random (4646);
    auto pick = [&random] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (random); };
    uint64_t hash = 1469598103934665603ull;
    auto add = [&hash] (int32_t v) {
        for (int i = 0; i < 4; ++i)
        {
            // Shifts take the value apart, lowest byte first, so the hash does not depend on the
            // machine's byte order.
            hash ^= ((uint32_t) v >> (8 * i)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    int named = 0;
    for (int take = 0; take < 40; ++take)
    {
        ShownChords shown;
        shown.count = take % 5 == 0 ? 0 : pick (1, ShownChords::kMax);
        for (int i = 0; i < shown.count; ++i)
            shown.chords[i] = { pick (0, 11), pick (0, 23), pick (0, 11), pick (0, 1) == 1, pick (-1, 3), i * 4.0,
                                pick (24, 96) };
        // One state serves 2500 steps: the chord shown and the place in the take carry over, so a
        // step depends on those before it.
        Thru t;
        for (int step = 0; step < 2500; ++step)
        {
            std::fill (std::begin (t.s.thruHeld), std::end (t.s.thruHeld), (uint8_t) 0);
            const int count = pick (0, 7);
            const int base = pick (24, 72);
            for (int k = 0; k < count; ++k)
                t.s.thruHeld[std::clamp (base + pick (0, 24), 0, 127)] = 1;
            // Now and then the place jumps, also to values below -1 and past the last of the 256
            // places, which the recognition has to cope with.
            if (pick (0, 9) == 0)
                t.s.thruChordPos = pick (-3, 300);
            melodyRecognise (t.s, t.w, shown, { pick (-13, 13), pick (0, 1) == 1 });
            for (const auto* word : { &t.w.thruRoot, &t.w.thruQuality, &t.w.thruKey, &t.w.thruMinor, &t.w.thruPart,
                                      &t.w.thruNote, &t.w.thruVersion })
                add (word->load());
            add (t.s.thruChordPos);
        }
        named += t.w.thruVersion.load();
    }
    EXPECT_GT (named, 20000); // most steps name a new chord
    // The version and the place are hashed too, so a chord shown once more than before changes the
    // result even if its name is the same.
    EXPECT_EQ (hash, 0xd6ef78c395ed44c7ull) << std::hex << hash;
}
