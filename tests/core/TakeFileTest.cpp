#include "platform/XmlGuard.h"
#include "songs/TakeFile.h"
#include "songs/TakeMenu.h"
#include "tests/support/FileOracles.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace zevo::test;

namespace
{
using M = juce::MidiMessage;

// Milliseconds since the epoch of a UTC time.
juce::int64 utcMs (int y, int mo, int d, int h, int mi, int s, int ms)
{
    std::tm t {};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return (juce::int64) timegm (&t) * 1000 + ms;
}

// A fresh folder for one test's take files.
struct TakeFolder
{
    juce::File dir = juce::File::createTempFile ("takes");
    TakeFolder() { dir.createDirectory(); }
    ~TakeFolder() { dir.deleteRecursively(); }

    juce::File put (const juce::String& name, const juce::String& text = "<ZEVOTAKE/>")
    {
        auto f = dir.getChildFile (name);
        f.replaceWithText (text);
        return f;
    }
    juce::StringArray names() const
    {
        juce::StringArray out;
        for (const auto& f : dir.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            out.add (f.getFileName());
        out.sort (false);
        return out;
    }
};

juce::String takeName (int i)
{
    return "2025-01-" + juce::String (1 + i / 24).paddedLeft ('0', 2) + " " + juce::String (i % 24).paddedLeft ('0', 2)
         + ".00.00 Song.zevotake";
}

bool read (const juce::String& text, tolvane::TakeRead& out)
{
    juce::TemporaryFile file (".zevotake");
    file.getFile().replaceWithText (text);
    return tolvane::readTakeFile (file.getFile(), out);
}

void smallTake (tolvane::TakeRecord& take)
{
    take.takeSequence.addEvent (M::noteOn (1, 60, (juce::uint8) 96), 12.5);
    take.takeSequence.addEvent (M::noteOff (1, 60), 13.0000004);
    take.takeSequence.addEvent (M::controllerEvent (2, 64, 127), 0.25);
    take.takeSequence.addEvent (M::programChange (3, 5), 1.0 / 3.0);
    take.takeSequence.sort();
    take.takeSequence.updateMatchedPairs();
    take.takeHarp = { 1.5, 2.0 / 3.0 };
    take.takeAnchors = { 0.0 };
    tolvane::LoggedChord c;
    c.root = 7, c.quality = 18, c.key = 0, c.minor = false, c.part = 2, c.time = 12.5, c.note = 67;
    take.loggedChords.push_back (c);
    c.minor = true, c.part = -1, c.time = -1.0, c.note = -1, c.time = 0.123456;
    take.loggedChords.push_back (c);
}
} // namespace

TEST (TakeFile, StampsFollowTheLocalZone)
{
    struct Case { const char* zone; const char* name; const char* iso; } cases[] = {
        { "CET-1", "2025-01-31 14.05.09", "2025-01-31T14:05:09.123+01:00" },
        { "UTC0", "2025-01-31 13.05.09", "2025-01-31T13:05:09.123Z" },
        { "EST5", "2025-01-31 08.05.09", "2025-01-31T08:05:09.123-05:00" },
        { "IST-5:30", "2025-01-31 18.35.09", "2025-01-31T18:35:09.123+05:30" },
    };
    const auto ms = utcMs (2025, 1, 31, 13, 5, 9, 123);
    for (const auto& c : cases)
    {
        ZoneFor zone (c.zone);
        const auto stamp = tolvane::takeStamp (ms);
        EXPECT_EQ (stamp.namePrefix, c.name) << c.zone;
        EXPECT_EQ (stamp.iso, c.iso) << c.zone;
    }
    ZoneFor utc ("UTC0");
    EXPECT_EQ (tolvane::takeStamp (utcMs (1969, 12, 31, 23, 59, 59, 999)).iso, "1969-12-31T23:59:59.999Z");
}

TEST (TakeFile, NamesFitALinuxFileName)
{
    const juce::String prefix = "2025-01-31 14.05.09";
    EXPECT_EQ (tolvane::takeFileName (prefix, "My song", 1), "2025-01-31 14.05.09 My song.zevotake");
    EXPECT_EQ (tolvane::takeFileName (prefix, "", 1), "2025-01-31 14.05.09 Untitled.zevotake");
    EXPECT_EQ (tolvane::takeFileName (prefix, "My song", 3), "2025-01-31 14.05.09 My song 3.zevotake");
    EXPECT_EQ (tolvane::takeFileName (prefix, "a/b:c\x01\n", 1), "2025-01-31 14.05.09 abc.zevotake");
    EXPECT_EQ (tolvane::takeFileName (prefix, "../..", 1), "2025-01-31 14.05.09 .....zevotake");

    juce::String korean;
    for (int i = 0; i < 200; ++i)
        korean += (juce::juce_wchar) (0xAC00 + i);
    for (int number : { 1, 2, 999 })
    {
        const auto name = tolvane::takeFileName (prefix, korean, number);
        const auto bytes = name.getNumBytesAsUTF8();
        EXPECT_LE (bytes, 255u);
        EXPECT_GT (bytes, 240u);
        EXPECT_TRUE (tolvane::utf8WellFormed (name.toRawUTF8(), bytes));
        EXPECT_TRUE (name.endsWith (number > 1 ? " " + juce::String (number) + ".zevotake" : juce::String (".zevotake")));
        EXPECT_TRUE (name.startsWith (prefix + " " + korean.substring (0, 70)));
    }
    TakeFolder folder;
    const auto stored = tolvane::storeTakeFile (folder.dir, prefix, korean, "<ZEVOTAKE/>");
    EXPECT_TRUE (stored.existsAsFile());
}

TEST (TakeFile, MenuItemsAsData)
{
    const auto english = [] (const char* t) { return juce::String (t); };
    const auto none = tolvane::takeMenuItems ({}, english);
    ASSERT_EQ (none.size(), 4u);
    EXPECT_EQ (none[0].kind, tolvane::TakeMenuItem::header);
    EXPECT_EQ (none[0].text, "Takes - kept on every Stop");
    EXPECT_EQ (none[1].id, -1);
    EXPECT_EQ (none[1].text, "No takes yet - Rec, play, Stop");
    EXPECT_FALSE (none[1].enabled);
    EXPECT_EQ (none[2].kind, tolvane::TakeMenuItem::separator);
    EXPECT_EQ (none[3].id, 1000);
    EXPECT_EQ (none[3].text, "Show the Takes folder");

    TakeFolder folder;
    for (int i = 0; i < 70; ++i)
        folder.put (takeName (i));
    const auto files = tolvane::listTakeFiles (folder.dir);
    ASSERT_EQ (files.size(), 70);
    const auto items = tolvane::takeMenuItems (files, english);
    ASSERT_EQ (items.size(), 53u);
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_EQ (items[(size_t) i + 1].id, i + 1);
        EXPECT_EQ (items[(size_t) i + 1].text, tolvane::takeMenuText (folder.dir.getChildFile (takeName (69 - i))));
    }

