/*
 * Records takes through the window's record handler and real audio blocks, then checks the files
 * that Stop leaves in the take folder and what loading them brings back. A rig owns the processor,
 * block runner and window, freezes the clock so that file names are predictable, and empties the
 * folder before and after each test. Stores run on another thread, so a test waits for them, or
 * destroys the processor, before it looks at the disk. Snapshots of a take by value let a test
 * clear or reload the processor and compare afterwards.
 */
#include "editor/PluginEditor.h"
#include "processor/ParameterIds.h"
#include "songs/TakeExport.h"
#include "songs/TakeFile.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/support/FileOracles.h"
#include "tests/support/XDisplay.h"

#include <ctime>

// Take files as the window and Stop drive them: every Stop stores its take in the
// data folder's "Takes", the Takes menu's handler loads one back.
using namespace zevo::test;
namespace pid = tolvane::pid;

namespace
{
using M = juce::MidiMessage;

// Milliseconds since 1970 for a UTC date with months from 1 to 12. timegm ignores the TZ setting,
// so a zone set by a test alters how the instant is written, not the instant itself. For January
// 2025 tm_year is 125 and tm_mon 0.
juce::int64 utcMs (int y, int mo, int d, int h, int mi, int s, int ms)
{
    std::tm t {};
    t.tm_year = y - 1900, t.tm_mon = mo - 1, t.tm_mday = d, t.tm_hour = h, t.tm_min = mi, t.tm_sec = s;
    return (juce::int64) timegm (&t) * 1000 + ms;
}

// A plain function carries no state, so the time it returns sits at file level. It stands still
// until assigned, and each rig sets it again.
juce::int64 fixedNow = 0;
juce::int64 fixedClock() { return fixedNow; }

struct TakeFilesRig
{
    // The folder is emptied here as well, in case an earlier run ended without its destructor.
    TakeFilesRig()
    {
        folder().deleteRecursively();
        run.playHead.playing = true;
        p.takeClock = &fixedClock;
        fixedNow = utcMs (2025, 1, 31, 13, 5, 9, 123);
    }
    // This body runs before the processor is destroyed, so a store still pending could put files
    // back after the delete. Tests that call saveTakeToFolder on the rig therefore wait for it
    // themselves; click() already does.
    ~TakeFilesRig() { folder().deleteRecursively(); }
    static juce::File folder() { return TolvaneChordsProcessor::takeFolder(); }

    // The order matters: the runner and the window are built on the processor, and members are
    // destroyed in reverse, so the window goes first.
    TolvaneChordsProcessor p;
    BlockRunner run { p };
    std::unique_ptr<TolvaneChordsEditor> window = std::make_unique<TolvaneChordsEditor> (p);

