/*
 * Tests how a song number becomes a record, a chorus and finally a sounding chord. Numbers 1 to
 * 762 name library rows, and those from 763 on name made songs held by pointer in MadeSlots, with
 * song 762 as the fallback for an empty or unusable slot. A key then picks a slot in the record,
 * and entryChord turns that entry into a chord from the entry itself or from the tables. The last
 * test runs the whole path over the number range and expects no allocation.
 */
#include "engine/harmony/EntryChord.h"
#include "engine/harmony/KeySlots.h"
#include "engine/library/SongLibrary.h"
#include "engine/harmony/PaletteChoice.h"
#include "engine/library/SongNumbers.h"
#include "engine/library/VerseSong.h"
#include "tests/support/AllocationGuard.h"

#include <gtest/gtest.h>
#include <string>

using namespace tolvane;

namespace
{
// Sound numbers, passed as the sound argument below. They are not song groups: sound 9 belongs to
// group 16.
constexpr int kJazzFunk = 9, kLounge = 0, kJazz = 1, kRock = 7;

// Builds the least that counts as a written song. Value initialisation leaves steps[0] at 0, so
// the single step names the single entry that is filled in; the other 11 entries stay zero
// although chordCount says 12.
Progression madeSong (int group, bool minor)
{
    Progression p {};
    p.group = group;
    p.minor = minor;
    p.name = "made";
    p.chordCount = 12;
    p.chords[0] = { 0, 1, -1, "i", kFillOwn, 2 };
    p.stepCount = 1;
    return p;
}
} // namespace

TEST (SongNumbers, RecordsOfLibraryAndMadeSongs)
{
    MadeSlots none;
    EXPECT_EQ (songRecord (0, none), nullptr);
    EXPECT_EQ (songRecord (-4, none), nullptr);
    // Addresses are compared, so the library's own record must come back and not a copy.
    EXPECT_EQ (songRecord (1, none), &kProgressions[0]);
    EXPECT_EQ (songRecord (762, none), &kProgressions[761]);
    for (int n = 763; n <= 767; ++n)
        EXPECT_STREQ (songRecord (n, none)->name, "Poolside turnaround") << n;

    // The slots keep pointers to these locals, which therefore have to live as long as the
    // lookups.
    Progression made = madeSong (3, true);
    Progression noSteps = made;
    noSteps.stepCount = 0;
    Progression noChords = made;
    noChords.chordCount = 0;
    MadeSlots slots;
    // Slot i answers to number 763 + i, so slot[1] is song 764. Slot 0 stays empty, and a song
    // lacking either steps or chords is treated like an empty slot.
    slots.slot[1] = &made;
    slots.slot[2] = &noSteps;
    slots.slot[3] = &noChords;
    EXPECT_EQ (songRecord (763, slots), &kProgressions[761]);
    EXPECT_EQ (songRecord (764, slots), &made);
    EXPECT_EQ (songRecord (765, slots), &kProgressions[761]);
    EXPECT_EQ (songRecord (766, slots), &kProgressions[761]);
}

TEST (SongNumbers, ChorusInForce)
{
    MadeSlots none;
    // "chorusSong" above 0 wins over any verse.
    EXPECT_EQ (chorusIndex (36, 2, kLounge, none), 36);
    // Slot 2 is empty here, yet 765 comes back unchanged: an explicit choice is not checked
    // against the slots.
    EXPECT_EQ (chorusIndex (765, 0, kLounge, none), 765);
    // Automatic: the chorus that belongs to the verse song.
    EXPECT_EQ (chorusIndex (0, 2, kLounge, none), 5);
    EXPECT_EQ (chorusIndex (0, 5, kLounge, none), 7);
    // Song 0: the chorus of the sound's default song.
    EXPECT_EQ (chorusIndex (0, 0, kJazzFunk, none), 723);
    EXPECT_EQ (chorusIndex (0, 0, kLounge, none), 5);
    EXPECT_EQ (chorusIndex (0, 0, kJazz, none), 26);
    // An empty made slot: the verse plays song 762, the chorus is 5 (not 762's own).
    EXPECT_EQ (chorusIndex (0, 763, kJazzFunk, none), 5);

    // Made songs have no row in kChorusFor, so their chorus comes from their group and mode. Group
    // 15 minor gives 654, and that answer is final even though song 654 has a paired chorus of its
    // own.
    Progression made = madeSong (15, true);
    Progression wild = madeSong (40, false);
    MadeSlots slots;
    slots.slot[0] = &made;
    slots.slot[2] = &wild;
    EXPECT_EQ (chorusIndex (0, 763, kLounge, slots), 654);
    EXPECT_EQ (chorusIndex (0, 765, kLounge, slots), 723); // group clamped to 16
    EXPECT_EQ (chorusIndex (0, 764, kLounge, slots), 5);
}

TEST (EntryChord, ChordsOfTheKeyInCMinor)
{
    // The pitch class is a position in the key's table and not the root of the answer: position 3
    // gives V7 on root 7.
    const struct { int pc; int root, quality; const char* label; } cases[] = {
        { 2, 2, 4, "ii" }, { 3, 7, 5, "V7" }, { 9, 8, 0, "bVI" }, { 0, 0, 1, "i" }, { 11, 10, 7, "bVII" },
    };
    for (auto& c : cases)
    {
        const ChordItem& item = homeChord (c.pc, true, kLounge);
        EXPECT_EQ (item.root, c.root) << c.pc;
        EXPECT_EQ (item.quality, c.quality) << c.pc;
        EXPECT_STREQ (item.label, c.label) << c.pc;
    }
}

