/*
 * Works out which chord keys to mark in each of four octaves and writes a legend line for each:
 * verse, pre-chorus, chorus and bridge, from the bottom up. tickSongMenus rebuilds the menus when
 * the style or the song list changes and then requests a new display through songDisplayKey.
 * tickSongDisplay gathers the inputs, compares them with those last shown and, if needed, hands
 * the same snapshot to buildSongDisplay. That fills the keyboard's masks and the legend. Song
 * records are looked up and read under the processor's stateLock.
 */
#include "editor/PluginEditor.h"
#include "engine/harmony/ChordTables.h"
#include "engine/harmony/KeySlots.h"
#include "engine/library/SongNumbers.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"

// The song display: the chord keys' guide on the played keyboard, octave by octave, and
// the legend line of the octave the suggestions are made in. Rebuilt only when one of
// its inputs changes, or when another part of the window asks (songDisplayKey = -2).
namespace
{
namespace id = tolvane::pid;
const juce::String star = juce::String::fromUTF8 ("\xe2\x98\x85");
const juce::String stepGap = "   ";

// What one octave shows. A count of -1 with empty masks stands for an octave without a song or
// palette, which plays the chords of the key.
struct Guide
{
    int count = -1;
    uint16_t main = 0, song = 0;
};

// Labels may hold characters beyond ASCII, so they are decoded as UTF-8; a null label becomes an
// empty string.
juce::String text (const char* s) { return juce::String::fromUTF8 (s != nullptr ? s : ""); }

int keyOf (int entry) { return tolvane::keyForProgIndex (juce::jlimit (0, 11, entry)); }

// The keys (bit = pitch class) of the entries of one weight.
void maskEntries (const tolvane::ProgChord* chords, int count, Guide& g)
{
    // An entry on key 7 sets bit 7, 0x80. Weights other than 1 and 2 mark nothing, and several
    // entries may share a key.
    for (int e = 0; e < juce::jlimit (0, tolvane::kEntries, count); ++e)
    {
        if (chords[e].weight == 2)
            g.main |= (uint16_t) (1u << keyOf (e));
        else if (chords[e].weight == 1)
            g.song |= (uint16_t) (1u << keyOf (e));
    }
}

juce::String stepsLine (const tolvane::ProgChord* chords, const int32_t* steps, int stepCount, int maxSteps, int octave)
{
    juce::StringArray out;
    // Steps index into chords and are clamped to its first twelve entries. Octave index 0 is
    // written as 1, so a main chord on key 0 there reads as the star, then C1, then its label.
    for (int s = 0; s < juce::jlimit (0, maxSteps, stepCount); ++s)
    {
        const int e = juce::jlimit (0, 11, (int) steps[s]);
        out.add ((chords[e].weight == 2 ? star : juce::String()) + tolvane::kSharpNames[keyOf (e)]
                 + juce::String (octave + 1) + " " + text (chords[e].label));
    }
    return out.joinIntoString (stepGap);
}

// The seven white keys of an octave that plays the chords of the key.
juce::String keyChordsLine (int sound, bool minor, int octave)
{
    static const int whites[7] = { 0, 2, 4, 5, 7, 9, 11 };
    juce::StringArray out;
    for (int j = 0; j < 7; ++j)
    {
        // The two tables are indexed differently: the minor one by pitch class, the major one by
        // style row and then by white key 0 to 6. For the fifth white key that is kHomeMinor[7]
        // but column 4 of the major row. The style has no effect in minor.
        const auto& chord = minor ? tolvane::kHomeMinor[whites[j]] : tolvane::kStyleMajor[juce::jlimit (0, 9, sound)][j];
        out.add (juce::String (tolvane::kSharpNames[whites[j]]) + juce::String (octave + 1) + " " + text (chord.label));
    }
    return out.joinIntoString (stepGap);
}
} // namespace

void TolvaneChordsEditor::tickSongMenus()
{
    const int style = (int) rawParam (id::style);
    const int version = chordsProcessor.songsVersion.load();
    if (style == menuStyle && version == menuLabStamp)
        return;
    menuStyle = style;
    menuLabStamp = version;
    rebuildSongMenus();
    // Forces the next tickSongDisplay to rebuild even if its inputs are equal, since a song's
    // content may have changed under the same number.
    songDisplayKey = -2;
}

TolvaneChordsEditor::SongDisplayInputs TolvaneChordsEditor::songDisplayInputs() const
{
    SongDisplayInputs in;
    in.octave = octaveForSuggestions();
    in.style = (int) rawParam (id::style);
    in.progression = (int) rawParam (id::progression);
    in.chorusSong = (int) rawParam (id::chorusSong);
    in.chorus = chorusIndex();
    in.preVariant = (int) rawParam (id::preVariant);
    in.bridgeVariant = (int) rawParam (id::bridgeVariant);
    in.bridgeWay = (int) rawParam (id::bridgeWay);
    // Progression 0 means no song is chosen, so the mode parameter decides between major and
    // minor. Otherwise the song's own flag does, and a song that cannot be found counts as major.
    if (in.progression < 1)
        in.songMinor = rawParam (id::mode) > 0.5f;
    else
    {
        const juce::ScopedLock held (chordsProcessor.stateLock);
        const auto* song = tolvane::songRecord (in.progression, chordsProcessor.madeView);
        in.songMinor = song != nullptr && song->minor;
    }
    in.minorNow = chordsProcessor.minorNow.load() != 0;
    return in;
}

