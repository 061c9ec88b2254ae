// The Song Lab panel with a seeded generator and a stand-in for the processor: making
// songs around locked chords, the history, use and save, the chord names, the audition.
#include "tests/plugin/LabHostStandIn.h"
#include "tests/plugin/ViewSupport.h"

#include <gtest/gtest.h>

using namespace zevo::test;
using tolvane::LabSong;

namespace
{
const juce::String aNewSong = "A new song.";
const juce::String aNewPart = "A new part - the rest of the song stayed.";
const juce::String nothingNew = "Nothing new with these locks - unlock a chord and try again.";
const juce::String onTheKeys = "The song is on the keys now: verse C1, pre-chorus C2, chorus C3, bridge C4.";
const juce::String keysBusy = "The keys are still busy - the song is not all on the keys yet. Press Use this song again.";

constexpr int kPop = 7, kFunk = 5; // style box ids (group + 1)

struct Rig
{
    explicit Rig (uint32_t seed = 7) : host (seed), panel (host) { panel.setSize (924, 230); }

    void pick (int styleId, int colourId)
    {
        panel.styleBox.setSelectedId (styleId, juce::sendNotificationSync);
        panel.colourBox.setSelectedId (colourId, juce::sendNotificationSync);
    }
    const LabSong& song() const { return host.songs.at ((size_t) host.pos); }
    juce::Point<int> chipPoint (int r, int j) const
    {
        return { (int) ProgressionsPanel::chipX (924.0f, j) + 4, (int) ProgressionsPanel::rowY (r) + 26 };
    }
    juce::Point<int> lockPoint (int r, int j) const
    {
        const float x0 = ProgressionsPanel::chipX (924.0f, j), w = ProgressionsPanel::chipWidth (924.0f);
        return { (int) (x0 + w - 8.0f), (int) ProgressionsPanel::rowY (r) + 6 };
    }
    void click (juce::Point<int> at)
    {
        panel.mouseDown (mouseEvent (panel, at));
        panel.mouseUp (mouseEvent (panel, at, {}));
    }

    LabHostStandIn host;
    ProgressionsPanel panel;
};

bool same (const tolvane::GenChord& a, const tolvane::GenChord& b) { return a == b; }
} // namespace

TEST (SongLabPanelMake, NothingHappensWithoutAStyle)
{
    Rig rig;
    const auto before = rig.panel.status;
    for (unsigned parts : { 15u, 1u, 2u, 4u, 8u })
        rig.panel.make (parts);
    EXPECT_EQ (rig.host.makeCalls, 0);
    EXPECT_TRUE (rig.host.songs.empty());
    EXPECT_EQ (rig.panel.status, before);
    EXPECT_FALSE (rig.panel.useButton.isEnabled());
    EXPECT_TRUE (rig.panel.libraryLink.isVisible());
}

// Locked chords keep their places through renewed verses, choruses and whole new songs,
// while the history grows under them (the locks are copies, not pointers into it).
TEST (SongLabPanelMake, LockedChordsStayInEveryResult)
{
    Rig rig;
    rig.pick (kPop, 1);
    rig.panel.make (15);
    ASSERT_EQ (rig.panel.status, aNewSong);
    ASSERT_EQ (rig.host.songs.size(), 1u);
    EXPECT_EQ (rig.song().number, 1);
    EXPECT_STREQ (rig.song().verse.prog.name, "Song Lab 1");
    EXPECT_TRUE (rig.panel.useButton.isEnabled());
    EXPECT_FALSE (rig.panel.libraryLink.isVisible());

    // Locks by clicking the padlocks: verse chord 0 and the last, chorus chord 1.
    const int verseLast = rig.song().verse.length - 1;
    rig.click (rig.lockPoint (0, 0));
    rig.click (rig.lockPoint (0, verseLast));
    rig.click (rig.lockPoint (2, 1));
    ASSERT_TRUE (rig.panel.verseLocks[0] && rig.panel.verseLocks[verseLast] && rig.panel.chorusLocks[1]);
    EXPECT_EQ (rig.host.press.load(), 0) << "a lock click auditions nothing";

    const auto v0 = rig.song().verse.chords[0], vl = rig.song().verse.chords[verseLast], c1 = rig.song().chorus.chords[1];
    const std::string verseLabel0 = v0.label;
    int newSongs = 0, newParts = 0;
    for (int round = 0; round < 8; ++round)
        for (unsigned parts : { 1u, 4u, 15u })
        {
            rig.panel.make (parts);
            const auto& s = rig.song();
            ASSERT_TRUE (same (s.verse.chords[0], v0) && same (s.verse.chords[verseLast], vl)) << round;
            ASSERT_TRUE (same (s.chorus.chords[1], c1)) << round;
            EXPECT_EQ (verseLabel0, s.verse.chords[0].label);
            newSongs += rig.panel.status == aNewSong;
            newParts += rig.panel.status == aNewPart;
        }
    EXPECT_EQ (newSongs, 8) << "New song with a base always appends";
    EXPECT_GT (newParts, 0);
    EXPECT_EQ (rig.host.songs.size(), 9u);
    EXPECT_EQ (rig.song().number, 9);
    EXPECT_EQ (rig.host.made, 9);
    EXPECT_TRUE (rig.song().name.empty());
}

