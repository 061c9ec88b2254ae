#include "platform/ExportFolder.h"
#include "songs/GraceNotes.h"
#include "tests/core/ExportOracle.h"
#include "tests/core/TakeFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tolvane;
using namespace zevo::test;

namespace
{
using Notes = std::vector<TakeNote>;

ExportSettings plain()
{
    ExportSettings s; // the parameters' defaults: graces on the beat, live graces Few, no swing
    return s;
}

ExportSettings swing (int grid, double percent)
{
    auto s = plain();
    s.swingGrid = grid;
    s.swingPct = percent;
    return s;
}

// The start of the exported notes of one pitch, in beats (the take's own).
double startOf (const ExportedTake& e, int pitch)
{
    for (const auto& n : e.notes)
        if (n.pitch == pitch)
            return n.start;
    return -1.0;
}

int countPitch (const Notes& notes, int pitch)
{
    return (int) std::count_if (notes.begin(), notes.end(), [pitch] (const TakeNote& n) { return n.pitch == pitch; });
}

const TakeNote* findPitch (const Notes& notes, int pitch)
{
    for (const auto& n : notes)
        if (n.pitch == pitch)
            return &n;
    return nullptr;
}
} // namespace

TEST (TakeExport, SwingMovesChordsOntoTheGridOrItsSwungPlace)
{
    ExportOracle oracle;
    struct Case
    {
        int grid;
        double percent, at, expected;
    };
    const Case cases[] = {
        { 1, 54, 1.05, 1.0 },  // 1/8 at 54 %: an even grid point
        { 1, 54, 1.48, 1.54 }, // an odd one: 1.0 + 0.54
        { 1, 54, 1.2, 1.2 },   // 0.2 from the grid, more than 0.35 g: kept
        { 1, 50, 1.48, 1.5 },  // 50 %: odd points stay where they are, chords are still pulled onto them
        { 1, 50, 1.05, 1.0 },
        { 1, 50, 1.2, 1.2 },
        { 2, 54, 1.3, 1.27 },  // 1/16: 1.25 swung to 1.0 + 0.27
        { 2, 40, 1.3, 1.25 },  // below 50 %: taken as 50
        { 2, 90, 1.3, 1.375 }, // above 75 %: taken as 75
        { 0, 54, 1.48, 1.48 }, // swing off
        { 3, 54, 1.48, 1.48 }, // no such grid: off
    };
    for (const auto& c : cases)
    {
        const auto take = takeOf ({ note (c.at, c.at + 1, 48), note (c.at, c.at + 1, 60), note (c.at, c.at + 1, 64) });
        const auto e = exportTake (take, swing (c.grid, c.percent));
        for (int pitch : { 48, 60, 64 })
            EXPECT_NEAR (startOf (e, pitch), c.expected, 1e-9) << c.grid << " " << c.percent << " " << c.at;
        oracle.add (juce::String ("swing-") + juce::String (c.grid) + "-" + juce::String (c.percent) + "-" + juce::String (c.at), take,
                    swing (c.grid, c.percent));
    }
    EXPECT_EQ (oracle.check(), "");
}

TEST (TakeExport, ChordsThatSwingTogetherStayApart)
{
    // 1/8 at 75 %: the chord at 1.55 swings to 1.75; one at 1.76 would land 0.01 after it.
    for (const auto& [second, expected] : { std::pair { 1.76, 1.77 }, std::pair { 1.78, 1.78 } })
    {
        const auto take = takeOf ({ note (1.55, 1.7, 60), note (1.55, 1.7, 64), note (second, 2.5, 67), note (second, 2.5, 72) });
        const auto e = exportTake (take, swing (1, 75));
        EXPECT_NEAR (startOf (e, 60), 1.75, 1e-9);
        EXPECT_NEAR (startOf (e, 67), expected, 1e-9) << second;
    }
}