void TolvaneChordsEditor::tickSongDisplay()
{
    // The inputs themselves are compared, not the fingerprint, because two different sets of
    // inputs can add up to the same number.
    const auto in = songDisplayInputs();
    if (songDisplayKey != -2 && in == songDisplayShown)
        return;
    songDisplayShown = in;
    // The inputs' fingerprint, for readers of songDisplayKey; any value but -2 answers
    // a request to rebuild. Wraps around in 32 bits.
    const uint32_t variants = 1000u * (uint32_t) in.preVariant + 100u * (uint32_t) in.bridgeVariant
                            + 10u * (uint32_t) in.bridgeWay + (in.songMinor ? 10000u : 0u) + 1u;
    // Summed as unsigned because signed overflow is undefined. With all inputs at zero, variants
    // is 1 and the key is 7919.
    songDisplayKey = (int) ((uint32_t) in.octave + 7u * (uint32_t) in.chorusSong + 131071u * (uint32_t) in.style
                            + 1000003u * (uint32_t) in.progression + 1009u * (uint32_t) in.chorus + 7919u * variants);
    // A sum that happens to land on -2 would look like a standing request and rebuild the display
    // at every tick, so it becomes -1.
    if (songDisplayKey == -2)
        songDisplayKey = -1;
    buildSongDisplay (in);
}

void TolvaneChordsEditor::buildSongDisplay (const SongDisplayInputs& in)
{
    // Item ids are the song number plus one, since a ComboBox keeps id 0 for no selection. No
    // notification is sent, so showing the state does not act as a choice by the user.
    verseSongBox.setSelectedId (in.progression + 1, juce::dontSendNotification);
    chorusSongBox.setSelectedId (in.chorusSong + 1, juce::dontSendNotification);

    bool changed = false;
    for (int i = 0; i < 4; ++i)
    {
        Guide g;
        juce::String line;
        if (i == 1 || i == 3)
        {
            tolvane::BridgePalette palette {};
            if (i == 1)
            {
                currentPre (palette);
                line = tr ("PRE-CHORUS") + "  (" + tr ("stays in the key, ends on V") + "):   ";
            }
            else
            {
                static const char* const colourName[] = { NEEDS_TRANS ("relative"), NEEDS_TRANS ("parallel"), NEEDS_TRANS ("relative"), NEEDS_TRANS ("parallel") };
                currentBridge (palette);
                line = tr ("BRIDGE") + "  (" + tr (colourName[juce::jlimit (0, 3, (int) palette.kind)]) + ", "
                     + tr ("ends on V") + "):   ";
            }
            g.count = palette.chordCount;
            maskEntries (palette.chords, tolvane::kEntries, g);
            // A palette's line stops after five steps, while a song's may run to kMaxSteps.
            line += stepsLine (palette.chords, palette.steps, palette.stepCount, 5, i);
        }
        else
        {
            const int n = i == 0 ? in.progression : in.chorus;
            const auto part = tr (i == 0 ? "VERSE" : "CHORUS");
            // Held until the line is built, because the record's name, chords and steps are read
            // through the pointer.
            const juce::ScopedLock held (chordsProcessor.stateLock);
            const auto* song = n >= 1 ? tolvane::songRecord (n, chordsProcessor.madeView) : nullptr;
            if (song != nullptr)
            {
                g.count = song->chordCount;
                maskEntries (song->chords, song->chordCount, g);
                line = part + "  " + text (song->name) + ":   "
                     + stepsLine (song->chords, song->steps, song->stepCount, tolvane::kMaxSteps, i);
            }
            else
            {
                // Uses minorNow, not songMinor, so this line follows the processor's current minor
                // state.
                line = part + "  " + tr ("the chords of the key") + ":   " + keyChordsLine (in.style, in.minorNow, i);
            }
        }
        songDisplayLines[i] = line;
        // The legend text can change while the marked keys stay the same; the keyboard is
        // repainted only when a count or mask differs.
        if (playedRava.partCount[i] != g.count || playedRava.mainMask[i] != g.main || playedRava.songMask[i] != g.song)
        {
            playedRava.partCount[i] = g.count;
            playedRava.mainMask[i] = g.main;
            playedRava.songMask[i] = g.song;
            changed = true;
        }
    }
    if (changed)
        playedRava.repaint();

    // All four lines are kept, but only the one for the suggestions' octave is shown, clamped to 0
    // to 3.
    ravaLegend.setText (songDisplayLines[juce::jlimit (0, 3, in.octave)] + "      " + star + " " + tr ("main chords")
                            + juce::String::fromUTF8 ("  \xc2\xb7 ") + tr ("the song") + "  - " + tr ("other keys: more that fit"),
                        juce::dontSendNotification);
    ravaLegend.setColour (juce::Label::textColourId, juce::Colour (0xffb9bcc4));
}