// The 100th song drops the oldest; the arrows walk the 99 and stop at both ends.
TEST (SongLabPanelMake, HistoryHolds99AndTheArrowsWalkIt)
{
    Rig rig;
    int calls = 0;
    rig.host.makeFn = countingGenerator (calls);
    rig.pick (kFunk, 2);
    for (int i = 0; i < 105; ++i)
        rig.panel.make (15);
    ASSERT_EQ (rig.host.songs.size(), 99u);
    EXPECT_EQ (rig.host.pos, 98);
    EXPECT_EQ (rig.host.made, 105);
    EXPECT_EQ (rig.host.songs.front().number, 7);
    EXPECT_EQ (rig.song().number, 105);
    EXPECT_EQ (rig.song().chorus.number, 1105);
    EXPECT_FALSE (rig.panel.nextButton.isEnabled());
    EXPECT_TRUE (rig.panel.prevButton.isEnabled());

    rig.panel.verseLocks[0] = true;
    rig.panel.colourBox.setSelectedId (1, juce::dontSendNotification); // stepping takes the song's colour back
    rig.panel.step (-1);
    EXPECT_EQ (rig.host.pos, 97);
    EXPECT_FALSE (rig.panel.verseLocks[0]) << "stepping clears the locks";
    EXPECT_EQ (rig.panel.colourBox.getSelectedId(), 2);
    EXPECT_EQ (rig.panel.styleBox.getSelectedId(), kFunk);
    EXPECT_TRUE (rig.panel.nextButton.isEnabled());
    rig.panel.step (-500);
    EXPECT_EQ (rig.host.pos, 0);
    EXPECT_FALSE (rig.panel.prevButton.isEnabled());
    rig.panel.step (+1);
    rig.panel.step (+1);
    EXPECT_EQ (rig.host.pos, 2);
    rig.panel.step (+500);
    EXPECT_EQ (rig.host.pos, 98);

    // A history at its cap takes part renewals in place.
    rig.panel.make (8);
    EXPECT_EQ (rig.panel.status, aNewPart);
    EXPECT_EQ (rig.host.songs.size(), 99u);

    LabHostStandIn empty;
    ProgressionsPanel other (empty);
    other.step (-1);
    other.step (+1);
    EXPECT_EQ (empty.pos, -1);
}

