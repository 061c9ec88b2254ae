// The song pickers' items (the groups with the current sound's first, its default
// song first, the made slots, the saved Song Lab songs twice in the verse box) and
// what a choice sets, with the Song Lab song's retries.
#include "tests/plugin/SongMenuSupport.h"

#include "engine/library/SongLibrary.h"
#include "processor/ParameterIds.h"

using namespace zevo::test;
namespace pid = tolvane::pid;

namespace
{
const std::string verseText = "1;g=3;m=0;n=7;t=Verse;c=0,1,-1,I|5,0,-1,IV|7,11,-1,V";
const std::string chorusText = "1;g=3;m=0;n=1007;t=Chorus;c=9,1,-1,vi|2,0,-1,ii|4,11,-1,iii";

tolvane::LabSong labSong()
{
    tolvane::LabSong s;
    EXPECT_TRUE (tolvane::GenProg::fromText (verseText, s.verse));
    EXPECT_TRUE (tolvane::GenProg::fromText (chorusText, s.chorus));
    return s;
}

struct Top
{
    juce::String text;
    std::vector<int> ids;
    std::vector<juce::String> texts;
};

std::vector<Top> top (juce::ComboBox& box)
{
    std::vector<Top> out;
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();
        Top t { item.text, {}, {} };
        if (item.subMenu != nullptr)
            for (juce::PopupMenu::MenuItemIterator sub (*item.subMenu); sub.next();)
                t.ids.push_back (sub.getItem().itemID), t.texts.push_back (sub.getItem().text);
        else
            t.ids.push_back (item.itemID);
        out.push_back (t);
    }
    return out;
}

struct PickerRig : SongMenuRig
{
    PickerRig()
    {
        p.labSongs.clear();
        w->rebuildSongPickers();
    }
};
} // namespace

TEST (SongPickers, SeventeenGroupsWithTheCurrentOneAndItsDefaultFirst)
{
    PickerRig rig;
    struct Case { int sound; const char* firstTitle; int firstId; int firstGroup; };
    const Case cases[] = {
        { 0, "Lounge / Chill  (this sound)", 332, 0 },
        { 6, "Pop  (this sound)", 122, 6 },
        { 9, "Jazz-Funk  (this sound)", 719, 16 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.sound);
        setPlain (rig.p, pid::style, (float) c.sound);
        rig.w->rebuildSongPickers();
        for (auto* box : { &rig.w->verseSongBox, &rig.w->chorusSongBox })
        {
            const bool chorus = box == &rig.w->chorusSongBox;
            const auto t = top (*box);
            ASSERT_EQ (t.size(), 18u);
            EXPECT_EQ (t[0].text, chorus ? "Auto" : "Chords of the key");
            EXPECT_EQ (t[0].ids, std::vector<int> { 1 });
            EXPECT_EQ (t[1].text, c.firstTitle);
            EXPECT_EQ (t[1].ids.front(), c.firstId);
            // The others in number order; every library song once.
            int previous = -1, songs = 0;
            for (size_t i = 1; i < t.size(); ++i)
            {
                const int g = tolvane::kProgressions[t[i].ids.front() - 2].group;
                if (i > 1)
                {
                    EXPECT_GT (g, previous);
                    previous = g;
                }
                for (int id : t[i].ids)
                    EXPECT_EQ (tolvane::kProgressions[id - 2].group, g);
                songs += (int) t[i].ids.size();
            }
            EXPECT_EQ (songs, 762);
        }
    }
    // Groups 9 to 15: library order, no default first; the bracket part translated apart.
    setPlain (rig.p, pid::style, 0);
    rig.w->rebuildSongPickers();
    const auto t = top (rig.w->verseSongBox);
    for (int g = 9; g <= 15; ++g)
    {
        const auto& ids = t[(size_t) g + 1].ids;
        EXPECT_TRUE (std::is_sorted (ids.begin(), ids.end())) << g;
    }
    EXPECT_EQ (t[11].text, "Riff (any Sound)");
    EXPECT_EQ (t[10].text, "Transitions (between sections)");
    EXPECT_EQ (rig.w->verseSongBox.getTextWhenNothingSelected(), "Chords of the key");
}

