/*
 * Small songs are built from text, handed to real processors, and then read back from the slots,
 * the parameters, the song list and the file on disk. The part and labSong helpers make songs told
 * apart by number and root; slotText and names turn what the processor holds into text that can be
 * compared whole. Tests that save songs put an OwnDataFolder ahead of their first processor,
 * because the song file is found through the environment. The last test runs the same calls while
 * two other threads play blocks and restore states.
 */
#include "tests/plugin/ProcessorFixture.h"

#include "platform/UserFolders.h"
#include "songlab/LabFile.h"
#include "songlab/LabNames.h"
#include "songlab/LabWrite.h"
#include "tests/support/TestEnvironment.h"

#include <cstdlib>
#include <thread>

// The Song Lab's songs on the processor: made parts into the slot pairs, Song Lab
// songs onto the keys, saving by name, and the Song Lab file read at construction
// and shared by every instance.
using namespace zevo::test;

namespace
{
// A four-chord part whose roots lie 0, 7, 9 and 5 semitones above the given one, modulo 12: root 3
// gives 3, 10, 0 and 8. The labels stay I, V, vi, IV whatever the root, so two parts differ by
// number and roots alone.
tolvane::GenProg part (int number, int root = 0)
{
    tolvane::GenProg p;
    const auto r = [&] (int k) { return std::to_string ((root + k) % 12); };
    EXPECT_TRUE (tolvane::GenProg::fromText ("1;g=6;m=0;n=" + std::to_string (number) + ";c=" + r (0) + ",0,-1,I|" + r (7)
                                                 + ",0,-1,V|" + r (9) + ",1,-1,vi|" + r (5) + ",0,-1,IV",
                                             p));
    return p;
}

// The chorus gets the number plus 1000 and a root two higher, so a verse and a chorus put in each
// other's place would show: labSong (4) has verse 4 on root 0 and chorus 1004 on root 2. The pre,
// bridge and parallel values are the ones the parameters are compared with later.
tolvane::LabSong labSong (int number, int root = 0)
{
    tolvane::LabSong s;
    s.verse = part (number, root);
    s.chorus = part (number + 1000, root + 2);
    s.number = number;
    s.pre = 2;
    s.bridge = 3;
    s.parallel = true;
    return s;
}

// Index 0 to 3 stands for song 763 to 766, verses first. The text is made under stateLock, so a
// slot is never read half replaced.
std::string slotText (TolvaneChordsProcessor& p, int i)
{
    const juce::ScopedLock held (p.stateLock);
    return p.madeParts[i].toText();
}

// Keeps the list's own order, so comparing the result checks the sorting as well as the contents.
std::vector<std::string> names (const std::vector<tolvane::LabSong>& songs)
{
    std::vector<std::string> out;
    for (const auto& s : songs)
        out.push_back (s.name);
    return out;
}

// A data folder of the test's own, so that the saved songs reach no other test.
struct OwnDataFolder
{
    // Empties the folder left by an earlier run before pointing the environment at it. Declare it
    // before any processor: locals are destroyed in reverse, so the processors are gone before the
    // old value returns.
    explicit OwnDataFolder (const char* name)
        : home (juce::File (useTempHome().root).getChildFile ("lab-homes").getChildFile (name))
    {
        home.deleteRecursively();
        home.createDirectory();
        saved = std::getenv ("XDG_DATA_HOME");
        setenv ("XDG_DATA_HOME", home.getFullPathName().toRawUTF8(), 1);
    }
    ~OwnDataFolder() { setenv ("XDG_DATA_HOME", saved.c_str(), 1); }
    juce::File home;
    std::string saved;
};

// Notes the parameter ids in the order their changes are reported, an id once per report, so a
// repeated change would show too.
struct OrderSeen : juce::AudioProcessorValueTreeState::Listener
{
    void parameterChanged (const juce::String& id, float) override { order.add (id); }
    juce::StringArray order;
};
} // namespace