TEST (SongLabPanelMake, FailureTextsAndWhatStays)
{
    Rig rig;
    int calls = 0;
    const auto counting = countingGenerator (calls);
    rig.host.makeFn = [] (int, bool, int, const tolvane::GenChord* const*, int, tolvane::GenProg&) { return false; };
    rig.pick (kPop, 1);
    rig.panel.make (15);
    EXPECT_EQ (rig.panel.status, nothingNew);
    EXPECT_TRUE (rig.host.songs.empty());
    EXPECT_EQ (rig.host.made, 0);
    // Six attempts; each six verse tries, and the chorus gives up at its first refusal.
    EXPECT_EQ (rig.host.makeCalls, 6 * (6 + 1));

    rig.host.makeFn = counting;
    rig.panel.make (15);
    ASSERT_EQ (rig.panel.status, aNewSong);
    const auto kept = rig.song().verse.toText() + rig.song().chorus.toText();

    struct Case
    {
        const char* what;
        unsigned parts;
        bool failVerse, failChorus;
        juce::String text;
        bool songChanges;
    };
    const Case cases[] = {
        { "verse refused", 1, true, false, nothingNew, false },
        { "chorus refused", 4, false, true, nothingNew, false },
        { "a new verse", 1, false, false, aNewPart, true },
    };
    for (const auto& c : cases)
    {
        const auto before = rig.song().verse.toText() + rig.song().chorus.toText();
        const auto sizeBefore = rig.host.songs.size();
        rig.host.makeFn = [&] (int g, bool minor, int length, const tolvane::GenChord* const* locks, int number, tolvane::GenProg& out) {
            if ((number >= 1000 && c.failChorus) || (number < 1000 && c.failVerse))
                return false;
            return counting (g, minor, length, locks, number, out);
        };
        rig.panel.make (c.parts);
        EXPECT_EQ (rig.panel.status, c.text) << c.what;
        EXPECT_EQ (rig.host.songs.size(), sizeBefore) << c.what;
        EXPECT_EQ (before != rig.song().verse.toText() + rig.song().chorus.toText(), c.songChanges) << c.what;
    }
    EXPECT_NE (kept, rig.song().verse.toText() + rig.song().chorus.toText());

    // Nothing new at all: New song still appends the song it started from, numbered
    // next, with the next pre-chorus.
    {
        const auto before = rig.song().verse.toText();
        const int pre = rig.song().pre, number = rig.song().number;
        rig.host.makeFn = [] (int, bool, int, const tolvane::GenChord* const*, int, tolvane::GenProg&) { return false; };
        rig.panel.make (15);
        EXPECT_EQ (rig.panel.status, aNewSong);
        EXPECT_EQ (rig.host.songs.size(), 2u);
        EXPECT_EQ (rig.song().number, number + 1);
        EXPECT_EQ (rig.song().pre, (pre + 1) % 4);
        EXPECT_EQ (rig.song().verse.toText().substr (rig.song().verse.toText().find (";c=")), before.substr (before.find (";c=")));
        rig.panel.step (-1);
    }

    // A verse the generator cannot renew: New song keeps it, takes a new chorus, the next
    // pre-chorus and bridge, and appends the song.
    const auto oldVerse = rig.song().verse.chords[0];
    const int pre = rig.song().pre;
    rig.host.makeFn = [&] (int g, bool minor, int length, const tolvane::GenChord* const* locks, int number, tolvane::GenProg& out) {
        return number >= 1000 && counting (g, minor, length, locks, number, out);
    };
    rig.panel.make (15);
    EXPECT_EQ (rig.panel.status, aNewSong);
    EXPECT_TRUE (same (rig.song().verse.chords[0], oldVerse));
    EXPECT_EQ (rig.song().pre, (pre + 1) % 4);
}