    struct Text { const char* file; const char* shown; } texts[] = {
        { "2025-01-31 14.05.09 My song.zevotake", "2025-01-31 14:05   My song" },
        { "2025-01-31 14.05.0X.zevotake", "2025-01-31 14:05   " },
        { "a.b.zevotake", "a:b   " },
        { "2025-01-31 14.05.09 A.B.zevotake", "2025-01-31 14:05   A.B" },
    };
    for (const auto& t : texts)
        EXPECT_EQ (tolvane::takeMenuText (juce::File ("/t").getChildFile (t.file)), t.shown) << t.file;
}

TEST (TakeFile, WrittenLayoutIsPinnedAndReadsBack)
{
    tolvane::TakeRecord take;
    smallTake (take);
    const auto text = tolvane::takeFileText (take, "My song", "2025-01-31T14:05:09.123+01:00");
    const char* golden =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
        "<ZEVOTAKE version=\"1\" song=\"My song\" time=\"2025-01-31T14:05:09.123+01:00\"\r\n"
        "          notes=\"1\">\r\n"
        "  <EVENTS>0.250000 177 64 127;0.333333 194 5 0;12.500000 144 60 96;13.000000 128 60 0;</EVENTS>\r\n"
        "  <HARP>1.500000 0.666667 </HARP>\r\n"
        "  <ANCHORS>0.000000 </ANCHORS>\r\n"
        "  <CHORDS>7 18 0 0 2 12.5000 67;7 18 0 1 -1 0.1235 -1;</CHORDS>\r\n"
        "</ZEVOTAKE>\r\n";
    EXPECT_EQ (text, golden);

    // The same bytes where printf would write decimal commas.
    {
        CommaLocale comma;
        if (comma.active())
            EXPECT_EQ (tolvane::takeFileText (take, "My song", "2025-01-31T14:05:09.123+01:00"), golden);
        else
            ADD_FAILURE() << "no comma-decimal locale could be made (package locales)";
        ZoneFor zone ("CET-1");
        if (comma.active())
        {
            EXPECT_EQ (tolvane::takeStamp (utcMs (2025, 1, 31, 13, 5, 9, 123)).iso, "2025-01-31T14:05:09.123+01:00");
        }
    }

    TakeFolder folder;
    const auto file = tolvane::storeTakeFile (folder.dir, "2025-01-31 14.05.09", "My song", text);
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (xmllintErrors (file), "");
    tolvane::TakeRead back;
    ASSERT_TRUE (tolvane::readTakeFile (file, back));
    ASSERT_EQ (back.events.getNumEvents(), take.takeSequence.getNumEvents());
    for (int i = 0; i < back.events.getNumEvents(); ++i)
    {
        const auto& a = back.events.getEventPointer (i)->message;
        const auto& b = take.takeSequence.getEventPointer (i)->message;
        EXPECT_NEAR (a.getTimeStamp(), b.getTimeStamp(), 5e-7);
        EXPECT_EQ (juce::MemoryBlock (a.getRawData(), (size_t) a.getRawDataSize()),
                   juce::MemoryBlock (b.getRawData(), (size_t) b.getRawDataSize()));
    }
    // The note-on found its note-off again.
    EXPECT_NE (back.events.getEventPointer (2)->noteOffObject, nullptr);
    EXPECT_EQ (back.harp.size(), 2u);
    EXPECT_NEAR (back.harp[1], 2.0 / 3.0, 5e-7);
    ASSERT_EQ (back.chords.size(), 2u);
    EXPECT_NEAR (back.chords[1].time, 0.1235, 1e-12);
    EXPECT_TRUE (back.chords[1].minor);
    EXPECT_EQ (back.chords[0].part, 2);
    EXPECT_EQ (back.chords[0].note, 67);
}

