/*
 * Keeps the engine's four chord parts in step with the chosen songs, mode and palette settings. In
 * firstStep and stepCountOf, index 0 is the verse, 1 the pre-chorus, 2 the chorus and 3 the
 * bridge. The song numbers last loaded are kept in the frame; MadeHandOver::take sets them to -1
 * to force a reload, so it has to run first.
 */
#include "engine/frame/SongRecords.h"

#include "engine/library/VerseSong.h"

#include <algorithm>

namespace tolvane
{
namespace
{
void loadPart (ChordEngine& e, ChordEngine::PartRecord& part, int index, const Progression* r) noexcept
{
    // Without a record the part is emptied, so no pointer to the previous song's chords stays
    // behind.
    if (r == nullptr)
    {
        part = {};
        e.firstStep[index] = 0;
        e.stepCountOf[index] = 0;
        return;
    }
    part = { r->chords, clampedChordCount (*r), r->minor };
    const int steps = std::clamp<int> (r->stepCount, 0, kMaxSteps);
    // The first step is read only when there is one; an empty list gives 0.
    e.firstStep[index] = steps > 0 ? r->steps[0] : 0;
    e.stepCountOf[index] = steps;
}

void loadPalette (ChordEngine& e, ChordEngine::PartRecord& part, int index, const BridgePalette& p, bool minor) noexcept
{
    part = { p.chords, std::clamp<int> (p.chordCount, 0, kEntries), minor };
    const int steps = std::clamp<int> (p.stepCount, 0, 5);
    e.firstStep[index] = steps > 0 ? p.steps[0] : 0;
    e.stepCountOf[index] = steps;
}
} // namespace

void loadSongRecords (ChordEngine& e, BlockFrame& frame, PublishedState& words, const RawParams& raw, const MadeSlots& made) noexcept
{
    const int progression = std::clamp ((int) raw[Param::progression], 0, kLastSongNumber);
    // The number is clamped to 0 or more, so a stored -1 never matches and the record is loaded.
    if (progression != frame.songShown)
    {
        frame.songShown = progression;
        words.songPlaying.store (progression, kRelaxed);
        loadPart (e, e.verseChords, 0, songRecord (progression, made));
    }

    // Worked out in every call, because the mode can change while the song number stays the same.
    const bool minor = verseMinor (progression, raw[Param::mode] > 0.5f, made);
    const bool dominant = verseOnDominant (progression, made);

    auto& palettes = frame.palettes;
    // The result is a set of flags, so a change that rebuilds one palette leaves the other part
    // alone.
    const int rebuilt = palettes.update (minor, dominant, (int) raw[Param::preVariant], (int) raw[Param::bridgeVariant],
                                         (int) raw[Param::bridgeWay]);
    if ((rebuilt & PaletteCache::preChorusRebuilt) != 0)
        loadPalette (e, e.preChords, 1, palettes.preChorus, minor);
    if ((rebuilt & PaletteCache::bridgeRebuilt) != 0)
        loadPalette (e, e.bridgeChords, 3, palettes.bridge, minor);

    const int sound = std::clamp ((int) raw[Param::style], 0, 9);
    // The choice also depends on the verse song and the sound, but the record is loaded only when
    // the resulting number differs.
    const int chorus = std::clamp (chorusIndex ((int) raw[Param::chorusSong], (int) raw[Param::progression], sound, made), 0, kLastSongNumber);
    if (chorus != frame.chorusShown)
    {
        frame.chorusShown = chorus;
        words.chorusPlaying.store (chorus, kRelaxed);
        loadPart (e, e.chorusChords, 2, songRecord (chorus, made));
    }
}
} // namespace tolvane