TEST (EntryChord, ScaleFillsFollowTheSoundInMajor)
{
    // The fifth field is the fill code that entryChord looks up. Code 7 is the fifth white key,
    // hence index 4 in kStyleMajor below.
    const ProgChord code7 { 7, 0, -1, nullptr, 7, 0 };
    EXPECT_EQ (entryChord (code7, false, kJazz).quality, 7);
    EXPECT_STREQ (entryChord (code7, false, kJazz).label, "V13");
    EXPECT_EQ (entryChord (code7, false, kLounge).quality, 3);
    const ProgChord code11 { 11, 0, -1, nullptr, 11, 0 };
    // The root comes from the table as well: the entry says 11, but Rock's seventh step is bVII on
    // 10.
    EXPECT_EQ (entryChord (code11, false, kRock).root, 10);
    EXPECT_STREQ (entryChord (code11, false, kRock).label, "bVII");
    // Black-key codes in major come from the major key's table, whatever the sound.
    const ProgChord code6 { 7, 0, -1, nullptr, 6, 0 };
    EXPECT_STREQ (entryChord (code6, false, kRock).label, "V7");
    EXPECT_EQ (entryChord (code6, false, kRock).quality, 5);
    // Minor songs take every fill from the minor key's table.
    EXPECT_STREQ (entryChord (code7, true, kJazz).label, "v");
    // The sound is clamped into the ten rows.
    EXPECT_EQ (entryChord (code7, false, 42).quality, kStyleMajor[9][4].quality);
    EXPECT_EQ (entryChord (code7, false, -1).quality, kStyleMajor[0][4].quality);
}

TEST (EntryChord, EntriesOfLibraryRowsResolve)
{
    // For song 331 and key 1, progIndexForKey gives slot 7, that entry has root 10 and fill 107,
    // and 107 leads to colour chord 7, "bVII9". For song 35 and key 3 the slot is 8, whose code 11
    // is answered by the sound's row.
    const struct { int song, key, sound; int root, quality, bass; const char* label; } cases[] = {
        { 331, 1, kLounge, 10, 6, -1, "bVII9" },   // C#: colour chord 7
        { 331, 10, kLounge, 6, 4, -1, "#iv" },     // A#: colour chord 3
        { 1, 4, kLounge, 2, 4, -1, "ii" },         // E: minor chord of the key 2
        { 1, 11, kLounge, 10, 7, -1, "bVII" },     // B
        { 35, 1, kJazz, 4, 2, -1, "iii" },         // C#: the sound's diatonic iii
        { 35, 3, kRock, 10, 0, -1, "bVII" },       // D#: Rock's seventh step
        { 164, 2, kLounge, 7, 11, 11, "V/VII" },   // D: an own slash chord
        { 164, 10, kLounge, 8, 9, -1, "bVI" },     // A#: colour chord 5
        { 121, 0, kLounge, 0, 11, -1, "I" },
    };
    for (auto& c : cases)
    {
        const Progression& p = kProgressions[c.song - 1];
        const EntryChord chord = entryChord (p.chords[progIndexForKey (c.key)], p.minor, c.sound);
        SCOPED_TRACE ("song " + std::to_string (c.song) + " key " + std::to_string (c.key));
        EXPECT_EQ (chord.root, c.root);
        EXPECT_EQ (chord.quality, c.quality);
        EXPECT_EQ (chord.bass, c.bass);
        EXPECT_STREQ (chord.label, c.label);
    }
}

TEST (EntryChord, OddEntriesStayInTheTables)
{
    // A null label on an own chord comes back as an empty text, so callers can print it without a
    // test.
    const ProgChord unlabelled { 3, 18, -1, nullptr, kFillOwn, 1 };
    EXPECT_STREQ (entryChord (unlabelled, false, 0).label, "");
    // Codes past the end of a table use its last entry, 11, and a position below 0 uses the first.
    const ProgChord bigFill { 0, 0, -1, nullptr, 99, 0 };
    EXPECT_STREQ (entryChord (bigFill, true, 0).label, kHomeMinor[11].label);
    const ProgChord bigColour { 0, 0, -1, nullptr, 250, 0 };
    EXPECT_STREQ (entryChord (bigColour, false, 0).label, kColour[11].label);
    EXPECT_EQ (entryChord (bigColour, false, 0).bass, -1);
    EXPECT_STREQ (homeChord (-5, false, 0).label, "I");
}

TEST (SongNumbers, LookupsAllocateNothing)
{
    Progression made = madeSong (4, false);
    MadeSlots slots;
    slots.slot[0] = &made;
    int sum = 0;
    // Counting starts here, so everything that may allocate has to be set up above this line.
    zevo::test::AllocationGuard guard;
    // Covers song 0, the whole library, one filled slot (763) and three empty ones.
    for (int n = 0; n <= 766; ++n)
    {
        const Progression* p = songRecord (n, slots);
        sum += chorusIndex (0, n, n % 10, slots) + verseOnDominant (n, slots);
        // Song 0 has no record, and unwritten rows have no chords to resolve.
        if (p != nullptr && p->chordCount > 0)
            sum += entryChord (p->chords[n % 12], p->minor, n % 10).root;
        // n runs far beyond the 12 positions on purpose, to take the out-of-range path too.
        sum += homeChord (n, n & 1, n % 10).quality;
    }
    EXPECT_EQ (guard.counts().total(), 0);
    // Using the sum keeps the lookups from being dropped as dead code.
    EXPECT_GT (sum, 0);
}
