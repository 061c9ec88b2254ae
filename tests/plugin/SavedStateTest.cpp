/*
 * Checks how a plug-in processor's state survives a save and a restore, and what the timer does
 * once the song or the sound changes. Helpers turn a seed into a made part's text, parse it and
 * fill slots 0 to 3, which play as songs 763 to 766. The blocks to restore come from another
 * processor, sometimes with their XML edited, or from hand-written XML; slots, parameters, engine
 * chords or raw bytes are then compared. Tests of the timer pump messages between steps, because
 * the order of ticks and changes decides the result. The last test runs restores, ticks and audio
 * blocks at the same time.
 */
#include "tests/plugin/ProcessorFixture.h"

#include "engine/library/SongLibrary.h"
#include "engine/library/StyleGroups.h"

#include <set>
#include <string>
#include <thread>

// The saved state whole (made songs, counter, song name, form, view flags, clean
// snapshot) and the two followers of the 50 ms tick.
using namespace zevo::test;

namespace
{
// A made part whose first chord (the C key's) has the given root and slash bass.
std::string partText (int seed, bool chorus)
{
    // Root and bass follow from the seed, so a part can be recognised by its first chord. Seed 3
    // gives root 3 with bass 7; seed 5 gives root 5 with bass -1, because a slash bass is set just
    // for multiples of 3.
    const int root = seed % 12, bass = seed % 3 == 0 ? (root + 4) % 12 : -1;
    // The chorus offset of 1000 changes n and leaves the chords alone. The second and third chords
    // lie 5 and 7 semitones above the root, modulo 12, so seed 9 gives the roots 9, 2 and 4.
    return "1;g=" + std::to_string (seed % 17) + ";m=" + std::to_string (seed % 2) + ";n=" + std::to_string (seed + (chorus ? 1000 : 0))
         + ";t=Part " + std::to_string (seed) + ";c=" + std::to_string (root) + ",1," + std::to_string (bass) + ",X|"
         + std::to_string ((root + 5) % 12) + ",0,-1,Y|" + std::to_string ((root + 7) % 12) + ",11,-1,Z";
}

tolvane::GenProg part (int seed, bool chorus = false)
{
    tolvane::GenProg p;
    // A text that does not parse fails the test without stopping it, so the caller still gets p as
    // fromText left it.
    EXPECT_TRUE (tolvane::GenProg::fromText (partText (seed, chorus), p));
    return p;
}

// The slots take four consecutive seeds, the first two as verses and the last two as choruses.
// Seed 3 fills them with 3, 4, 5 and 6, so slots 0 and 3 have a slash bass.
void fillSlots (TolvaneChordsProcessor& p, int seed)
{
    for (int i = 0; i < 4; ++i)
        p.setMadeSlot (i, part (seed + i, i >= 2));
}

std::string slotText (TolvaneChordsProcessor& p, int i)
{
    // Held until the text is built, so a writer that takes the same lock cannot change the part
    // half way. An empty slot reads as an empty string, which the tests use to see that a slot was
    // cleared.
    const juce::ScopedLock held (p.stateLock);
    return p.madeParts[i].toText();
}

void restore (TolvaneChordsProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

// The notes a key sends in the first second after its press, as (time, note, velocity).
std::vector<std::array<int, 3>> pressKey (TolvaneChordsProcessor& p, int note)
{
    // A block without input runs before the press, so parameters set ahead of the call have a
    // block in which to take effect.
    BlockRunner runner (p);
    runner.run (512);
    juce::MidiBuffer in;
    in.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
    std::vector<std::array<int, 3>> notes;
    // 94 blocks of 512 samples make 48128, just over a second at 48 kHz. The press sits at sample
    // 0 of block 0, so the collected times count from it.
    for (int b = 0; b < 94; ++b)
    {
        const auto out = runner.run (b == 0 ? in : juce::MidiBuffer(), 512);
        for (const auto m : out)
            if (m.getMessage().isNoteOn())
                notes.push_back ({ b * 512 + m.samplePosition, m.getMessage().getNoteNumber(), m.getMessage().getVelocity() });
    }
    // The release keeps the key from staying down when the same processor is pressed again for the
    // next song. Its block runs after the collecting loop, so nothing it sends is in the result.
    juce::MidiBuffer off;
    off.addEvent (juce::MidiMessage::noteOff (1, note), 0);
    runner.run (off, 512);
    return notes;
}

// xmllint's word on the XML inside a saved state: empty when it is well-formed.
juce::String xmllintErrors (const juce::MemoryBlock& saved)
{
    // An unreadable block, or a tool that does not start, gives a non-empty text, so a caller
    // expecting an empty one fails instead of passing unchecked. The tests therefore need xmllint
    // on the machine.
    auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    if (xml == nullptr)
        return "no XML in the block";
    // The tool reads from disk; the temporary file is deleted when the function returns.
    juce::TemporaryFile file (".xml");
    file.getFile().replaceWithText (xml->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
    juce::ChildProcess lint;
    if (! lint.start (juce::StringArray { "xmllint", "--noout", file.getFile().getFullPathName() },
                      juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return "xmllint did not start";
    // Reading all the output waits for the process to end, so the exit code asked for next is the
    // final one.
    const auto said = lint.readAllProcessOutput();
    return lint.getExitCode() == 0 ? juce::String() : said;
}

// Song numbers start at 1 and the table at 0, hence n - 1. The result is -1 when no song has the
// wanted mode.
int firstSong (bool minor)
{
    for (int n = 1; n <= tolvane::kNumSongs; ++n)
        if (tolvane::kProgressions[n - 1].minor == minor)
            return n;
    return -1;
}
} // namespace

TEST (SavedState, EverythingSavedComesBackInANewInstanceAndTheMadeSongsPlayTheSame)
{
    TolvaneChordsProcessor source;
    fillSlots (source, 3);
    source.madeCount = 12;
    source.cleanSnapshot = "snapshot text";
    source.setForm ("I:4 A:8 B:8");
    for (const char* flag : { "journeyOn", "scaleOn", "showNext" })
        source.apvts.state.setProperty (flag, false, nullptr);
    source.apvts.state.setProperty ("songName", "Morning", nullptr);
    setPlain (source, "variation", 321.0f);
    const auto block = saveState (source);

    TolvaneChordsProcessor target;
    restore (target, block);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (slotText (target, i), slotText (source, i)) << i;
    EXPECT_EQ (target.madeCount, 12);
    EXPECT_EQ (target.cleanSnapshot, "snapshot text");
    EXPECT_EQ (target.getForm(), source.getForm());
    // Without this check, two empty forms would pass the comparison above.
    EXPECT_FALSE (target.getForm().isEmpty());
    EXPECT_EQ (target.formCount.load(), 3);
    EXPECT_EQ (target.apvts.state.getProperty ("songName").toString(), "Morning");
    for (const char* flag : { "journeyOn", "scaleOn", "showNext" })
        EXPECT_FALSE ((bool) target.apvts.state.getProperty (flag)) << flag;
    EXPECT_EQ (plainValue (target, "variation"), 321.0f);
    // Saving the restored instance has to give the same bytes, which also covers values that have
    // no check of their own here.
    EXPECT_EQ (saveState (target), block);
    EXPECT_EQ (xmllintErrors (block), "");

    // 763, 764 as verses on C1, 765, 766 as choruses on C3: the same notes from both.
    for (int song = 763; song <= 766; ++song)
    {
        SCOPED_TRACE (song);
        const bool chorus = song >= 765;
        // Both processors get the same song and key, so a difference in the notes has to come from
        // what was restored.
        for (auto* p : { &source, &target })
        {
            setPlain (*p, chorus ? "chorusSong" : "progression", (float) song);
            setPlain (*p, "key", 0.0f);
        }
        const auto played = pressKey (target, chorus ? 60 : 36);
        ASSERT_FALSE (played.empty());
        EXPECT_EQ (played, pressKey (source, chorus ? 60 : 36));
        // Song 763 is slot 0, so song 765 is slot 2: seed 5, root 5, bass -1. Comparing with the
        // slot's own chord catches a fallback to a library song, which both processors would play
        // alike and the note comparison would miss.
        const auto& first = target.madeParts[song - 763].prog.chords[0];
        const auto* held = chorus ? target.engine.chorusChords.chords : target.engine.verseChords.chords;
        ASSERT_NE (held, nullptr);
        EXPECT_EQ (held[0].root, first.root);
        EXPECT_EQ (held[0].bass, first.bass);
    }
}

// The processor is filled with other values first, so the checks tell a restore that replaces the
// state from one that merges into it.
TEST (SavedState, WhatTheBlockLacksIsGoneAfterTheRestore)
{
    TolvaneChordsProcessor p;
    fillSlots (p, 5);
    p.setForm ("A:8 B:8");
    p.cleanSnapshot = "old";
    p.apvts.state.setProperty ("songName", "Old song", nullptr);
    p.apvts.state.setProperty ("scaleOn", true, nullptr);
    p.madeCount = 7;

    restore (p, stateWithXml ("<TolvaneChords><PARAM id=\"key\" value=\"4\"/></TolvaneChords>"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (slotText (p, i), "") << i;
    EXPECT_EQ (p.getForm(), "");
    EXPECT_EQ (p.formCount.load(), 0);
    EXPECT_EQ (p.cleanSnapshot, "");
    EXPECT_FALSE (p.apvts.state.hasProperty ("songName"));
    EXPECT_FALSE (p.apvts.state.hasProperty ("scaleOn"));
    EXPECT_EQ (p.madeCount, 7); // the counter never goes back
    EXPECT_EQ (plainValue (p, "key"), 4.0f);
}

TEST (SavedState, RestoringTheSameStateAgainAndAgainDoesNotGrowIt)
{
    TolvaneChordsProcessor source;
    fillSlots (source, 1);
    source.setForm ("A:8");
    auto block = saveState (source);
    // A child the plug-in does not know rides along once, however often it comes back.
    auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    xml->createNewChildElement ("EXTRA")->setAttribute ("x", "1");
    juce::MemoryBlock withExtra;
    juce::AudioProcessor::copyXmlToBinary (*xml, withExtra);

    TolvaneChordsProcessor p;
    restore (p, withExtra);
    // Measured after one restore and compared after 100 more, so anything added on each pass would
    // show.
    const auto first = saveState (p).getSize();
    for (int i = 0; i < 100; ++i)
        restore (p, withExtra);
    EXPECT_EQ (saveState (p).getSize(), first);
    // Equal bytes also show that the unknown child kept its place and its attribute.
    EXPECT_EQ (saveState (p), withExtra);
}

TEST (SavedState, AKeptChildWithTextBeforeItsElementsSavesWhole)
{
    // Text ahead of an element that has children or long attributes: JUCE's one-line
    // writer would crash on it. The save keeps every element and the text, after them.
    TolvaneChordsProcessor p;
    restore (p, stateWithText ("<TolvaneChords><PARAM id=\"key\" value=\"3\"/><NEWER a=\"1\">t<b c=\"2\"><d/></b>u<e f=\""
                               + std::string (70, 'x') + "\" g=\"y\"/></NEWER></TolvaneChords>"));
    const auto saved = saveState (p);
    EXPECT_EQ (xmllintErrors (saved), "");
    auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    ASSERT_NE (xml, nullptr);
    const auto* newer = xml->getChildByName ("NEWER");
    ASSERT_NE (newer, nullptr);
    // The two pieces of text, t and u, come out joined as tu behind both elements, while b and e
    // keep their order and attributes.
    EXPECT_EQ (newer->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               "<NEWER a=\"1\"><b c=\"2\"><d/></b><e f=\"" + juce::String::repeatedString ("x", 70) + "\" g=\"y\"/>tu</NEWER>");
    EXPECT_EQ (plainValue (p, "key"), 3.0f);
    // With the text already at the end, another round trip has nothing left to move and must
    // reproduce the bytes.
    restore (p, saved);
    EXPECT_EQ (saveState (p), saved);
}

TEST (SavedState, EachMadeSlotComesFromItsOwnText)
{
    TolvaneChordsProcessor source;
    fillSlots (source, 2);
    auto block = saveState (source);
    auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    // One slot text is empty and one cannot be parsed; both have to clear their slot and leave the
    // neighbours alone.
    xml->setAttribute ("made2", "");
    xml->setAttribute ("made3", "not a part;c=1,2");
    juce::AudioProcessor::copyXmlToBinary (*xml, block);

    TolvaneChordsProcessor p;
    // Old parts in all four slots make a skipped text visible: had the restore ignored made2 or
    // made3, the parts of seeds 10 and 11 would still be there.
    fillSlots (p, 9);
    restore (p, block);
    EXPECT_EQ (slotText (p, 0), slotText (source, 0));
    EXPECT_EQ (slotText (p, 1), "");
    EXPECT_EQ (slotText (p, 2), "");
    EXPECT_EQ (slotText (p, 3), slotText (source, 3));
    // An emptied slot plays library song 762, on the message side as in the block.
    EXPECT_EQ (p.songRecord (764), &tolvane::kProgressions[761]);
    // Song 764 is slot 1, emptied above. The engine's chords are read after a short block has run,
    // since the new song number has to reach the audio side first.
    setPlain (p, "progression", 764.0f);
    BlockRunner (p).run (64);
    EXPECT_EQ (p.engine.verseChords.chords, tolvane::kProgressions[761].chords);
    // The restored parts are remembered: the generator makes none of their family.
    EXPECT_EQ (p.progGen.remembered.size(), 2u);
}

TEST (SavedState, MadeCountTakesTheLargerAndStaysInRange)
{
    const struct
    {
        // The saved count is text, so it can be any size or no number at all. A smaller, negative
        // or unreadable value leaves the count as it was, and a larger one is capped at 1000000.
        // 1e300 is finite and gets capped, while inf is ignored like nan.
        const char* saved;
        int before, after;
    } cases[] = {
        { "5", 12, 12 }, { "20", 12, 20 }, { "99999999999", 12, 1000000 }, { "-7", 12, 12 },
        { "nan", 12, 12 }, { "inf", 12, 12 }, { "1e300", 3, 1000000 }, { "x", 12, 12 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.saved);
        TolvaneChordsProcessor p;
        p.madeCount = c.before;
        restore (p, stateWithXml (juce::String ("<TolvaneChords madeCount=\"") + c.saved + "\"/>"));
        EXPECT_EQ (p.madeCount, c.after);
        // Both temporary blocks live until the end of this statement, so the data pointer stays
        // valid during the call; keeping the pointer for later would leave it dangling.
        auto xml = juce::AudioProcessor::getXmlFromBinary (saveState (p).getData(), (int) saveState (p).getSize());
        EXPECT_EQ (xml->getStringAttribute ("madeCount"), juce::String (c.after));
    }
}

TEST (SavedState, ARestoredSongAndSoundAreNotFollowed)
{
    // A minor song saved with "mode" major, and another sound than the one before:
    // the ticks after the restore change neither key, mode nor song.
    TolvaneChordsProcessor source;
    const int minorSong = firstSong (true);
    setPlain (source, "progression", (float) minorSong);
    // No messages are pumped for the source before the save, so the mismatch of minor song and
    // major mode goes into the block as set.
    setPlain (source, "mode", 0.0f);
    setPlain (source, "key", 2.0f);
    setPlain (source, "style", 2.0f);
    const auto block = saveState (source);

    TolvaneChordsProcessor p;
    setPlain (p, "progression", (float) tolvane::kDefaultProgression[1]);
    setPlain (p, "style", 1.0f);
    // Gives the tick time to record the earlier song and sound, so that the restore really is a
    // change it could react to.
    pumpMessages (150);
    restore (p, block);
    // Several ticks pass here. A follower that took the restored song for a user's choice would
    // set mode 1 and move key 2 to its relative minor, (2 + 9) % 12 = 11.
    pumpMessages (200);
    EXPECT_EQ (plainValue (p, "progression"), (float) minorSong);
    EXPECT_EQ (plainValue (p, "mode"), 0.0f);
    EXPECT_EQ (plainValue (p, "key"), 2.0f);
}

TEST (SavedState, HostileTextsRestoreAsCleanXmlOrChangeNothing)
{
    // Control characters and cut UTF-8 in the song name, hostile made texts: the
    // block is restored with the name cleaned, or refused whole; either way the state
    // saved afterwards is well-formed XML.
    const struct
    {
        const char* what;
        std::string name, made;
        // True means the block has to be accepted with the name cleaned to ABC. False allows
        // either outcome, a refusal or a name that still starts with A.
        bool restored;
    } cases[] = {
        { "control characters", std::string ("A\x01" "B\x1f" "C", 5), "1;c=99,99,99,x", true },
        { "references to control characters", "A&#1;B&#31;C", "1;g=-5;" + std::string (5000, 'c'), true },
        { "cut UTF-8 at the end", std::string ("ABC\xe2\x82", 5), "", false },
        { "cut UTF-8 inside", std::string ("AB\xe2" "C", 4), "1;;;;|||,,,", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const std::string text = "<TolvaneChords songName=\"" + c.name + "\" made1=\"" + c.made
                               + "\"><PARAM id=\"key\" value=\"5\"/></TolvaneChords>";
        TolvaneChordsProcessor p;
        const auto before = saveState (p);
        restore (p, stateWithText (text));
        const auto saved = saveState (p);
        auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        ASSERT_NE (xml, nullptr);
        const auto kept = xml->getStringAttribute ("songName");
        // Walks decoded characters, not bytes, and fails on any control character left in the
        // name.
        for (auto ch = kept.getCharPointer(); ! ch.isEmpty();)
            EXPECT_GE ((int) ch.getAndAdvance(), 0x20);
        // A control character written as a numeric reference would slip past a search for raw
        // bytes, so references are ruled out as well.
        EXPECT_FALSE (xml->toString().contains ("&#"));
        EXPECT_EQ (xmllintErrors (saved), "");
        // The key in the block serves as the marker: if it did not arrive, the block was refused,
        // and then the state must equal the earlier save byte for byte.
        if (plainValue (p, "key") != 5.0f)
        {
            EXPECT_FALSE (c.restored) << "refused";
            EXPECT_EQ (saved, before);
            continue;
        }
        EXPECT_TRUE (kept.startsWith ("A")) << kept;
        if (c.restored)
        {
            EXPECT_EQ (kept, "ABC");
        }
    }
}

TEST (Followers, TheSongSetsTheRelativeKeyAndTheSoundMovesItsOwnSongs)
{
    const int minorSong = firstSong (true), majorSong = firstSong (false);
    // Stays at -1 until the first song of group 12 is found, which ends the loop.
    int group12Song = -1;
    for (int n = 1; n <= tolvane::kNumSongs && group12Song < 0; ++n)
        if (tolvane::kProgressions[n - 1].group == 12)
            group12Song = n;
    const bool song762Minor = tolvane::kProgressions[761].minor;
    const int jazz = tolvane::kDefaultProgression[1], soul = tolvane::kDefaultProgression[2];
    // Style value 9 goes with table entry 16 in the rows below, so a style value is not in general
    // an index into this table.
    const int jazzFunk = tolvane::kDefaultProgression[16];

    struct Set
    {
        const char* id;
        float value;
    };
    const struct
    {
        const char* what;
        std::vector<Set> before, change;
        // A change of mode keeps the notes of the scale: major to minor adds 9 semitones, minor to
        // major adds 3, modulo 12. Key 0 major thus becomes key 9 minor, and key 9 minor returns
        // to key 0.
        std::vector<Set> expected;
    } cases[] = {
        { "C major to a minor song", { { "key", 0 }, { "mode", 0 } }, { { "progression", (float) minorSong } },
          { { "key", 9 }, { "mode", 1 } } },
        { "A minor to a major song", { { "key", 9 }, { "mode", 1 }, { "progression", (float) minorSong } },
          { { "progression", (float) majorSong } }, { { "key", 0 }, { "mode", 0 } } },
        { "the same mode", { { "key", 4 }, { "mode", 0 }, { "progression", (float) majorSong } },
          { { "progression", (float) majorSong + 1.0f } }, { { "key", 4 }, { "mode", 0 } } },
        { "an empty made slot reads song 762", { { "key", 0 }, { "mode", song762Minor ? 0.0f : 1.0f } },
          { { "progression", 763 } }, { { "mode", song762Minor ? 1.0f : 0.0f }, { "key", song762Minor ? 9.0f : 3.0f } } },
        { "Jazz to Soul on Jazz's song", { { "style", 1 }, { "progression", (float) jazz } }, { { "style", 2 } },
          { { "progression", (float) soul } } },
        { "a group-12 song stays", { { "style", 1 }, { "progression", (float) group12Song } }, { { "style", 2 } },
          { { "progression", (float) group12Song } } },
        { "song 0 stays", { { "style", 1 }, { "progression", 0 } }, { { "style", 2 } }, { { "progression", 0 } } },
        { "made song 765 stays", { { "style", 1 }, { "progression", 765 } }, { { "style", 2 } }, { { "progression", 765 } } },
        { "Jazz-Funk to Soul", { { "style", 9 }, { "progression", (float) jazzFunk } }, { { "style", 2 } },
          { { "progression", (float) soul } } },
        { "Soul to Jazz-Funk", { { "style", 2 }, { "progression", (float) soul } }, { { "style", 9 } },
          { { "progression", (float) jazzFunk } } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        TolvaneChordsProcessor p;
        for (const auto& s : c.before)
            setPlain (p, s.id, s.value);
        // Without this wait the first tick would record the changed values, and there would be no
        // difference left to follow.
        pumpMessages (130); // the first tick only records
        for (const auto& s : c.change)
            setPlain (p, s.id, s.value);
        pumpMessages (130);
        for (const auto& s : c.expected)
            EXPECT_EQ (plainValue (p, s.id), s.value) << s.id;
    }
}

TEST (SavedState, RestoresOnAHostThreadWhileTheTickRunsAndTheMadeSongsPlay)
{
    // A host thread restores states with other made parts and saves after each; the
    // message thread ticks; the audio thread plays verse and chorus keys on 763..766.
    // Every chord the engine holds belongs to a part that sat in that slot, and a
    // save right after a restore gives that restore's parts.
    constexpr int kStates = 6;
    std::vector<juce::MemoryBlock> states;
    std::set<std::pair<int, int>> firstChords[4]; // (root, bass) of each part a slot held
    for (int s = 0; s < kStates; ++s)
    {
        TolvaneChordsProcessor maker;
        // The seeds run from 1 to 24 without overlap, but roots repeat after 12: slot 0 gets seeds
        // 1, 5, 9, 13, 17 and 21, which leave three pairs, (1, -1), (5, -1) and (9, 1). No root
        // occurs in two slots, so a part played from the wrong slot is noticed.
        fillSlots (maker, 1 + s * 4);
        for (int i = 0; i < 4; ++i)
            firstChords[i].insert ({ maker.madeParts[i].prog.chords[0].root, maker.madeParts[i].prog.chords[0].bass });
        states.push_back (saveState (maker));
    }

    TolvaneChordsProcessor p;
    BlockRunner runner (p);
    std::atomic<bool> done { false };
    // The threads just count; the checks come after both have been joined.
    std::atomic<int> wrongChords { 0 }, wrongSaves { 0 }, blocks { 0 }, allocatingBlocks { 0 };
    std::thread audio ([&]
    {
        for (int b = 0; ! done; ++b)
        {
            // The song numbers move from the audio thread, as automation would.
            setPlain (p, "progression", (float) (763 + (b / 8) % 2));
            setPlain (p, "chorusSong", (float) (765 + (b / 8) % 2));
            juce::MidiBuffer in;
            const int note = b % 2 == 0 ? 36 : 60;
            in.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 90), 0);
            in.addEvent (juce::MidiMessage::noteOff (1, note), 200);
            runner.run (in, 256);
            if (runner.lastCounts.total() != 0)
                ++allocatingBlocks;
            for (int part = 0; part < 2; ++part)
            {
                // Read between blocks on the thread that runs them, so song number and chords are
                // those of the block just finished. Library songs are skipped, which also keeps
                // shown - 763 from going negative as an index.
                const int shown = part == 0 ? p.songShown : p.chorusShown;
                const auto& record = part == 0 ? p.engine.verseChords : p.engine.chorusChords;
                if (shown < 763 || record.chords == nullptr)
                    continue;
                if (! firstChords[shown - 763].count ({ record.chords[0].root, record.chords[0].bass })
                    && record.chords != tolvane::kProgressions[761].chords)
                    ++wrongChords;
            }
            ++blocks;
        }
    });
    std::thread host ([&]
    {
        for (int i = 0; i < 300; ++i)
        {
            const auto& state = states[(size_t) (i % kStates)];
            restore (p, state);
            const auto saved = saveState (p);
            auto a = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
            auto b = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
            // Just the made texts are compared, since the audio thread keeps moving the song
            // parameters and the whole blocks may differ.
            for (const char* key : { "made1", "made2", "made3", "made4" })
                if (a == nullptr || a->getStringAttribute (key) != b->getStringAttribute (key))
                    ++wrongSaves;
        }
        // Ends both the audio loop and the pumping loop, so it has to come after the last restore.
        done = true;
    });
    // The test's own thread acts as the message thread; pumping in short turns lets the tick run
    // during the restores.
    while (! done)
        pumpMessages (5);
    host.join();
    audio.join();
    // Shows that audio really ran; with no blocks, the zero counts below would prove nothing.
    EXPECT_GT (blocks.load(), 0);
    EXPECT_EQ (wrongChords.load(), 0);
    EXPECT_EQ (wrongSaves.load(), 0);
    EXPECT_EQ (allocatingBlocks.load(), 0);
}
