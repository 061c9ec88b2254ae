/*
 * Sets up the song-making controls, derives the chord chips shown for a song and decides which
 * buttons can be pressed. The current song is whatever the host's history holds at its position,
 * and chips are worked out from a song on demand. A change of style or colour drops the locks and
 * runs updateButtons, which reads the boxes and the history afresh. Code that moves the history
 * position has to run it too, or the arrows keep their old state.
 */
#include "views/ProgressionsPanel.h"

#include "engine/harmony/ChordTables.h"
#include "engine/harmony/Palettes.h"
#include "engine/library/SongLibrary.h"
#include "shell/Colours.h"
#include "shell/I18n.h"
#include "shell/ZevoLookAndFeel.h"

#include <algorithm>

namespace
{
// id is the library group plus one, since a ComboBox keeps 0 for no selection: Riff is group 10
// and has id 11. The array's order is only the menu's order.
struct StyleItem
{
    const char* text;
    int id;
};

// Group 9 (the transitions) teaches nothing of its own and is not offered.
constexpr StyleItem kStyleItems[] = {
    { "Lounge / Chill", 1 }, { "Jazz", 2 }, { "Soul", 3 }, { "Neo-soul", 4 }, { "Funk", 5 }, { "Disco", 6 },
    { "Pop", 7 }, { "Rock", 8 }, { "Yacht Rock", 9 }, { "Jazz-Funk", 17 }, { "Studio Pop 85", 12 },
    { "Sixties sophisticated", 13 }, { "Brazil", 14 }, { "Modern Pop", 15 }, { "K-pop", 16 }, { "Riff", 11 },
};

// Indexed by group, so Transitions keeps its place at 9 although the style box does not offer it;
// dropping it would shift the later names by one.
constexpr const char* kGroupNames[17] = {
    "Lounge / Chill", "Jazz", "Soul", "Neo-soul", "Funk", "Disco", "Pop", "Rock", "Yacht Rock", "Transitions",
    "Riff", "Studio Pop 85", "Sixties sophisticated", "Brazil", "Modern Pop", "K-pop", "Jazz-Funk",
};

bool dominantOnI (int quality) noexcept
{
    return quality == 6 || quality == 7 || quality == 10 || quality == 20 || quality == 23;
}

bool genOpensOnDominant (const tolvane::GenProg& part) noexcept
{
    return part.length >= 1 && part.chords[0].root % 12 == 0 && dominantOnI (part.chords[0].quality);
}

void addChips (std::vector<ProgressionsPanel::Chip>& chips, const tolvane::BridgeTemplate& tpl)
{
    for (int i = 0; i < std::clamp ((int) tpl.count, 0, 5); ++i)
    {
        const auto& c = tpl.chords[i];
        chips.push_back ({ c.root, c.quality, -1, c.label != nullptr ? juce::String::fromUTF8 (c.label) : juce::String() });
    }
}
} // namespace