TEST (TakeFile, EntriesAreReadAsWrittenOrSkipped)
{
    tolvane::TakeRead t;
    ASSERT_TRUE (read ("<zevotake><events>1 144 60 96;2 128 60;3 128 60 0 55;</events><CHORDS>7 18 0 0;</CHORDS></zevotake>", t));
    ASSERT_EQ (t.events.getNumEvents(), 2);
    EXPECT_TRUE (t.events.getEventPointer (1)->message.isNoteOff());
    EXPECT_EQ (t.events.getEventPointer (1)->message.getTimeStamp(), 3.0);
    ASSERT_EQ (t.chords.size(), 1u);
    const auto& c = t.chords[0];
    EXPECT_EQ (std::tuple (c.root, c.quality, c.key, c.minor, c.part, c.time, c.note),
               std::tuple (7, 18, 0, false, -1, -1.0, -1));

    // Another root is no take; no EVENTS is a take with no events.
    EXPECT_FALSE (read ("<ZEVOSONG><EVENTS>1 144 60 96;</EVENTS></ZEVOSONG>", t));
    EXPECT_FALSE (read ("not xml", t));
    ASSERT_TRUE (read ("<ZEVOTAKE><HARP>1 2 </HARP><CHORDS>1 2 3 0;</CHORDS></ZEVOTAKE>", t));
    EXPECT_EQ (t.events.getNumEvents(), 0);
    EXPECT_EQ (t.harp.size(), 2u);
    EXPECT_EQ (t.chords.size(), 1u);
}