TEST (MadeSlots, APartGoesToTheSlotOfItsPairThatNothingUses)
{
    struct Case
    {
        const char* what;
        bool chorus;
        int shown, playing;
        // A slot is free when it is neither shown nor playing. With 764 shown and 763 still
        // sounding, neither verse slot may be overwritten, so the part is refused.
        int expected; // 0 = refused
    } cases[] = {
        { "verse, 763 shown and playing", false, 763, 763, 764 },
        { "verse, 764 shown, 763 still playing", false, 764, 763, 0 },
        { "verse, a library song", false, 12, 12, 763 },
        { "chorus, 765 shown and playing", true, 765, 765, 766 },
        { "chorus, 766 shown, 765 playing", true, 766, 765, 0 },
        { "chorus, its own verse's", true, 0, 3, 765 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TolvaneChordsProcessor p;
        const char* id = c.chorus ? "chorusSong" : "progression";
        // What is shown and what is playing are set apart from each other, since the two differ
        // until a newly chosen song starts to sound.
        setPlain (p, id, (float) c.shown);
        (c.chorus ? p.chorusPlaying : p.songPlaying).store (c.playing);
        std::string before[4];
        for (int i = 0; i < 4; ++i)
            before[i] = slotText (p, i);
        const int version = p.songsVersion.load();
        const auto made = part (5, 3);

        EXPECT_EQ (p.useMade (made, c.chorus), c.expected != 0);
        // Exactly one slot may change. When a refusal is expected, no index matches 0, so all four
        // must still hold their earlier text.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (slotText (p, i), 763 + i == c.expected ? made.toText() : before[i]) << 763 + i;
        EXPECT_EQ (plainValue (p, id), (float) (c.expected != 0 ? c.expected : c.shown));
        EXPECT_EQ (p.songsVersion.load(), version + (c.expected != 0 ? 1 : 0));
        if (c.expected != 0)
        {
            const juce::ScopedLock held (p.stateLock);
            // The state's properties count from 1: song 763 is made1 and song 766 is made4.
            const juce::String key = "made" + juce::String (c.expected - 762);
            EXPECT_EQ (p.apvts.state.getProperty (key).toString().toStdString(), made.toText());
        }
    }
    TolvaneChordsProcessor p;
    EXPECT_FALSE (p.useMade (tolvane::GenProg {}, false));
    EXPECT_FALSE (p.useMade (tolvane::GenProg {}, true));
    EXPECT_EQ (p.songsVersion.load(), 0);
}

TEST (MadeSlots, ASongLabSongGoesOnTheKeysOrLeavesItsVerse)
{
    TolvaneChordsProcessor p;
    // Declared after the processor and so destroyed before it, which is why the listeners are
    // taken off again at the end of the test.
    OrderSeen seen;
    for (const char* id : { "preVariant", "bridgeWay", "bridgeVariant" })
        p.apvts.addParameterListener (id, &seen);
    const auto song = labSong (4);
    ASSERT_TRUE (p.useLab (song));
    EXPECT_EQ (plainValue (p, "progression"), 763.0f);
    EXPECT_EQ (plainValue (p, "chorusSong"), 765.0f);
    EXPECT_EQ (slotText (p, 0), song.verse.toText());
    EXPECT_EQ (slotText (p, 2), song.chorus.toText());
    // Equal lists mean each of the three was reported once, in this order.
    EXPECT_EQ (seen.order, juce::StringArray ({ "preVariant", "bridgeWay", "bridgeVariant" }));
    EXPECT_EQ (plainValue (p, "preVariant"), 2.0f);
    EXPECT_EQ (plainValue (p, "bridgeWay"), 1.0f);
    EXPECT_EQ (plainValue (p, "bridgeVariant"), 3.0f);

    // The chorus finds both of its slots in use: the new verse stays in its slot.
    p.chorusPlaying.store (766);
    seen.order.clear();
    const auto next = labSong (5, 4);
    EXPECT_FALSE (p.useLab (next));
    EXPECT_EQ (plainValue (p, "progression"), 764.0f);
    EXPECT_EQ (slotText (p, 1), next.verse.toText());
    EXPECT_EQ (slotText (p, 2), song.chorus.toText());
    // The section parameters are left alone when the chorus finds no slot, so the earlier song's
    // values stay in force.
    EXPECT_TRUE (seen.order.isEmpty());

    auto empty = labSong (6);
    empty.chorus = tolvane::GenProg {};
    // An unchanged version shows that the song is refused before its good verse is placed, unlike
    // the case above, where the verse had already gone in.
    const int version = p.songsVersion.load();
    EXPECT_FALSE (p.useLab (empty));
    EXPECT_EQ (p.songsVersion.load(), version);
    for (const char* id : { "preVariant", "bridgeWay", "bridgeVariant" })
        p.apvts.removeParameterListener (id, &seen);
}

TEST (LabSongs, SavedByOneInstanceListedByBothAndReadByTheNext)
{
    OwnDataFolder data ("two-instances");
    TolvaneChordsProcessor one, two;
    EXPECT_TRUE (one.labSongs.empty());
    const int version = two.songsVersion.load();
    ASSERT_TRUE (one.saveLab (labSong (1), "A"));
    ASSERT_TRUE (two.saveLab (labSong (2, 3), "B"));
    EXPECT_GT (two.songsVersion.load(), version);
    // The second instance was made before A was saved, so it can only have A from the merge with
    // the file at its own save.
    EXPECT_EQ (names (two.labSongs), (std::vector<std::string> { "A", "B" }));
    EXPECT_STREQ (two.labSongs[0].chorus.title, "+ A chorus");

    // The song browser's removal: an element erased, then the write.
    two.labSongs.erase (two.labSongs.begin());
    ASSERT_TRUE (two.writeLab());
    // The first instance listed A when it saved it. Its next save must take over the removal and
    // not write A back.
    ASSERT_TRUE (one.saveLab (labSong (3, 5), "C"));
    EXPECT_EQ (names (one.labSongs), (std::vector<std::string> { "B", "C" }));

    // Needs xmllint on the path; a missing tool gives a nonzero result and fails the test too.
    const auto lint = "xmllint --noout '" + tolvane::labFileIn (tolvane::dataFolder()).getFullPathName().toStdString() + "'";
    EXPECT_EQ (std::system (lint.c_str()), 0);

    // A new instance reads them and remembers both parts of each, so the generator
    // never makes one of their families again.
    TolvaneChordsProcessor three;
    EXPECT_EQ (names (three.labSongs), (std::vector<std::string> { "B", "C" }));
    tolvane::ProgGen fresh (1);
    for (const auto& s : three.labSongs)
        fresh.remember (s.verse), fresh.remember (s.chorus);
    {
        const juce::ScopedLock held (three.stateLock);
        EXPECT_EQ (three.progGen.remembered, fresh.remembered);
    }
    // Songs merged in from another instance are remembered there too.
    const juce::ScopedLock held (one.stateLock);
    // Only inclusion is asked for, because this instance may also remember parts of songs no
    // longer listed.
    for (const auto& key : fresh.remembered)
        EXPECT_EQ (one.progGen.remembered.count (key), 1u);
}

TEST (LabSongs, ALargeFileArrivesAtATickAndASaveMeanwhileLosesNothing)
{
    // A file past what is read at once: the instance is made without it, its songs
    // arrive at a tick (the window told by songsVersion), remembered. A save made
    // before they arrive merges into the file; the read then changes nothing.
    OwnDataFolder data ("large-file");
    std::vector<tolvane::LabSong> songs;
    for (int i = 0; i < 3000; ++i)
    {
        songs.push_back (labSong (i + 1, i % 12));
        songs.back().name = "Song " + std::to_string (i + 1);
    }
    tolvane::sortLabSongs (songs);
    std::vector<tolvane::LabSong> merged;
    ASSERT_TRUE (tolvane::writeLabFile (tolvane::dataFolder(), {}, songs, merged));
    // Guards the premise: a smaller file would be read at construction and the arrival at a tick
    // would go untested.
    ASSERT_GT (tolvane::labFileIn (tolvane::dataFolder()).getSize(), tolvane::kLabReadAtOnceBytes);

    // The plain case must come first, as the other one leaves a song more in the file that both
    // share.
    for (bool saveFirst : { false, true })
    {
        SCOPED_TRACE (saveFirst ? "a save before the songs arrive" : "the songs arrive");
        TolvaneChordsProcessor p;
        const int version = p.songsVersion.load();
        if (saveFirst)
        {
            ASSERT_TRUE (p.saveLab (labSong (9000, 4), "A new one"));
        }
        // Bounded, so songs that never arrive fail the checks below and do not hang the test.
        for (int i = 0; i < 200 && (p.labSongsArriving() || p.labSongs.size() < songs.size()); ++i)
            pumpMessages (25);
        pumpMessages (120);
        ASSERT_FALSE (p.labSongsArriving());
        EXPECT_GT (p.songsVersion.load(), version);
        EXPECT_EQ (p.labSongs.size(), songs.size() + (saveFirst ? 1u : 0u));
        if (saveFirst)
        {
            EXPECT_EQ (tolvane::readLabFile (tolvane::labFileIn (tolvane::dataFolder())).songs.size(), songs.size() + 1);
            // The saved song's parts would be remembered as well, so the exact comparison below
            // fits the other case alone.
            continue;
        }
        const juce::ScopedLock held (p.stateLock);
        tolvane::ProgGen fresh (1);
        for (const auto& s : songs)
            fresh.remember (s.verse), fresh.remember (s.chorus);
        EXPECT_EQ (p.progGen.remembered, fresh.remembered);
    }
    // An instance gone before its read is done waits for no whole read.
    for (int i = 0; i < 5; ++i)
        TolvaneChordsProcessor gone;
}

TEST (LabSongs, AFailedWriteKeepsTheSongInMemoryAndTheFileAsItWas)
{
    OwnDataFolder data ("failed-write");
    TolvaneChordsProcessor p;
    ASSERT_TRUE (p.saveLab (labSong (1), "Kept"));
    const auto file = tolvane::labFileIn (tolvane::dataFolder());
    const auto before = file.loadFileAsString();
    // A folder in the lock file's place cannot be opened as a file, which makes the write fail
    // without touching the song file.
    tolvane::dataFolder().getChildFile ("Song Lab.lock").deleteFile();
    tolvane::dataFolder().getChildFile ("Song Lab.lock").createDirectory();
    EXPECT_FALSE (p.saveLab (labSong (2), "Lost?"));
    EXPECT_EQ (names (p.labSongs), (std::vector<std::string> { "Kept", "Lost?" }));
    EXPECT_EQ (file.loadFileAsString(), before);
    // A name of nothing but blanks and separators is refused outright: the song does not even
    // reach the list in memory, unlike the failed write above.
    EXPECT_FALSE (p.saveLab (labSong (3), " ;|\" "));
    EXPECT_EQ (p.labSongs.size(), 2u);
}

TEST (LabSongs, SongLabCallsWhileAHostSavesAndRestoresAndBlocksPlayTheMadeSongs)
{
    // The message thread puts parts and songs on the keys and saves songs; a host
    // thread restores and saves states; the audio thread plays 763..766. Under
    // ThreadSanitizer no race is reported; every block runs without allocating.
    OwnDataFolder data ("threads");
    std::vector<juce::MemoryBlock> states;
    for (int s = 0; s < 4; ++s)
    {
        TolvaneChordsProcessor maker;
        // State 1 gets numbers 4, 5, 1006 and 1007 on roots 1 to 4, so each restore replaces all
        // four slots with other parts.
        for (int i = 0; i < 4; ++i)
            maker.setMadeSlot (i, part (s * 4 + i + (i >= 2 ? 1000 : 0), s + i));
        states.push_back (saveState (maker));
    }

    TolvaneChordsProcessor p;
    BlockRunner runner (p);
    std::atomic<bool> done { false };
    std::atomic<int> blocks { 0 }, allocatingBlocks { 0 };
    std::thread audio ([&]
    {
        for (int b = 0; ! done; ++b)
        {
            juce::MidiBuffer in;
            // Alternates a verse key and a chorus key, so both slot pairs are read while they are
            // being replaced.
            const int note = b % 2 == 0 ? 36 : 60;
            in.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 90), 0);
            in.addEvent (juce::MidiMessage::noteOff (1, note), 200);
            runner.run (in, 256);
            // Read straight after the run, on the thread that made it; the count is gathered in an
            // atomic and checked once the threads have ended.
            if (runner.lastCounts.total() != 0)
                ++allocatingBlocks;
            ++blocks;
        }
    });
    std::thread host ([&]
    {
        for (int i = 0; i < 200; ++i)
        {
            const auto& state = states[(size_t) (i % (int) states.size())];
            p.setStateInformation (state.getData(), (int) state.getSize());
            saveState (p);
        }
    });

    // No ASSERT from here to the joins: it would return with the threads still joinable, and their
    // destructors would end the program.
    int placed = 0, saved = 0;
    for (int i = 0; i < 200; ++i)
    {
        placed += p.useMade (part (i, i), i % 2 == 1) ? 1 : 0;
        placed += p.useLab (labSong (i, i + 1)) ? 1 : 0;
        // True for 0, 20, up to 180, which makes the ten saves, each under its own name, expected
        // below in both the count and the file.
        if (i % 20 == 0)
            saved += p.saveLab (labSong (i, i + 2), "Song " + juce::String (i)) ? 1 : 0;
        pumpMessages (1);
    }
    // The host is joined before done is set, so blocks keep playing through its last restore.
    host.join();
    done = true;
    audio.join();
    EXPECT_GT (blocks.load(), 0);
    // How many are placed depends on timing, since a part is refused while both slots of its pair
    // are in use; some must get through.
    EXPECT_GT (placed, 0);
    EXPECT_EQ (saved, 10);
    EXPECT_EQ (allocatingBlocks.load(), 0);
    EXPECT_EQ (tolvane::readLabFile (tolvane::labFileIn (tolvane::dataFolder())).songs.size(), 10u);
}
