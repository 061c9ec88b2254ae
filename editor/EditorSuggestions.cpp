/*
 * Gathers what the player has just played, the current parameters and the processor's made songs
 * into plain input structs, hands them to the tolvane::music functions, and puts the answers into
 * the window as key glows, the TRY NEXT line and key descriptions. Parameters come through one
 * cached lookup, rawParam. The made songs live in chordsProcessor.madeView, which is read in place
 * under stateLock. Methods that hold that lock call others that take it again, which works because
 * a JUCE CriticalSection can be re-entered by its own thread.
 */
#include "editor/PluginEditor.h"
#include "processor/ParameterIds.h"
#include "processor/PluginProcessor.h"
#include "shell/I18n.h"
#include "engine/library/SongNumbers.h"
#include "music/KeyDescription.h"

namespace
{
std::string translated (const char* text) { return tr (text).toStdString(); }
} // namespace

// Looks the parameter up once and keeps its atomic pointer, so later calls cost one map search and
// a load. An id without a parameter is cached as null and reads as 0. The map grows inside a const
// method without a lock, so calls belong on the message thread.
float TolvaneChordsEditor::rawParam (const char* id) const
{
    auto found = rawParamValues.find (id);
    if (found == rawParamValues.end())
        found = rawParamValues.emplace (id, chordsProcessor.apvts.getRawParameterValue (id)).first;
    return found->second != nullptr ? found->second->load() : 0.0f;
}

tolvane::music::FormView TolvaneChordsEditor::formView() const
{
    // The form steps as the processor keeps them; the count is read first, and a store
    // racing this read is put right by the next tick.
    tolvane::music::FormView form;
    const auto& p = chordsProcessor;
    // The clamp keeps the loop below inside the step arrays whatever count is loaded.
    form.count = juce::jlimit (0, tolvane::kMaxFormSteps, (int) p.formCount.load (std::memory_order_acquire));
    form.step = p.formStep.load (std::memory_order_relaxed);
    for (int i = 0; i < form.count; ++i)
    {
        form.kind[i] = p.formKind[i].load (std::memory_order_relaxed);
        form.playsOn[i] = p.formPlaysOn[i].load (std::memory_order_relaxed);
    }
    return form;
}

tolvane::music::PaletteSettings TolvaneChordsEditor::paletteSettings() const
{
    namespace id = tolvane::pid;
    tolvane::music::PaletteSettings s;
    s.progression = (int) rawParam (id::progression);
    s.modeMinor = rawParam (id::mode) > 0.5f;
    s.preVariant = (int) rawParam (id::preVariant);
    s.bridgeVariant = (int) rawParam (id::bridgeVariant);
    s.bridgeWay = (int) rawParam (id::bridgeWay);
    // Points at the processor's own copy, not a snapshot, so the caller must hold stateLock for as
    // long as it uses these settings.
    s.made = &chordsProcessor.madeView;
    return s;
}

int TolvaneChordsEditor::chorusIndex() const
{
    const juce::ScopedLock held (chordsProcessor.stateLock);
    namespace id = tolvane::pid;
    return tolvane::chorusIndex ((int) rawParam (id::chorusSong), (int) rawParam (id::progression),
                                 (int) rawParam (id::style), chordsProcessor.madeView);
}

int TolvaneChordsEditor::octaveForSuggestions() const
{
    return tolvane::music::octaveForSuggestions (chordsProcessor.lastPart.load(), formView(),
                                                 (int) rawParam (tolvane::pid::section));
}

int TolvaneChordsEditor::sectionForSuggestions() const
{
    return tolvane::music::sectionForSuggestions (chordsProcessor.lastPart.load(), formView(),
                                                  (int) rawParam (tolvane::pid::section));
}

// The made parts the window reads are the processor's message-side copies; a host
// may restore them from its own thread, so every read holds the state lock.
void TolvaneChordsEditor::currentPre (tolvane::BridgePalette& out) const
{
    const juce::ScopedLock held (chordsProcessor.stateLock);
    tolvane::music::currentPre (paletteSettings(), out);
}