TEST (SongLabPanelMake, PreChorusAndBridgeStepThroughTheirChoices)
{
    Rig rig;
    int calls = 0;
    rig.host.makeFn = countingGenerator (calls);
    rig.pick (kPop, 1);
    rig.panel.make (15);
    const int calledBefore = rig.host.makeCalls;
    for (int i = 1; i <= 5; ++i)
    {
        const int pre = rig.song().pre;
        rig.panel.make (2);
        EXPECT_EQ (rig.song().pre, (pre + 1) % 4);
        EXPECT_EQ (rig.panel.status, aNewPart);
    }
    int v = rig.song().bridge + 4 * rig.song().parallel;
    for (int i = 0; i < 9; ++i)
    {
        rig.panel.make (8);
        v = (v + 1) % 8;
        EXPECT_EQ (rig.song().bridge, v % 4);
        EXPECT_EQ (rig.song().parallel, v >= 4);
    }
    EXPECT_EQ (rig.host.makeCalls, calledBefore) << "the templates need no generator";
    EXPECT_EQ (rig.host.songs.size(), 1u);

    // Another colour: a part button makes a whole new song and clears the locks.
    rig.panel.chorusLocks[0] = true;
    rig.panel.colourBox.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_FALSE (rig.panel.chorusLocks[0]);
    rig.panel.chorusLocks[0] = true;
    rig.panel.make (2);
    EXPECT_EQ (rig.panel.status, aNewSong);
    EXPECT_EQ (rig.host.songs.size(), 2u);
    EXPECT_TRUE (rig.song().verse.prog.minor);
    EXPECT_FALSE (rig.panel.chorusLocks[0]);
}

// Dominant colour: the verse opens on a dominant I, the chorus on IV9 (IV13 after a 13).
TEST (SongLabPanelMake, DominantSongsOpenOnIAndTheirChorusOnIV)
{
    Rig rig (11);
    rig.pick (kFunk, 3);
    ASSERT_EQ (rig.panel.colourBox.getSelectedId(), 3) << "Funk has dominant openings";
    for (int i = 0; i < 4; ++i)
    {
        rig.panel.make (15);
        ASSERT_EQ (rig.panel.status, aNewSong);
        const auto& s = rig.song();
        const int q = s.verse.chords[0].quality;
        EXPECT_EQ (s.verse.chords[0].root % 12, 0);
        EXPECT_TRUE (q == 6 || q == 7 || q == 10 || q == 20 || q == 23) << q;
        EXPECT_EQ (s.chorus.chords[0].root, 5);
        EXPECT_EQ (s.chorus.chords[0].quality, q == 7 ? 7 : 6);
        EXPECT_EQ (rig.panel.chipsOf (s, 1).size(), (size_t) tolvane::kPreChorusesDom[s.pre & 3].count);
    }
    // A style without dominant openings has no Dominant item: Major takes its place.
    for (int id = 1; id <= 17; ++id)
        if (id != 10 && ! ProgressionsPanel::groupHasDominant (id - 1))
        {
            rig.panel.styleBox.setSelectedId (id, juce::sendNotificationSync);
            EXPECT_EQ (rig.panel.colourBox.getSelectedId(), 1) << id;
            EXPECT_FALSE (rig.panel.colourBox.isItemEnabled (3));
            break;
        }
}

// use: 21 tries 30 ms apart (the clock is the test's queue), then a message.
TEST (SongLabPanelUse, RetriesStopAfter21TriesAndSayWhy)
{
    Rig rig;
    std::deque<std::pair<int, std::function<void()>>> queue;
    rig.panel.callAfter = [&] (int ms, std::function<void()> f) { queue.emplace_back (ms, std::move (f)); };
    rig.panel.use (0);
    EXPECT_EQ (rig.host.useCalls, 0) << "no song, no call";

    int calls = 0;
    rig.host.makeFn = countingGenerator (calls);
    rig.pick (kPop, 1);
    rig.panel.make (15);

    int refusals = 1000;
    rig.host.onUse = [&] (const LabSong&) { return refusals-- <= 0; };
    rig.panel.use (0);
    while (! queue.empty())
    {
        EXPECT_EQ (queue.front().first, 30);
        auto f = std::move (queue.front().second);
        queue.pop_front();
        f();
    }
    EXPECT_EQ (rig.host.useCalls, 21);
    EXPECT_EQ (rig.panel.status, keysBusy);

    // Free after three refusals: the fourth try puts it on the keys.
    rig.host.useCalls = 0;
    refusals = 3;
    rig.panel.use (0);
    while (! queue.empty())
    {
        auto f = std::move (queue.front().second);
        queue.pop_front();
        f();
    }
    EXPECT_EQ (rig.host.useCalls, 4);
    EXPECT_EQ (rig.panel.status, onTheKeys);

    // A retry due after the panel is gone does nothing.
    refusals = 1000;
    {
        LabHostStandIn host;
        host.songs.push_back (rig.song());
        host.pos = 0;
        host.onUse = [] (const LabSong&) { return false; };
        auto gone = std::make_unique<ProgressionsPanel> (host);
        gone->callAfter = rig.panel.callAfter;
        gone->use (0);
        gone.reset();
        ASSERT_EQ (queue.size(), 1u);
        queue.front().second();
        EXPECT_EQ (host.useCalls, 1);
    }
}

