// The Song Lab panel's Use and Save through the processor's own calls: the parts land
// in their made slots and the keys play them; a refused chorus leaves the verse and
// says so; saved songs reach the Song Lab file, every one of them.
#include "platform/UserFolders.h"
#include "songlab/LabFile.h"
#include "tests/plugin/ProcessorFixture.h"
#include "tests/plugin/ViewSupport.h"
#include "tests/support/TestEnvironment.h"
#include "views/ProgressionsPanel.h"

#include <deque>

using namespace zevo::test;

namespace
{
// A data folder of the panel tests' own: the songs saved here reach no other test.
struct PanelDataFolder
{
    PanelDataFolder() : home (juce::File (useTempHome().root).getChildFile ("lab-homes").getChildFile ("panel"))
    {
        home.deleteRecursively();
        home.createDirectory();
        saved = std::getenv ("XDG_DATA_HOME");
        setenv ("XDG_DATA_HOME", home.getFullPathName().toRawUTF8(), 1);
    }
    ~PanelDataFolder() { setenv ("XDG_DATA_HOME", saved.c_str(), 1); }
    juce::File home;
    std::string saved;
};

struct Rig
{
    PanelDataFolder folder; // before the processor, which reads the Song Lab file
    Rig() : run (p, 48000.0, 256), panel (p)
    {
        panel.setSize (924, 230);
        panel.callAfter = [this] (int, std::function<void()> f) { queue.push_back (std::move (f)); };
        panel.styleBox.setSelectedId (7, juce::sendNotificationSync); // Pop
        panel.colourBox.setSelectedId (1, juce::sendNotificationSync);
        panel.make (15);
        run.run (256);
    }
    void drain()
    {
        while (! queue.empty())
        {
            auto f = std::move (queue.front());
            queue.pop_front();
            f();
        }
    }
    const tolvane::LabSong& song() const { return p.labHistory.at ((size_t) p.labHistoryPos); }

    TolvaneChordsProcessor p;
    BlockRunner run;
    ProgressionsPanel panel;
    std::deque<std::function<void()>> queue;
};
} // namespace

TEST (SongLabPanelUse, TheSongLandsInItsSlotsAndTheKeysPlayIt)
{
    Rig rig;
    ASSERT_EQ (rig.p.labHistory.size(), 1u);
    EXPECT_EQ (rig.p.madeCount, 1);
    {
        // The history is the processor's: a window built again finds the song.
        ProgressionsPanel again (rig.p);
        EXPECT_TRUE (again.useButton.isEnabled());
        EXPECT_FALSE (again.libraryLink.isVisible());
    }
    rig.panel.use (0);
    EXPECT_EQ (rig.panel.status, "The song is on the keys now: verse C1, pre-chorus C2, chorus C3, bridge C4.");
    const int verse = (int) plainValue (rig.p, "progression"), chorus = (int) plainValue (rig.p, "chorusSong");
    EXPECT_TRUE (verse == 763 || verse == 764) << verse;
    EXPECT_TRUE (chorus == 765 || chorus == 766) << chorus;
    EXPECT_EQ (rig.p.madeParts[verse - 763].toText(), rig.song().verse.toText());
    EXPECT_EQ (rig.p.madeParts[chorus - 763].toText(), rig.song().chorus.toText());
    EXPECT_EQ ((int) plainValue (rig.p, "preVariant"), rig.song().pre);

    // C1 and C3 play the verse's and the chorus's first chords (key C), from the next block on.
    rig.run.run (256);
    for (auto [note, part] : { std::pair { 36, &rig.song().verse }, std::pair { 60, &rig.song().chorus } })
    {
        const int before = rig.p.chordCount.load();
        juce::MidiBuffer in;
        in.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        rig.run.run (in, 256);
        juce::MidiBuffer off;
        off.addEvent (juce::MidiMessage::noteOff (1, note), 0);
        rig.run.run (off, 256);
        EXPECT_EQ (rig.p.chordCount.load(), before + 1) << note;
        EXPECT_EQ (rig.p.lastRoot.load(), part->chords[0].root % 12) << note;
        EXPECT_EQ (rig.p.lastQuality.load(), part->chords[0].quality) << note;
    }
}

TEST (SongLabPanelUse, ARefusedChorusLeavesTheVerseAndSaysSo)
{
    Rig rig;
    // Both chorus slots taken: one named by the parameter, the other playing.
    setPlain (rig.p, "chorusSong", 765.0f);
    rig.p.chorusPlaying.store (766);
    rig.panel.use (0);
    rig.drain();
    EXPECT_EQ (rig.panel.status, "The keys are still busy - the song is not all on the keys yet. Press Use this song again.");
    const int verse = (int) plainValue (rig.p, "progression");
    EXPECT_TRUE (verse == 763 || verse == 764) << verse;
    EXPECT_EQ (rig.p.madeParts[verse - 763].toText(), rig.song().verse.toText());
    EXPECT_EQ ((int) plainValue (rig.p, "chorusSong"), 765);
}

TEST (SongLabPanelSave, SavedSongsReachTheFileEveryOne)
{
    Rig rig;
    std::function<void (juce::String)> answer;
    rig.panel.askName = [&] (const juce::String&, std::function<void (juce::String)> a) { answer = std::move (a); };
    const auto before = rig.p.labSongs.size();

    rig.panel.save();
    answer ("My Song");
    EXPECT_EQ (rig.panel.status, "Saved: + My Song is in the song list now, with the Pop songs.");
    rig.panel.make (15);
    rig.panel.save();
    answer ("my song"); // the same name in another case replaces it
    EXPECT_EQ (rig.p.labSongs.size(), before + 1);

    juce::Random random (23);
    for (int i = 0; i < 20; ++i)
    {
        rig.panel.make (15);
        juce::MemoryBlock bytes;
        for (int k = 0; k < 1 + random.nextInt (40); ++k)
            bytes.append (std::array<char, 1> { (char) (1 + random.nextInt (255)) }.data(), 1);
        rig.panel.save();
        answer (juce::String::fromUTF8 ((const char*) bytes.getData(), (int) bytes.getSize()));
    }
    const auto read = tolvane::readLabFile (tolvane::labFileIn (tolvane::dataFolder()));
    ASSERT_EQ (read.songs.size(), rig.p.labSongs.size());
    for (size_t i = 0; i < read.songs.size(); ++i)
        EXPECT_EQ (read.songs[i].name, rig.p.labSongs[i].name);
    rig.panel.make (15); // the link's count is brought up to date with the buttons
    EXPECT_EQ (rig.panel.libraryLink.text, juce::String ("Or browse the ") + juce::String (762 + (int) rig.p.labSongs.size()) + " progressions in the library");
}