TEST (SongPickers, MadeSlotsAndSavedSongsAndWhatAChoiceSets)
{
    PickerRig rig;
    ASSERT_TRUE (rig.p.saveLab (labSong(), "Tune"));
    {
        tolvane::GenProg chorusPart;
        ASSERT_TRUE (tolvane::GenProg::fromText (chorusText, chorusPart));
        rig.p.setMadeSlot (2, chorusPart); // song 765, a chorus slot
    }
    setPlain (rig.p, pid::style, 3);
    rig.w->rebuildSongPickers();

    const auto verse = top (rig.w->verseSongBox);
    const auto chorus = top (rig.w->chorusSongBox);
    ASSERT_EQ (verse.size(), 20u);
    ASSERT_EQ (chorus.size(), 19u);
    for (const auto* t : { &verse, &chorus })
    {
        EXPECT_EQ ((*t)[1].text, "Made in SONG LAB (in use)");
        EXPECT_EQ ((*t)[1].ids, std::vector<int> { 766 });
    }
    EXPECT_EQ (verse[2].text, "My + songs");
    EXPECT_EQ (verse[2].ids, std::vector<int> { 20000 });
    EXPECT_EQ (verse[2].texts.front(), "+ Tune");
    EXPECT_EQ (verse[3].text, "Neo-soul  (this sound)");
    EXPECT_EQ (verse[3].ids.back(), 20000);
    for (const auto& group : chorus)
        for (int id : group.ids)
            EXPECT_LT (id, 20000);
    // The saved song's chords are its verse's, in their own order.
    juce::PopupMenu::MenuItemIterator it (*rig.w->verseSongBox.getRootMenu());
    for (int i = 0; i < 3; ++i) it.next();
    juce::PopupMenu::MenuItemIterator sub (*it.getItem().subMenu);
    sub.next();
    EXPECT_EQ (sub.getItem().shortcutKeyDescription, "I  IV  V");

    // A choice sets the parameter; the made chorus slot from the verse box too; 0 and 1 are song 0.
    struct Case { SongBox* box; int id; const char* param; float expected; };
    const Case cases[] = {
        { &rig.w->verseSongBox, 41, pid::progression, 40.0f },
        { &rig.w->verseSongBox, 766, pid::progression, 765.0f },
        { &rig.w->verseSongBox, 1, pid::progression, 0.0f },
        { &rig.w->chorusSongBox, 13, pid::chorusSong, 12.0f },
        { &rig.w->chorusSongBox, 1, pid::chorusSong, 0.0f },
    };
    for (const auto& c : cases)
    {
        c.box->setSelectedId (c.id, juce::sendNotificationSync);
        EXPECT_EQ (plainValue (rig.p, c.param), c.expected) << c.id;
    }

    // A rebuild never touches the songs in play (a notified clear would set them to 0).
    setPlain (rig.p, pid::progression, 40);
    setPlain (rig.p, pid::chorusSong, 12);
    rig.w->verseSongBox.setSelectedId (41, juce::dontSendNotification);
    rig.w->chorusSongBox.setSelectedId (13, juce::dontSendNotification);
    rig.w->rebuildSongPickers();
    pumpMessages (60);
    EXPECT_EQ (plainValue (rig.p, pid::progression), 40.0f);
    EXPECT_EQ (plainValue (rig.p, pid::chorusSong), 12.0f);

    // The saved song goes on the keys; a stale index changes nothing but the reselect.
    rig.w->verseSongBox.setSelectedId (20000, juce::sendNotificationSync);
    EXPECT_GE (plainValue (rig.p, pid::progression), 763.0f);
    EXPECT_EQ (rig.w->songDisplayKey, -2);
    rig.w->verseSongBox.addItem ("stale", 20005);
    rig.w->songDisplayKey = 7;
    const float before = plainValue (rig.p, pid::progression);
    rig.w->verseSongBox.setSelectedId (20005, juce::sendNotificationSync);
    EXPECT_EQ (plainValue (rig.p, pid::progression), before);
    EXPECT_EQ (rig.w->songDisplayKey, -2);
}

TEST (SongPickers, ASongThatCannotBePlacedIsTriedTwentyOneTimes30msApart)
{
    PickerRig rig;
    const auto start = juce::Time::getMillisecondCounter();
    rig.w->useLabSong ({}, 0); // an empty song is never placed
    EXPECT_EQ (rig.w->labSongAttempts, 1);
    while (rig.w->labSongAttempts < 21 && juce::Time::getMillisecondCounter() - start < 3000)
        pumpMessages (10);
    EXPECT_EQ (rig.w->labSongAttempts, 21);
    EXPECT_GE (juce::Time::getMillisecondCounter() - start, 20u * 25u); // the timers run a little early at times
    pumpMessages (150);
    EXPECT_EQ (rig.w->labSongAttempts, 21);
}