TEST (SongLabPanelSave, NamesThroughThePromptAndReportsEveryOutcome)
{
    Rig rig;
    int calls = 0;
    rig.host.makeFn = countingGenerator (calls);
    rig.pick (kFunk, 1);
    rig.panel.save();
    rig.panel.make (15);

    rig.panel.save(); // no prompt yet: nothing
    EXPECT_EQ (rig.host.saveCalls, 0);

    std::function<void (juce::String)> answer;
    juce::String suggested = "unset";
    rig.panel.askName = [&] (const juce::String& s, std::function<void (juce::String)> a) {
        suggested = s;
        answer = std::move (a);
    };
    rig.panel.save();
    EXPECT_EQ (suggested, "");
    answer ("");
    EXPECT_EQ (rig.host.saveCalls, 0) << "an empty name saves nothing";

    rig.host.onSave = [] (LabSong, const juce::String&) { return false; };
    rig.panel.save();
    answer ("Tuesday");
    EXPECT_EQ (rig.panel.status, "The song could not be saved.");
    EXPECT_TRUE (rig.song().name.empty());

    rig.host.onSave = {};
    rig.panel.save();
    answer ("  Tues|day;\"  ");
    EXPECT_EQ (rig.panel.status, "Saved: + Tuesday is in the song list now, with the Funk songs.");
    EXPECT_EQ (rig.song().name, "Tuesday");
    EXPECT_STREQ (rig.song().verse.prog.name, "+ Tuesday");
    EXPECT_STREQ (rig.song().chorus.prog.name, "+ Tuesday chorus");
    EXPECT_EQ (rig.host.useCalls, 1) << "a saved song goes on the keys";
    rig.panel.save();
    EXPECT_EQ (suggested, "Tuesday");

    // Names of any bytes reach saveLab whole; the panel neither crashes nor cuts them.
    juce::Random random (5);
    for (int i = 0; i < 50; ++i)
    {
        juce::MemoryBlock bytes;
        for (int k = 0; k < 1 + random.nextInt (60); ++k)
            bytes.append (std::array<char, 1> { (char) random.nextInt (256) }.data(), 1);
        rig.panel.save();
        answer (juce::String::fromUTF8 ((const char*) bytes.getData(), (int) bytes.getSize()));
    }
    EXPECT_FALSE (rig.panel.status.isEmpty());

    // The prompt answers after the panel is gone: nothing happens.
    auto gone = std::make_unique<ProgressionsPanel> (rig.host);
    gone->askName = rig.panel.askName;
    gone->save();
    gone.reset();
    const int before = rig.host.saveCalls;
    answer ("Late");
    EXPECT_EQ (rig.host.saveCalls, before);
}