TEST (TakeFile, HostileEntriesAreSkipped)
{
    const char* badEvents[] = { "1 0 60 96", "1 127 60 96", "1 240 60 96", "1 255 60 96", "1 144 128 96",
                                "1 144 60 200", "1 400 60 96", "1 -112 60 96", "nan 144 60 96", "inf 144 60 96",
                                "1e300 144 60 96", "-1e10 144 60 96", "1 144 60 99999999999999999999" };
    const char* badChords[] = { "99 0 0 0", "0 0 -1 0", "0 30 0 0", "0 0 0 0 9", "0 0 0 0 0 1 300",
                                "0 0 0 0 0 nan", "0 0 0 0 0 inf", "-1 0 0 0", "12 0 0 0", "0 0 12 0" };
    juce::String events = "5 144 60 96;", chords = "1 2 3 0;";
    for (const char* e : badEvents)
        events << e << ";";
    for (const char* c : badChords)
        chords << c << ";";
    events << "6 128 60 0;7 192 5 0;8 208 100 0;";
    tolvane::TakeRead t;
    ASSERT_TRUE (read ("<ZEVOTAKE><EVENTS>" + events + "</EVENTS><HARP>1 nan inf 1e300 2 </HARP><ANCHORS>-inf 3 </ANCHORS><CHORDS>"
                           + chords + "</CHORDS></ZEVOTAKE>",
                       t));
    ASSERT_EQ (t.events.getNumEvents(), 4);
    for (const auto* e : t.events)
    {
        const auto& m = e->message;
        EXPECT_GE (m.getRawData()[0], 0x80);
        EXPECT_LE (m.getRawData()[0], 0xEF);
        for (int i = 1; i < m.getRawDataSize(); ++i)
            EXPECT_LE (m.getRawData()[i], 127);
    }
    // Program change and channel pressure are two bytes long.
    EXPECT_EQ (t.events.getEventPointer (2)->message.getRawDataSize(), 2);
    EXPECT_EQ (t.events.getEventPointer (3)->message.getRawDataSize(), 2);
    EXPECT_EQ (t.harp, (std::vector<double> { 1.0, 2.0 }));
    EXPECT_EQ (t.anchors, (std::vector<double> { 3.0 }));
    ASSERT_EQ (t.chords.size(), 1u);
    EXPECT_EQ (t.chords[0].root, 1);
}

TEST (TakeFile, StoringNeverReplacesAndPruningKeepsTheNewest)
{
    TakeFolder folder;
    const juce::String prefix = "2025-01-31 14.05.09";
    const auto a = tolvane::storeTakeFile (folder.dir, prefix, "My song", "<ZEVOTAKE/>");
    const auto b = tolvane::storeTakeFile (folder.dir, prefix, "My song", "<ZEVOTAKE/>");
    const auto c = tolvane::storeTakeFile (folder.dir, prefix, "My song", "<ZEVOTAKE/>");
    EXPECT_EQ (a.getFileName(), "2025-01-31 14.05.09 My song.zevotake");
    EXPECT_EQ (b.getFileName(), "2025-01-31 14.05.09 My song 2.zevotake");
    EXPECT_EQ (c.getFileName(), "2025-01-31 14.05.09 My song 3.zevotake");

    // A file where the folder should be: nothing written.
    const auto notAFolder = folder.put ("file");
    EXPECT_EQ (tolvane::storeTakeFile (notAFolder, prefix, "x", "<ZEVOTAKE/>"), juce::File());
    EXPECT_EQ (notAFolder.loadFileAsString(), "<ZEVOTAKE/>");
}

TEST (TakeFile, PruningTable)
{
    struct Case { int present; int newIndex; int expectDeleted; const char* what; } cases[] = {
        { 50, 100, 1, "a 51st file" },
        { 60, 100, 11, "60 present and one more" },
        { 50, -1, 1, "the clock set back: the new name sorts lowest" },
        { 10, 100, 0, "room left" },
    };
    for (const auto& c : cases)
    {
        TakeFolder folder;
        for (int i = 0; i < c.present; ++i)
            folder.put (takeName (i + 10));
        const auto newest = folder.put (c.newIndex < 0 ? "2000-01-01 00.00.00 New.zevotake" : takeName (c.newIndex));
        tolvane::pruneTakeFiles (folder.dir, newest);
        EXPECT_TRUE (newest.existsAsFile()) << c.what;
        const auto left = tolvane::listTakeFiles (folder.dir);
        EXPECT_EQ (left.size(), c.present + 1 - c.expectDeleted) << c.what;
        // What went is always the lowest of the others.
        for (int i = 0; i < c.expectDeleted; ++i)
            EXPECT_FALSE (folder.dir.getChildFile (takeName (i + 10)).exists()) << c.what;
        if (c.expectDeleted > 0)
        {
            EXPECT_TRUE (folder.dir.getChildFile (takeName (c.expectDeleted + 10)).exists()) << c.what;
        }
    }
}