    // Flips the button silently and then calls the handler once by hand. Calls alternate between
    // start and Stop, and the wait means a stored take is on disk on return.
    void click() { window->recButton.setToggleState (! window->recButton.getToggleState(), juce::dontSendNotification); window->onRecStop(); p.waitForTakeStores(); }
    void block (const juce::MidiBuffer& in = {})
    {
        run.run (in, 512);
        // Moves the play head by one block at 48 kHz and two beats a second: 512 / 48000 * 2 is
        // about 0.021 beats. Without this the position would stand still while playing is true.
        run.playHead.ppq += 512.0 / 48000.0 * 2.0;
    }
    void send (const M& m)
    {
        juce::MidiBuffer b;
        // Sample 7 places the event inside the block instead of on its first sample.
        b.addEvent (m, 7);
        block (b);
    }
    // Chord keys on two channels, a harp run on the second.
    void record()
    {
        // Two clicks, so the rig is stopped again at the end and the take already stored. A block
        // lasts about 10.7 ms: keys are held for roughly 0.2 s, and the 200 blocks before Stop add
        // about 2.1 s.
        click();
        send (M::noteOn (1, 40, (juce::uint8) 100));
        for (int i = 0; i < 20; ++i) block();
        send (M::noteOff (1, 40));
        for (int i = 0; i < 40; ++i) block();
        send (M::noteOn (2, 43, (juce::uint8) 90));
        send (M::noteOn (2, 32, (juce::uint8) 90));
        for (int i = 0; i < 20; ++i) block();
        send (M::noteOff (2, 32));
        send (M::noteOff (2, 43));
        for (int i = 0; i < 200; ++i) block();
        click();
    }
    void name (const juce::String& song) { p.apvts.state.setProperty ("songName", song, nullptr); }
};

// A take held by value, with messages as raw bytes, so clearing or loading in the processor
// afterwards cannot alter it.
struct TakeCopy
{
    std::vector<std::tuple<double, std::vector<juce::uint8>>> events;
    std::vector<double> harp, anchors;
    std::vector<tolvane::LoggedChord> chords;
};

TakeCopy copyOf (TolvaneChordsProcessor& p)
{
    // Taking a copy is not a pure read: it drains the processor's recording first, and the
    // sequence is read after that.
    p.drainRec();
    TakeCopy c;
    for (const auto* e : p.takeSequence)
        c.events.push_back ({ e->message.getTimeStamp(),
                              std::vector<juce::uint8> (e->message.getRawData(), e->message.getRawData() + e->message.getRawDataSize()) });
    c.harp = p.takeHarp;
    c.anchors = p.takeAnchors;
    c.chords = p.loggedChords;
    return c;
}

// Bytes and chord fields must match exactly, times only within a tolerance: 5e-7 is half a step of
// the sixth decimal, 5e-5 half a step of the fourth. The size checks guard the indexing below
// them; a failed ASSERT leaves this function but not the calling test.
void expectSameTake (const TakeCopy& a, const TakeCopy& b)
{
    ASSERT_EQ (a.events.size(), b.events.size());
    for (size_t i = 0; i < a.events.size(); ++i)
    {
        EXPECT_NEAR (std::get<0> (a.events[i]), std::get<0> (b.events[i]), 5e-7);
        EXPECT_EQ (std::get<1> (a.events[i]), std::get<1> (b.events[i]));
    }
    ASSERT_EQ (a.harp.size(), b.harp.size());
    for (size_t i = 0; i < a.harp.size(); ++i)
        EXPECT_NEAR (a.harp[i], b.harp[i], 5e-7);
    ASSERT_EQ (a.anchors.size(), b.anchors.size());
    for (size_t i = 0; i < a.anchors.size(); ++i)
        EXPECT_NEAR (a.anchors[i], b.anchors[i], 5e-7);
    ASSERT_EQ (a.chords.size(), b.chords.size());
    for (size_t i = 0; i < a.chords.size(); ++i)
    {
        const auto &x = a.chords[i], &y = b.chords[i];
        EXPECT_EQ (std::tuple (x.root, x.quality, x.key, x.minor, x.part, x.note),
                   std::tuple (y.root, y.quality, y.key, y.minor, y.part, y.note));
        EXPECT_NEAR (x.time, y.time, 5e-5);
    }
}
} // namespace

TEST (TakeFiles, StopStoresTheTakeUnderTheSongsName)
{
    TakeFilesRig rig;
    rig.name ("My song");
    {
        // POSIX zone strings count westwards, so CET-1 is one hour ahead of UTC and 13:05:09 is
        // written as 14.05.09. record() waits for its store, so the zone still holds when the file
        // is named.
        ZoneFor zone ("CET-1");
        rig.record();
    }
    ASSERT_GT (tolvane::countTakeNoteOns (rig.p), 0);
    const auto file = TakeFilesRig::folder().getChildFile ("2025-01-31 14.05.09 My song.zevotake");
    ASSERT_TRUE (file.existsAsFile());
    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("song"), "My song");
    EXPECT_EQ (xml->getStringAttribute ("time"), "2025-01-31T14:05:09.123+01:00");
    EXPECT_EQ (xml->getIntAttribute ("notes"), tolvane::countTakeNoteOns (rig.p));
    EXPECT_EQ (xmllintErrors (file), "");
    const auto text = file.loadFileAsString();
    // The separator also follows the last entry instead of standing only between entries.
    EXPECT_TRUE (text.contains (" </HARP>"));
    EXPECT_TRUE (text.contains (" </ANCHORS>"));
    EXPECT_TRUE (text.contains (";</EVENTS>"));

    // The same second again, untitled and under UTC: a second file beside the first.
    rig.name ("");
    ZoneFor utc ("UTC0");
    rig.p.saveTakeToFolder (rig.p.getSongName());
    rig.p.saveTakeToFolder (rig.p.getSongName());
    rig.p.waitForTakeStores();
    const auto untitled = TakeFilesRig::folder().getChildFile ("2025-01-31 13.05.09 Untitled.zevotake");
    ASSERT_TRUE (untitled.existsAsFile());
    // The clock has not moved, so both saves want the same name and the second gets a number
    // instead of overwriting the first.
    EXPECT_TRUE (TakeFilesRig::folder().getChildFile ("2025-01-31 13.05.09 Untitled 2.zevotake").existsAsFile());
    const auto plain = juce::parseXML (untitled);
    // "Untitled" belongs to the file name alone; the stored song name stays empty.
    EXPECT_EQ (plain->getStringAttribute ("song"), "");
    EXPECT_EQ (plain->getStringAttribute ("time"), "2025-01-31T13:05:09.123Z");
}