TEST (SongLabPanelNames, ChordNamesOverTheSongsTonic)
{
    using P = ProgressionsPanel;
    struct Case
    {
        int root, quality, bass;
        const char* label;
        int key;
        bool modeMinor, songMinor;
        int sound;
        const char* name;
    };
    const Case cases[] = {
        // A minor song under C major plays in A minor, spelled with C's flats.
        { 0, 1, -1, "i", 0, false, true, 0, "Am9" },
        { 1, 20, -1, "bII7", 0, false, true, 0, "Bb7" },
        // Under C minor it is in C minor (relative major Eb: flats).
        { 0, 1, -1, "i", 0, true, true, 0, "Cm9" },
        { 3, 11, -1, "bIII", 0, true, true, 0, "Eb" },
        // A major song under A minor plays in C major.
        { 0, 11, -1, "I", 9, true, false, 0, "C" },
        // Sharps for D, E, F#, G, A, B majors; flats for the rest.
        { 4, 19, -1, "iii", 2, false, false, 0, "F#m7" },
        { 3, 11, -1, "bIII", 5, false, false, 0, "Ab" },
        { 1, 11, -1, "bII", 7, false, false, 0, "G#" },
        { 1, 11, -1, "bII", 6, false, false, 0, "G" },
        // The Sound's names for qualities 0..10, the table for the rest, clamped.
        { 0, 0, -1, "I", 0, false, false, 2, "Cmaj7" },
        { 0, 0, -1, "I", 0, false, false, 7, "C" },
        { 2, 6, -1, "II", 0, false, false, 8, "E/D" },
        { 0, 30, -1, "I", 0, false, false, 0, "C9#11" },
        { 0, -4, -1, "I", 0, false, false, 0, "Cmaj9" },
        { 0, 9, -1, "I", 0, false, false, 99, "Cmaj9#11" },
        // Slash basses: the label's accidental, else the key's names.
        { 0, 11, 10, "I/bVII", 4, false, false, 0, "E/D" },
        { 0, 11, 6, "I/bV", 4, false, false, 0, "E/Bb" },
        { 0, 11, 6, "I/#IV", 5, false, false, 0, "F/B" },
        { 5, 11, 6, "IV/V", 4, false, false, 0, "A/A#" },
        { 5, 11, 1, "IV/V", 5, false, false, 0, "Bb/Gb" },
        { 0, 11, 3, "", 2, false, false, 0, "D/F" },
        { 0, 11, 8, "bVI", 4, false, false, 0, "E/C" },
        // No name mixes sharps and flats: a flat root keeps the key's bass.
        { 10, 11, 6, "bVII/#IV", 0, false, false, 0, "Bb/Gb" },
        { 1, 11, 3, "V/bVII", 7, false, false, 0, "G#/A#" },
        // F# major writes its seventh degree E#, bass included; Disco's 7alt is a 9.
        { 11, 4, -1, "vii", 6, false, false, 0, "E#m7b5" },
        { 0, 11, 11, "I/VII", 6, false, false, 0, "F#/E#" },
        { 7, 5, -1, "V7", 0, false, false, 5, "G9" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (P::chordName ({ c.root, c.quality, c.bass, c.label }, c.key, c.modeMinor, c.songMinor, c.sound), c.name)
            << c.root << " " << c.quality << " " << c.label << " key " << c.key;
}

// Pressing a chip stores the chord, transposed to the song's tonic, before the press
// count; every way out of the press (release, hiding, closing) adds one release.
TEST (SongLabPanelAudition, PressesAndEveryWayOut)
{
    Rig rig;
    int calls = 0;
    rig.host.makeFn = countingGenerator (calls);
    rig.pick (kPop, 2);
    rig.panel.make (15);
    rig.host.key = 2.0f; // D, mode major, a minor song: its tonic is B
    rig.panel.setVisible (true);

    rig.panel.mouseUp (mouseEvent (rig.panel, { 5, 5 }, {}));
    EXPECT_EQ (rig.host.release.load(), 0) << "a release without a press does nothing";

    const auto chip = rig.panel.chipsOf (rig.song(), 0)[1];
    rig.panel.mouseDown (mouseEvent (rig.panel, rig.chipPoint (0, 1)));
    EXPECT_EQ (rig.host.press.load(), 1);
    EXPECT_EQ (rig.host.root.load(), (chip.root + 11) % 12);
    EXPECT_EQ (rig.host.quality.load(), chip.quality);
    EXPECT_EQ (rig.panel.pressedChip, 1);
    EXPECT_EQ (rig.panel.pressedPart, 0);
    rig.panel.mouseUp (mouseEvent (rig.panel, { 900, 5 }, {}));
    EXPECT_EQ (rig.host.release.load(), 1);
    EXPECT_EQ (rig.panel.pressedPart, -1);

    // A bridge chip: the template's chord, no bass; no lock box there.
    const auto bridge = rig.panel.chipsOf (rig.song(), 3)[0];
    rig.panel.mouseDown (mouseEvent (rig.panel, rig.lockPoint (3, 0)));
    EXPECT_EQ (rig.host.press.load(), 2);
    EXPECT_EQ (rig.host.root.load(), (bridge.root + 11) % 12);
    EXPECT_EQ (rig.host.bass.load(), -1);

    // Hidden while held: released once.
    rig.panel.setVisible (false);
    EXPECT_EQ (rig.host.release.load(), 2);
    rig.panel.mouseUp (mouseEvent (rig.panel, { 5, 5 }, {}));
    EXPECT_EQ (rig.host.release.load(), 2);

    // Destroyed while held (the host closes the window).
    rig.panel.setVisible (true);
    {
        ProgressionsPanel other (rig.host);
        other.setSize (924, 230);
        other.mouseDown (mouseEvent (other, rig.chipPoint (2, 0)));
        EXPECT_EQ (rig.host.press.load(), 3);
    }
    EXPECT_EQ (rig.host.release.load(), 3);
}

// Shown for the first time, the boxes take the song in force.
TEST (SongLabPanelShow, TheBoxesFollowTheSongInForce)
{
    struct Case
    {
        float progression, style, mode;
        SongLabHost::SongFacts facts;
        bool dominant;
        int styleId, colourId;
    };
    const Case cases[] = {
        { 0, 9, 0, {}, false, 17, 1 },                 // chords of the key under the Jazz-Funk sound
        { 0, 3, 1, {}, false, 4, 2 },                  // ... minor mode
        { 40, 0, 0, { true, 9, false }, false, 1, 1 }, // a transition: the sound's style
        { 40, 0, 0, { true, 4, false }, true, 5, 3 },  // a dominant Funk song
        { 800, 0, 0, { true, 6, true }, false, 7, 2 },
    };
    for (const auto& c : cases)
    {
        LabHostStandIn host;
        host.progression = c.progression;
        host.style = c.style;
        host.mode = c.mode;
        host.facts = c.facts;
        host.dominantVerse = c.dominant;
        ProgressionsPanel panel (host);
        panel.setVisible (false);
        panel.setVisible (true);
        EXPECT_EQ (panel.styleBox.getSelectedId(), c.styleId) << c.progression << " " << c.style;
        EXPECT_EQ (panel.colourBox.getSelectedId(), c.colourId) << c.progression << " " << c.style;
    }
}

// Any size, with and without a song, under the mouse: widths never below zero, no crash.
TEST (SongLabPanelBadInput, AnySizeAnyPointer)
{
    EXPECT_EQ (ProgressionsPanel::chipWidth (0.0f), 0.0f);
    EXPECT_EQ (ProgressionsPanel::chipWidth (251.0f), 0.0f);
    EXPECT_EQ (ProgressionsPanel::chipWidth (5000.0f), 100.0f);
    Rig rig;
    int calls = 0;
    rig.host.makeFn = countingGenerator (calls);
    rig.pick (kPop, 1);
    for (bool withSong : { false, true })
    {
        if (withSong)
            rig.panel.make (15);
        for (auto size : { juce::Point<int> (0, 0), { 1, 1 }, { 100, 40 }, { 251, 300 }, { 252, 120 }, { 3000, 2000 } })
        {
            rig.panel.setSize (size.x, size.y);
            paintView (rig.panel);
            for (auto at : { juce::Point<int> (0, 0), { 140, 50 }, { 2000, 100 }, { -5, -5 }, { 150, 190 } })
            {
                rig.panel.mouseMove (mouseEvent (rig.panel, at, {}));
                rig.panel.mouseDown (mouseEvent (rig.panel, at));
                rig.panel.mouseUp (mouseEvent (rig.panel, at, {}));
            }
            rig.panel.mouseExit (mouseEvent (rig.panel, { 0, 0 }, {}));
            for (auto* c : rig.panel.getChildren())
                EXPECT_GE (c->getWidth(), 0);
        }
    }
    EXPECT_EQ (rig.host.press.load(), rig.host.release.load());
}