ProgressionsPanel::ProgressionsPanel (SongLabHost& host)
    : processor (host)
{
    callAfter = [] (int ms, std::function<void()> f) { juce::Timer::callAfterDelay (ms, std::move (f)); };

    for (auto* label : { &styleLabel, &colourLabel })
    {
        label->setFont (juce::Font (languageSize (12.0f, 15.6f)));
        label->setColour (juce::Label::textColourId, colours::dim);
        addAndMakeVisible (*label);
    }
    styleLabel.setText (tr ("Style"), juce::dontSendNotification);
    colourLabel.setText (tr ("Colour"), juce::dontSendNotification);

    for (const auto& item : kStyleItems)
        styleBox.addItem (item.text, item.id);
    styleBox.setTooltip (tr ("The style it learns from: the songs of that group in the library. It follows your Sound until you pick one."));
    // A change made with a notification counts as a pick. Code that makes the box follow the Sound
    // has to select with dontSendNotification, or stylePicked is set and the locks are lost.
    styleBox.onChange = [this] {
        stylePicked = true;
        clearLocks();
        updateButtons();
        repaint();
    };
    addAndMakeVisible (styleBox);

    colourBox.addItem (tr ("Major"), 1);
    colourBox.addItem (tr ("Minor"), 2);
    colourBox.addItem (tr ("Dominant"), 3);
    colourBox.setTooltip (tr ("Major or minor - the songs of that colour are its teachers. Dominant: a major song whose verse starts on a dominant on I (I9, I13, I7#9) - funk, soul, soft jazz; its pre-chorus and bridge take dominant colours too."));
    colourBox.onChange = [this] {
        clearLocks();
        updateButtons();
        repaint();
    };
    addAndMakeVisible (colourBox);

    newSongButton.setButtonText (tr ("New song"));
    newSongButton.setColour (juce::TextButton::buttonColourId, colours::accent.withAlpha ((juce::uint8) 0xd9));
    newSongButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff1e1e22));
    newSongButton.onClick = [this] { make (15); };

    const auto historyTip = tr ("The songs made before (until the project is closed).");
    prevButton.setButtonText ("<");
    prevButton.setTooltip (historyTip);
    prevButton.onClick = [this] { step (-1); };
    nextButton.setButtonText (">");
    nextButton.setTooltip (historyTip);
    nextButton.onClick = [this] { step (+1); };

    useButton.setButtonText (tr ("Use this song (C1-C4)"));
    useButton.setTooltip (tr ("Puts the whole song on the keys now: verse C1, pre-chorus C2, chorus C3, bridge C4 - every part a whole octave, as a song from the library. The way home, the suggestions and FORM work with it."));
    useButton.onClick = [this] { use (0); };
    saveButton.setButtonText (tr ("Save as + song"));
    saveButton.setTooltip (tr ("Keeps the song in the song list as '+ name', beside the library's songs of its style - in every project. The + shows it is yours."));
    saveButton.onClick = [this] { save(); };

    const char* const partTips[4] = {
        NEEDS_TRANS ("A new verse - the rest of the song stays. Locked chords stay too."),
        NEEDS_TRANS ("The next pre-chorus: it climbs and ends on V, into the chorus."),
        NEEDS_TRANS ("A new chorus - never starting on the verse's first chord. Locked chords stay."),
        NEEDS_TRANS ("The next bridge: it turns the song's colour around and comes back on V."),
    };
    // k is the part number that chipsOf takes, and its bit is the mask for make: button 2 passes 1
    // << 2 = 4, the chorus.
    for (int k = 0; k < 4; ++k)
    {
        partButtons[(size_t) k].setButtonText (tr ("New"));
        partButtons[(size_t) k].setTooltip (tr (partTips[k]));
        partButtons[(size_t) k].onClick = [this, k] { make (1u << k); };
    }

    for (auto* b : { &newSongButton, &prevButton, &nextButton, &useButton, &saveButton })
        addAndMakeVisible (*b);
    for (auto& b : partButtons)
        addAndMakeVisible (b);

    libraryLink.centred = false;
    libraryLink.setTooltip (tr ("The library: progressions in every style, ready to play. SONG LAB makes new ones."));
    libraryLink.onClick = [this] {
        if (onOpenLibrary)
            onOpenLibrary();
    };
    addAndMakeVisible (libraryLink);

    setTooltip (tr ("Hold a chord down to hear it. Click the lock on a verse or chorus chord to keep it: New then makes the chords around it."));
    status = tr ("Pick a style and a colour, then press New song.");
    updateButtons();
}

// A chord held while the host closes the window must still end.
ProgressionsPanel::~ProgressionsPanel()
{
    // The members are still alive in the destructor's body, so ownHost can serve this call. A host
    // passed in from outside has to outlive the panel.
    release();
}

// A position outside the history, such as -1, gives null. The pointer leads into the vector, so
// fetch it again after songs are added or removed.
const tolvane::LabSong* ProgressionsPanel::currentSong() const
{
    auto& h = processor.history();
    const int pos = processor.historyPos();
    return pos >= 0 && pos < (int) h.size() ? &h[(size_t) pos] : nullptr;
}

tolvane::LabSong* ProgressionsPanel::currentSong()
{
    // as_const picks the const overload; without it this would call itself.
    return const_cast<tolvane::LabSong*> (std::as_const (*this).currentSong());
}

const char* ProgressionsPanel::genGroupName (int group) noexcept
{
    return kGroupNames[std::clamp (group, 0, 16)];
}