TEST (TakeFiles, AnEmptyTakeOrAFileForAFolderStoresNothing)
{
    TakeFilesRig rig;
    rig.p.saveTakeToFolder ("Nothing");
    rig.p.waitForTakeStores();
    // With no take the folder is not even created.
    EXPECT_FALSE (TakeFilesRig::folder().exists());

    TakeFilesRig::folder().replaceWithText ("in the way");
    // The store cannot succeed, yet the take must stay in memory and the blocking file keep its
    // content.
    rig.record();
    EXPECT_GT (tolvane::countTakeNoteOns (rig.p), 0);
    EXPECT_TRUE (TakeFilesRig::folder().existsAsFile());
    EXPECT_EQ (TakeFilesRig::folder().loadFileAsString(), "in the way");
    TakeFilesRig::folder().deleteFile();
}

TEST (TakeFiles, HostileSongNamesStayInsideTheFolderAndWriteWellFormedXml)
{
    TakeFilesRig rig;
    rig.record();
    juce::String korean;
    // 200 characters of three UTF-8 bytes each make 600 bytes, well over the 255 checked below, so
    // the name has to be shortened.
    for (int i = 0; i < 200; ++i)
        korean += (juce::juce_wchar) (0xD55C + (i % 3));
    // The space after \x1f ends the escape; without it the b would be read as another hex digit.
    // Control characters such as \x01 are not allowed in XML 1.0 even when escaped.
    const juce::String names[] = { "../../escape", "a\x01\x02\x1f b", "<&\"'>", korean, "/etc/passwd", ".." };
    for (const auto& n : names)
        rig.p.saveTakeToFolder (n);
    rig.p.waitForTakeStores();
    const auto files = tolvane::listTakeFiles (TakeFilesRig::folder());
    // One file from the Stop in record() and one for each of the six names.
    EXPECT_EQ (files.size(), 1 + (int) std::size (names));
    for (const auto& f : files)
    {
        EXPECT_EQ (f.getParentDirectory(), TakeFilesRig::folder());
        EXPECT_LE (f.getFileName().getNumBytesAsUTF8(), 255u);
        EXPECT_EQ (xmllintErrors (f), "") << f.getFileName();
    }
    // Looks at plain files directly in the parent, so it also needs that folder to hold none of
    // its own.
    EXPECT_EQ (TakeFilesRig::folder().getParentDirectory().findChildFiles (juce::File::findFiles, false).size(), 0);
}

TEST (TakeFiles, FiftyKeptAndTheNewTakeEvenWithTheClockSetBack)
{
    TakeFilesRig rig;
    rig.record();
    TakeFilesRig::folder().createDirectory();
    // Names run from 2025-02-01 00.00.00 to 2025-02-03 01.00.00, all later than the frozen clock
    // in January. Padding to two digits makes text order equal time order.
    for (int i = 0; i < 50; ++i)
        TakeFilesRig::folder().getChildFile ("2025-02-" + juce::String (1 + i / 24).paddedLeft ('0', 2) + " "
                                             + juce::String (i % 24).paddedLeft ('0', 2) + ".00.00 Old.zevotake")
            .replaceWithText ("<ZEVOTAKE/>");
    ZoneFor utc ("UTC0");
    rig.p.saveTakeToFolder ("Back");
    rig.p.waitForTakeStores();
    const auto files = tolvane::listTakeFiles (TakeFilesRig::folder());
    // The recorded take, 50 old files and the new one make 52, so two must go. The new one has an
    // earlier date than the February files and must survive all the same.
    EXPECT_EQ (files.size(), 50);
    EXPECT_TRUE (TakeFilesRig::folder().getChildFile ("2025-01-31 13.05.09 Back.zevotake").existsAsFile());
    EXPECT_FALSE (TakeFilesRig::folder().getChildFile ("2025-02-01 00.00.00 Old.zevotake").exists());
}