TEST (TakeExport, TheFileStartsAtTheBarOfTheFirstNote)
{
    ExportOracle oracle;
    // 3.8 + 0.25 lies in the bar from 4: the note is moved to it and lasts a tick.
    const auto late = exportTake (takeOf ({ note (3.8, 3.85, 60), note (5.0, 6.0, 62) }), plain());
    EXPECT_EQ (late.origin, 4.0);
    ASSERT_GE (late.events.size(), 2u);
    EXPECT_EQ (late.events[0].tick, 0);
    EXPECT_EQ (late.events[0].bytes[0], 0x90);
    EXPECT_EQ (late.events[1].tick, 1);
    EXPECT_EQ (late.events[1].bytes[0], 0x80);
    // 3.7 + 0.25 is still in the first bar.
    const auto early = exportTake (takeOf ({ note (3.7, 4.7, 60) }), plain());
    EXPECT_EQ (early.origin, 0.0);
    EXPECT_EQ (early.events[0].tick, 3552);
    EXPECT_EQ (early.events[1].tick, 4512);

    // Two notes of one key before the origin both start there: the earlier would
    // end where the later starts, at once, and is left out; the key never sounds twice.
    const auto take = takeOf ({ note (3.8, 4.2, 60), note (3.9, 5.0, 60, 90), note (6, 7, 64) });
    const auto both = exportTake (take, plain());
    ASSERT_EQ (both.events.size(), 4u);
    EXPECT_EQ (std::vector<int> (both.events[0].bytes, both.events[0].bytes + 3), std::vector<int> ({ 0x90, 60, 90 }));
    EXPECT_EQ (both.events[0].tick, 0);
    EXPECT_EQ (both.events[1].bytes[0], 0x80);
    EXPECT_EQ (both.events[1].tick, 192); // the second note-on ended the first, the first release the second
    // A note of no length is written a tick long.
    Notes zero { note (1, 1, 60), note (1, 1, 62), note (1, 2, 62) };
    bool inRange = true;
    const auto lone = exportEvents (zero, 0.0, {}, {}, inRange);
    ASSERT_EQ (lone.size(), 4u);
    EXPECT_EQ (lone[0].tick, 960);
    EXPECT_EQ (lone[2].tick, 961);
    EXPECT_EQ (zero.size(), 2u);
    EXPECT_TRUE (oracle.add ("origin-late", takeOf ({ note (3.8, 3.85, 60), note (5.0, 6.0, 62) }), plain()));
    EXPECT_TRUE (oracle.add ("origin-two-of-a-key", take, plain()));
    EXPECT_EQ (oracle.check(), "");
}