TEST (TakeFile, OnlyTakeFilesArePruned)
{
    TakeFolder folder;
    for (int i = 0; i < 55; ++i)
        folder.put (takeName (i + 10));
    // Lower names than every take, none of them a take file here.
    folder.put ("0000 no date.txt");
    folder.put ("0000 other case.ZEVOTAKE");
    folder.put ("0000 no date.zevotake.bak");
    folder.dir.getChildFile ("0000 a folder.zevotake").createDirectory();
    juce::TemporaryFile outside (".zevotake");
    outside.getFile().replaceWithText ("kept");
    outside.getFile().createSymbolicLink (folder.dir.getChildFile ("0000 link.zevotake"), true);

    const auto newest = folder.put (takeName (100));
    tolvane::pruneTakeFiles (folder.dir, newest);
    EXPECT_TRUE (folder.dir.getChildFile ("0000 no date.txt").existsAsFile());
    EXPECT_TRUE (folder.dir.getChildFile ("0000 other case.ZEVOTAKE").existsAsFile());
    EXPECT_TRUE (folder.dir.getChildFile ("0000 no date.zevotake.bak").existsAsFile());
    EXPECT_TRUE (folder.dir.getChildFile ("0000 a folder.zevotake").isDirectory());
    // The link is a take file (it sorts lowest): it goes, its target stays.
    EXPECT_FALSE (folder.dir.getChildFile ("0000 link.zevotake").exists());
    EXPECT_EQ (outside.getFile().loadFileAsString(), "kept");
    EXPECT_EQ (tolvane::listTakeFiles (folder.dir).size(), 50);
}

TEST (TakeFile, EventsReadInOrderAndPairedAsJucePairsThem)
{
    // Random entries out of time order: repeated note-ons, note-ons of velocity 0,
    // unended notes, controllers numbered like a note, two channels, equal times.
    // The read sequence holds what JUCE's own addEvent and updateMatchedPairs give
    // for the same entries, pair for pair.
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE (seed);
        juce::Random rng ((juce::int64) seed);
        juce::String text;
        juce::MidiMessageSequence expected;
        for (int i = 0; i < 300; ++i)
        {
            const int kind = rng.nextInt (5), channel = rng.nextInt (2), note = 60 + rng.nextInt (4);
            const int status = (kind == 0 ? 0x80 : kind == 4 ? 0xB0 : 0x90) + channel;
            const int data2 = kind == 1 ? 0 : 1 + rng.nextInt (126);
            const double time = rng.nextInt (40) * 0.25;
            text << tolvane::fixedDecimals (time, 6) << " " << status << " " << note << " " << data2 << ";";
            expected.addEvent (M (status, note, data2, time));
        }
        expected.updateMatchedPairs();

        tolvane::TakeRead t;
        ASSERT_TRUE (read ("<ZEVOTAKE><EVENTS>" + text + "</EVENTS></ZEVOTAKE>", t));
        ASSERT_EQ (t.events.getNumEvents(), expected.getNumEvents());
        for (int i = 0; i < expected.getNumEvents(); ++i)
        {
            const auto& a = t.events.getEventPointer (i)->message;
            const auto& b = expected.getEventPointer (i)->message;
            ASSERT_EQ (a.getTimeStamp(), b.getTimeStamp()) << i;
            ASSERT_EQ (juce::String::toHexString (a.getRawData(), a.getRawDataSize()),
                       juce::String::toHexString (b.getRawData(), b.getRawDataSize()))
                << i;
            ASSERT_EQ (t.events.getIndexOfMatchingKeyUp (i), expected.getIndexOfMatchingKeyUp (i)) << i;
        }
    }
}