TEST (TakeFiles, TheWholeRoadRecordStoreClearLoad)
{
    TakeFilesRig rig;
    rig.name ("Road");
    rig.record();
    const auto before = copyOf (rig.p);
    // Guards against an empty comparison: with nothing recorded, the checks after loading would
    // pass without proving anything.
    ASSERT_FALSE (before.events.empty());
    ASSERT_FALSE (before.harp.empty());
    ASSERT_FALSE (before.anchors.empty());
    ASSERT_GE (before.chords.size(), 2u);
    const auto files = tolvane::listTakeFiles (TakeFilesRig::folder());
    ASSERT_EQ (files.size(), 1);
    rig.window->updateAnalysis();
    const auto line = rig.window->analysisLabel.getText();
    EXPECT_TRUE (line.isNotEmpty());
    const auto exported = tolvane::exportTake (rig.p.takeSequence, {});
    ASSERT_FALSE (exported.notes.empty());

    // Clearing empties the take in memory while the file stays, so what comes back below was read
    // from disk.
    rig.window->onClearTake();
    EXPECT_EQ (rig.window->dragBox.noteCount, 0);
    EXPECT_EQ (rig.p.takeSequence.getNumEvents(), 0);
    // Chosen from the menu's handler as the menu would: the list it was built from, item 1.
    rig.window->takeMenuFiles = files;
    rig.window->onTakeChosen (1);
    expectSameTake (copyOf (rig.p), before);
    // The box's count and the line as before the round trip; the export's notes
    // each within one tick.
    EXPECT_EQ (rig.window->dragBox.noteCount, tolvane::countTakeNoteOns (rig.p));
    EXPECT_GT (rig.window->dragBox.noteCount, 0);
    EXPECT_EQ (rig.window->analysisLabel.getText(), line);
    const auto again = tolvane::exportTake (rig.p.takeSequence, {});
    ASSERT_EQ (again.notes.size(), exported.notes.size());
    // One tick as a fraction of a beat, the most a note's start or end may move through the file.
    constexpr double tick = 1.0 / tolvane::kTicksPerBeat;
    for (size_t i = 0; i < again.notes.size(); ++i)
    {
        const auto &a = again.notes[i], &b = exported.notes[i];
        EXPECT_EQ (std::tuple (a.pitch, a.velocity, a.channel), std::tuple (b.pitch, b.velocity, b.channel));
        EXPECT_NEAR (a.start, b.start, tick);
        EXPECT_NEAR (a.end, b.end, tick);
    }
    // Thru reads the loaded chords.
    EXPECT_EQ (tolvane::shownCount (rig.p.shownChords.readCopy()), (int) before.chords.size());

    // Ids outside the list, or the menu dismissed, do nothing.
    rig.window->onClearTake();
    // The list holds one file, so item 1 is the valid id; 0 is what a JUCE menu reports when
    // dismissed.
    for (int id : { 0, -1, 2, 51, 999 })
        rig.window->onTakeChosen (id);
    EXPECT_EQ (rig.p.takeSequence.getNumEvents(), 0);
}

TEST (TakeFiles, ADamagedFileLeavesTheTake)
{
    TakeFilesRig rig;
    rig.record();
    const auto before = copyOf (rig.p);
    juce::TemporaryFile file (".zevotake");
    // In turn: lists without events, a foreign root, an empty file, a text cut off before its
    // closing tags, and events out of range. In the last, 240 is not a note or controller status
    // and 200 exceeds the highest note number, 127.
    for (const char* text : { "<ZEVOTAKE><HARP>1 2 </HARP><CHORDS>1 2 3 0;</CHORDS></ZEVOTAKE>", "<OTHER/>", "",
                              "<ZEVOTAKE><EVENTS>1 144 60 96;", "<ZEVOTAKE><EVENTS>1 240 60 96;1 144 200 1;</EVENTS></ZEVOTAKE>" })
    {
        file.getFile().replaceWithText (text);
        EXPECT_FALSE (rig.p.loadTake (file.getFile())) << text;
        expectSameTake (copyOf (rig.p), before);
    }
    // Lower-case tags are accepted. 144 and 128 are note on and note off for channel 1, so this is
    // one note from 1 to 2.
    file.getFile().replaceWithText ("<zevotake><events>1 144 60 96;2 128 60 0;</events></zevotake>");
    EXPECT_TRUE (rig.p.loadTake (file.getFile()));
    EXPECT_EQ (rig.p.takeSequence.getNumEvents(), 2);
    // Loading replaces the whole take: lists the file lacks end up empty instead of keeping what
    // was recorded before.
    EXPECT_TRUE (rig.p.takeHarp.empty());
    EXPECT_TRUE (rig.p.loggedChords.empty());
    EXPECT_EQ (tolvane::shownCount (rig.p.shownChords.readCopy()), 0);
}