TEST (TakeExport, ChannelsAndVelocitiesAreTakenIntoRange)
{
    Notes notes { note (0, 1, 60, 0, 0), note (0, 1, 61, 140, 17), note (0, 1, 62, 64, 5) };
    bool inRange = true;
    const auto events = exportEvents (notes, 0.0, {}, {}, inRange);
    EXPECT_TRUE (inRange);
    ASSERT_EQ (events.size(), 6u);
    const uint8_t expected[][3] = { { 0x90, 60, 1 }, { 0x9F, 61, 127 }, { 0x94, 62, 64 }, { 0x80, 60, 0 }, { 0x8F, 61, 0 }, { 0x84, 62, 0 } };
    for (size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ (std::vector<int> (events[i].bytes, events[i].bytes + 3), std::vector<int> (expected[i], expected[i] + 3)) << i;
}

TEST (TakeExport, GraceNotesAreAddedOnlyWhenNonePlayedLive)
{
    ExportOracle oracle;
    // Chords at 1 (60 64), 2 (36 40: nothing at or above C2) and 3 (50 55 59, the top at velocity 1).
    const auto take = takeOf ({ note (1, 2, 60), note (1, 2, 64), note (2, 3, 36), note (2, 3, 40), note (3, 4, 50),
                                note (3, 4, 55), note (3, 4, 59, 1) });
    auto s = plain();
    s.liveGrace = 0;
    s.graceAmount = 3; // All
    const auto e = exportTake (take, s);
    ASSERT_EQ (e.notes.size(), 9u);
    const auto* first = findPitch (e.notes, 63);
    const auto* third = findPitch (e.notes, 58);
    ASSERT_NE (first, nullptr);
    ASSERT_NE (third, nullptr);
    // 45 ms at 120 bpm before the note, a semitone below it, at 85 % of its velocity.
    EXPECT_NEAR (first->start, 0.91, 1e-9);
    EXPECT_NEAR (first->end, 1.0, 1e-9);
    EXPECT_EQ (first->velocity, 85);
    EXPECT_EQ (third->velocity, 1);
    EXPECT_EQ (countPitch (e.notes, 35) + countPitch (e.notes, 39), 0);
    oracle.add ("graces-all", take, s);

    // Live graces Few: the take has its graces already.
    s.liveGrace = 1;
    EXPECT_EQ (exportTake (take, s).notes.size(), 7u);
    // Grace notes off.
    s.liveGrace = 0;
    s.graceOn = false;
    EXPECT_EQ (exportTake (take, s).notes.size(), 7u);
    // An amount beyond the last is All; the tempo sets the window.
    s.graceOn = true;
    s.graceAmount = 9;
    s.bpm = 60.0;
    const auto slow = exportTake (take, s);
    ASSERT_EQ (slow.notes.size(), 9u);
    EXPECT_NEAR (findPitch (slow.notes, 63)->start, 1.0 - 0.045, 1e-9);
    oracle.add ("graces-amount-9", take, s);
    EXPECT_EQ (oracle.check(), "");
}

TEST (AddGraceNotes, SkipRules)
{
    // The group 60 64 at beat 1, with a window of 0.1: a grace 63 at 0.9 unless a rule
    // holds; the next candidate (60, grace 59) is tried after a skipped first.
    struct Case
    {
        const char* what;
        Notes before;      // notes ahead of the group
        Notes group;       // replaces 60 64 when not empty
        double window;
        int grace;         // the pitch of the grace, -1 none
    };
    const Case cases[] = {
        { "no rule holds", {}, {}, 0.1, 63 },
        { "a short note above the candidate ends where it starts", { note (0.6, 1.0, 66) }, {}, 0.1, 59 },
        { "one above that lasts over half a beat does not count", { note (0.4, 1.0, 66) }, {}, 0.1, 63 },
        { "the group holds the grace's key", {}, { note (1, 2, 63), note (1, 2, 64) }, 0.1, 62 },
        { "a note of the grace's key sounds into the grace", { note (0.5, 0.95, 63) }, {}, 0.1, 59 },
        { "one that ends as the grace starts is no bar", { note (0.5, 0.9, 63) }, {}, 0.1, 63 },
        { "a note of the candidate's key sounds into the grace", { note (0.5, 0.95, 64) }, {}, 0.1, 59 },
        { "the group before starts too close", { note (0.79, 0.8, 40) }, {}, 0.3, -1 },
        { "no candidate at or above C2", {}, { note (1, 2, 40), note (1, 2, 47) }, 0.1, -1 },
        { "a group of one note", {}, { note (1, 2, 64) }, 0.1, -1 },
    };
    for (const auto& c : cases)
    {
        Notes notes = c.before;
        const Notes group = c.group.empty() ? Notes { note (1, 2, 60), note (1, 2, 64) } : c.group;
        notes.insert (notes.end(), group.begin(), group.end());
        addGraceNotes (notes, { 100, c.window });
        const auto given = c.before.size() + group.size();
        EXPECT_EQ (notes.size(), given + (c.grace >= 0 ? 1 : 0)) << c.what;
        if (c.grace >= 0)
        {
            EXPECT_EQ (countPitch (notes, c.grace), countPitch (c.before, c.grace) + countPitch (group, c.grace) + 1) << c.what;
        }
        for (size_t i = 1; i < notes.size(); ++i)
            EXPECT_LE (notes[i - 1].start, notes[i].start) << c.what;
    }
}

TEST (AddGraceNotes, EveryGroupStepsTheRandomStateAndBecomesPrev)
{
    // The state's first two steps give 71 and 47 (mod 100): at a chance of 50 the pair
    // gets its grace only when the lone note before it took the first step.
    Notes pair { note (1, 2, 60), note (1, 2, 64) };
    auto alone = pair;
    addGraceNotes (alone, { 50, 0.1 });
    EXPECT_EQ (alone.size(), 2u);
    Notes withLone { note (0.0, 0.5, 40), note (1, 2, 60), note (1, 2, 64) };
    addGraceNotes (withLone, { 50, 0.1 });
    EXPECT_EQ (withLone.size(), 4u);
    // The lone note at 0.75 is the prev that a grace at 0.8 comes too close to.
    Notes close { note (0.75, 0.76, 40), note (1, 2, 60), note (1, 2, 64) };
    addGraceNotes (close, { 100, 0.2 });
    EXPECT_EQ (close.size(), 3u);
    Notes none;
    addGraceNotes (none, { 100, 0.1 });
    EXPECT_TRUE (none.empty());
}

TEST (TakeExport, ControllersFollowTheSwingAndStayAtTheOrigin)
{
    ExportOracle oracle;
    // A pedal at 0.1 before the first chord at 0.5, which 1/8 at 54 % moves by +0.04.
    auto take = takeOf ({ note (0.5, 1.5, 60), note (0.5, 1.5, 64) });
    addController (take, 0.1, 64, 127);
    addController (take, 1.4, 64, 0);
    const auto swung = exportTake (take, swing (1, 54));
    std::vector<int64_t> pedal;
    for (const auto& e : swung.events)
        if (e.bytes[0] == 0xB0)
            pedal.push_back (e.tick);
    EXPECT_EQ (pedal, (std::vector<int64_t> { 134, 1382 })); // (0.1 + 0.04) and (1.4 + 0.04) beats
    oracle.add ("pedal-swung", take, swing (1, 54));

    // A pedal before the origin is at tick 0.
    auto later = takeOf ({ note (4.5, 5.5, 60) });
    addController (later, 3.0, 64, 127);
    const auto e = exportTake (later, plain());
    EXPECT_EQ (e.origin, 4.0);
    ASSERT_EQ (e.events.size(), 3u);
    EXPECT_EQ (e.events[0].bytes[0], 0xB0);
    EXPECT_EQ (e.events[0].tick, 0);
    oracle.add ("pedal-before-origin", later, plain());
    EXPECT_EQ (oracle.check(), "");
}

TEST (TakeExport, GracesOnTheBeatLetTheMainNoteKeepItsTime)
{
    // A live grace 0.1 before its main note, inside the chord at 1.0.
    const auto take = takeOf ({ note (0.9, 1.0, 47), note (1.0, 2.0, 48), note (1.0, 2.0, 55), note (1.0, 2.0, 64) });
    const auto moved = exportTake (take, plain());
    // The grace and its main note move 0.1 earlier: the main note lands where the grace was played.
    EXPECT_NEAR (startOf (moved, 47), 0.8, 1e-9);
    EXPECT_NEAR (startOf (moved, 48), 0.9, 1e-9);
    EXPECT_NEAR (startOf (moved, 55), 1.0, 1e-9);
    for (auto [beat, live, lands] : { std::tuple { false, 1, 0 }, std::tuple { true, 0, 0 }, std::tuple { true, 1, 1 } })
    {
        auto s = plain();
        s.graceBeat = beat;
        s.liveGrace = live;
        s.graceLands = lands;
        s.graceOn = false;
        EXPECT_NEAR (startOf (exportTake (take, s), 48), 1.0, 1e-9) << beat << live << lands;
    }
    // The grace is softened to four fifths of the note it leads into.
    const auto loud = exportTake (takeOf ({ note (0.9, 1.0, 47, 120), note (1.0, 2.0, 48, 80), note (1.0, 2.0, 64) }), plain());
    EXPECT_EQ (findPitch (loud.notes, 47)->velocity, 64);
}

TEST (TakeExport, TheFileIsNamedForTheVariationAndTheTime)
{
    const juce::Time at (2025, 0, 31, 14, 5, 9, 0, true);
    EXPECT_EQ (exportFileName (12, at), "ZEVO var12 14-05-09.mid");
    EXPECT_EQ (exportFileName (999, at), "ZEVO var999 14-05-09.mid");
    EXPECT_EQ (exportFileName (9999, at), "ZEVO var9999 14-05-09.mid");

    const auto folder = privateFolder (juce::File::createTempFile ("zevo-export"));
    ASSERT_NE (folder, juce::File());
    const auto file = writeExportFile (takeOf ({ note (0, 1, 60) }), plain(), 12, at, folder);
    EXPECT_EQ (file, folder.getChildFile ("ZEVO var12 14-05-09.mid"));
    EXPECT_TRUE (file.existsAsFile());
    // Nothing to write: no file.
    EXPECT_EQ (writeExportFile ({}, plain(), 12, at, folder), juce::File());
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1); // no partial file left either
    folder.deleteRecursively();
}

TEST (TakeExport, TimesAFileCannotHoldGiveNoFile)
{
    // More than 0x0FFFFFFF ticks between two events (about 280 000 beats).
    EXPECT_FALSE (exportTake (takeOf ({ note (0, 1, 60), note (300000, 300001, 62) }), plain()).events.empty());
    juce::MemoryBlock bytes;
    const auto apart = exportTake (takeOf ({ note (0, 1, 60), note (300000, 300001, 62) }), plain());
    EXPECT_TRUE (apart.inRange);
    EXPECT_FALSE (midiFileBytes (apart.events, bytes));
    EXPECT_EQ (bytes.getSize(), 0u);
    // Steps that each fit, to ticks beyond an int.
    Notes far;
    for (int i = 0; i < 13; ++i)
        far.push_back (note (i * 200000.0, i * 200000.0 + 1, 60));
    EXPECT_FALSE (exportTake (takeOf (far), plain()).inRange);
    const auto folder = privateFolder (juce::File::createTempFile ("zevo-export"));
    EXPECT_EQ (writeExportFile (takeOf (far), plain(), 1, juce::Time(), folder), juce::File());
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    folder.deleteRecursively();
}