// One matching major progression is enough. steps[0] is an index into the chord table and is
// range-checked before use: with steps[0] = 2 the opening chord is chords[2], not chords[0].
bool ProgressionsPanel::groupHasDominant (int group) noexcept
{
    for (const auto& p : tolvane::kProgressions)
        if (p.group == group && ! p.minor && p.stepCount > 0 && p.steps[0] >= 0 && p.steps[0] < tolvane::kEntries)
        {
            const auto& c = p.chords[p.steps[0]];
            if (c.fill == tolvane::kFillOwn && c.root % 12 == 0 && dominantOnI (c.quality))
                return true;
        }
    return false;
}

void ProgressionsPanel::clearLocks()
{
    std::fill (std::begin (verseLocks), std::end (verseLocks), false);
    std::fill (std::begin (chorusLocks), std::end (chorusLocks), false);
}

// Verse and chorus carry their own chords; the pre-chorus and bridge are only numbers that pick a
// template. A part outside 0..3 gives no chips.
std::vector<ProgressionsPanel::Chip> ProgressionsPanel::chipsOf (const tolvane::LabSong& song, int part) const
{
    std::vector<Chip> chips;
    if (part == 0 || part == 2)
    {
        const auto& p = part == 0 ? song.verse : song.chorus;
        for (int i = 0; i < std::clamp ((int) p.length, 0, tolvane::GenProg::kMaxChords); ++i)
        {
            const auto& c = p.chords[i];
            chips.push_back ({ c.root, c.quality, c.bass, juce::String::fromUTF8 (c.label != nullptr ? c.label : "") });
        }
        return chips;
    }
    const bool minor = song.verse.prog.minor;
    // The verse alone decides this, so a new verse can change the pre-chorus and bridge chips
    // while song.pre and song.bridge stay the same.
    const bool dominant = ! minor && genOpensOnDominant (song.verse);
    // The mask keeps the number within a block of four, and minor songs use the second block: pre
    // 5 gives entry 1 in major and 4 + 1 = 5 in minor.
    if (part == 1)
        addChips (chips, dominant ? tolvane::kPreChorusesDom[song.pre & 3] : tolvane::kPreChoruses[(minor ? 4 : 0) + (song.pre & 3)]);
    else if (part == 3)
    {
        const int parallel = song.parallel ? 1 : 0;
        // kBridges is read in blocks of four: major, major parallel, minor, minor parallel. A
        // minor song with parallel set and bridge 2 reads (1 + 2) * 4 + 2 = 14; in the dominant
        // table, parallel and bridge 2 read 4 + 2 = 6.
        addChips (chips, dominant ? tolvane::kBridgesDom[parallel * 4 + (song.bridge & 3)]
                                  : tolvane::kBridges[(parallel + 2 * (minor ? 1 : 0)) * 4 + (song.bridge & 3)]);
    }
    return chips;
}

void ProgressionsPanel::updateButtons()
{
    const int s = styleBox.getSelectedId();
    const int c = colourBox.getSelectedId();
    const auto* song = currentSong();

    const bool dominantOk = s >= 1 && groupHasDominant (s - 1);
    colourBox.setItemEnabled (3, dominantOk);
    // Silent, because a notification would run onChange, which calls this method again.
    if (! dominantOk && c == 3)
        colourBox.setSelectedId (1, juce::dontSendNotification);

    // Read again rather than taken from c, because the box may just have moved from 3 to 1.
    // Dominant and no selection count as major.
    const bool minor = colourBox.getSelectedId() == 2;
    bool teachable = false;
    if (s >= 1)
        for (const auto& p : tolvane::kProgressions)
            if (p.group == s - 1 && p.minor == minor)
            {
                teachable = true;
                break;
            }
    newSongButton.setEnabled (teachable);
    newSongButton.setTooltip (tr ("A whole new song in the style: verse, pre-chorus, chorus and bridge - chords the style's songs use, in steps they make. Never one of the library's songs, never one made before."));

    for (auto& b : partButtons)
        b.setEnabled (song != nullptr);
    const int pos = processor.historyPos();
    prevButton.setEnabled (pos > 0);

    const auto linkText = trf ("Or browse the %1 progressions in the library", tolvane::kNumSongs + processor.savedCount());
    if (linkText != libraryLink.text)
    {
        libraryLink.text = linkText;
        libraryLink.repaint();
    }
    libraryLink.setVisible (song == nullptr);

    // With three songs, position 1 still has a next one and position 2 has none.
    nextButton.setEnabled (pos >= 0 && pos + 1 < (int) processor.history().size());
    useButton.setEnabled (song != nullptr);
    saveButton.setEnabled (song != nullptr);
}