TEST (TakeFiles, TheMenuHandlerDoesNothingOnceTheWindowIsGone)
{
    TakeFilesRig rig;
    rig.record();
    rig.window->onClearTake();
    rig.window->setVisible (true);
    rig.window->addToDesktop (0);
    rig.window->onTakesButton();
    EXPECT_EQ (rig.window->takeMenuFiles.size(), 1);

    // The menu's window is the modal one, looked at before the loop runs: with no
    // window manager the process is not in front, and an open menu closes. Its
    // picture goes with the other screenshots.
    auto* menu = juce::ModalComponentManager::getInstance()->getModalComponent (0);
    ASSERT_NE (menu, nullptr);
    EXPECT_NE (menu, rig.window.get());
    zevo::test::writePng (menu->createComponentSnapshot (menu->getLocalBounds()), "zevo-takes-menu.png");

    // A handler holding the window answers item 1 by loading it; once the window
    // is gone, the same answer does nothing.
    auto live = TolvaneChordsEditor::takeMenuHandler (rig.window.get());
    // The answer counts from 1, so this picks the first file in the window's list.
    live (1);
    EXPECT_GT (rig.p.takeSequence.getNumEvents(), 0);
    rig.window->onClearTake();
    auto late = TolvaneChordsEditor::takeMenuHandler (rig.window.get());
    // The handler outlives the window here, as when an editor is closed under an open menu, so it
    // must notice that and not use the old pointer.
    rig.window.reset();
    late (1);
    // The menu opened earlier is still there; pumping the loop lets its dismissal be delivered
    // before the take is checked.
    juce::PopupMenu::dismissAllActiveMenus();
    pumpMessages (100);
    EXPECT_EQ (rig.p.takeSequence.getNumEvents(), 0);
}

TEST (TakeFiles, ALongTakeStoredAtStopIsWholeOnDiskOnceItsInstanceIsGone)
{
    // Stop hands the write to the file thread; the host closes the project at once.
    // The file is there, whole, when the instance is gone, and the Stop returned
    // before the disk's work was done with (the take is copied as text first).
    TakeFilesRig::folder().deleteRecursively();
    int events = 0;
    {
        // No rig here, because its destructor would delete the folder before the file could be
        // read. The real clock names the file, so it is found by listing.
        auto p = std::make_unique<TolvaneChordsProcessor>();
        for (int i = 0; i < 20000; ++i)
        {
            // Pitches cycle through 36 to 95 and a pitch returns after 60 * 0.25 = 15, long after
            // its note off at 0.2, so no notes of one pitch overlap.
            p->takeSequence.addEvent (M::noteOn (1, 36 + i % 60, (juce::uint8) 90), i * 0.25);
            p->takeSequence.addEvent (M::noteOff (1, 36 + i % 60), i * 0.25 + 0.2);
        }
        p->takeSequence.updateMatchedPairs();
        events = p->takeSequence.getNumEvents();
        p->saveTakeToFolder ("Long");
        p->takeSequence.clear(); // the take may change at once: what was asked for is stored
    }
    // The processor was destroyed at the brace above with no explicit wait, so its destruction has
    // to finish the pending store.
    const auto files = tolvane::listTakeFiles (TakeFilesRig::folder());
    ASSERT_EQ (files.size(), 1);
    tolvane::TakeRead read;
    ASSERT_TRUE (tolvane::readTakeFile (files[0], read));
    EXPECT_EQ (read.events.getNumEvents(), events);
    // The attribute counts note-ons, half of the 40000 events.
    EXPECT_EQ (juce::parseXML (files[0])->getIntAttribute ("notes"), 20000);
    TakeFilesRig::folder().deleteRecursively();
}