void TolvaneChordsEditor::currentBridge (tolvane::BridgePalette& out) const
{
    const juce::ScopedLock held (chordsProcessor.stateLock);
    tolvane::music::currentBridge (paletteSettings(), out);
}

// root is a pitch class counted from the current key, not a note; the tick passes the relative
// value. The lock is held from start to end because the palette and the song record are drawn from
// madeView.
void TolvaneChordsEditor::updateSuggestions (int root, int quality)
{
    const juce::ScopedLock held (chordsProcessor.stateLock);
    namespace id = tolvane::pid;
    tolvane::music::SuggestionInput in;
    in.root = root;
    in.quality = quality;
    in.sound = (int) rawParam (id::style);
    in.section = sectionForSuggestions();
    in.octave = octaveForSuggestions();
    in.keyMinor = chordsProcessor.minorNow.load() != 0;
    in.parallelBridge = (int) rawParam (id::bridgeWay) == 1;
    const auto settings = paletteSettings();
    tolvane::BridgePalette palette {};
    // Octaves 1 and 3 are ranked from a chord palette, pre-chorus and bridge; the others from a
    // song record, where octave 0 takes the chosen progression and anything else the chorus.
    // palette is declared outside the branch because in.palette points at it until rank returns.
    if (in.octave == 1 || in.octave == 3)
    {
        (in.octave == 1 ? currentPre (palette) : currentBridge (palette));
        in.palette = &palette;
        in.paletteMinor = tolvane::music::paletteSongMinor (settings);
    }
    else
    {
        in.song = tolvane::songRecord (in.octave == 0 ? settings.progression : chorusIndex(), chordsProcessor.madeView);
    }
    for (int i = 0; i < 4; ++i)
        in.recentRoots[i] = suggestMemory.recentRoots[i];
    in.recentCount = suggestMemory.recentCount;
    in.sectionChordCount = suggestMemory.sectionChordCount;

    const auto result = tolvane::music::rank (in);
    bestMask = result.bestMask;
    otherMask = result.otherMask;
    tipsColour = tolvane::music::suggestionColour (octaveForSuggestions());
    tipsText = juce::String::fromUTF8 (tolvane::music::tryNextText (result, in.octave, translated).c_str());

    // What the player sees of them, repainted only where it changed: the glow on the
    // chord keys and the TRY NEXT line.
    if (playedRava.bestMask != bestMask || playedRava.otherMask != otherMask)
        playedRava.setSuggestions (bestMask, otherMask);
    if (tips.colour != juce::Colour (tipsColour))
    {
        tips.colour = juce::Colour (tipsColour);
        tips.repaint();
    }
    tips.setText (tipsText, juce::dontSendNotification);
}

// Builds the whole context anew on each call, so the text follows the current key, mode and
// parameters. The lock spans the call because c.made still points into the processor while
// describeKey runs.
juce::String TolvaneChordsEditor::describeKey (int note) const
{
    const juce::ScopedLock held (chordsProcessor.stateLock);
    namespace id = tolvane::pid;
    tolvane::music::KeyContext c;
    c.keyswitches = rawParam (id::keyswitches) > 0.5f;
    c.arpOn = rawParam (id::arpOn) > 0.5f;
    c.sound = (int) rawParam (id::style);
    const auto settings = paletteSettings();
    c.progression = settings.progression;
    c.chorus = chorusIndex();
    c.made = &chordsProcessor.madeView;
    currentPre (c.pre);
    currentBridge (c.bridge);
    c.paletteMinor = tolvane::music::paletteSongMinor (settings);
    c.keyNow = chordsProcessor.keyNow.load();
    c.minorNow = chordsProcessor.minorNow.load() != 0;
    return juce::String::fromUTF8 (tolvane::music::describeKey (c, note, translated).c_str());
}
