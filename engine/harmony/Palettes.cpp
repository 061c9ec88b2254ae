/*
 * Holds the chord sequences for pre-choruses and bridges and turns one into a playable palette.
 * makePalette stores each distinct chord once, records the sequence as indices into those entries,
 * and lets applyFillRule complete the twelve. The templates give roots above the key, so a palette
 * holds for any key of its mode. Every template ends on the chord seven semitones above the key.
 */
#include "engine/harmony/Palettes.h"

#include "engine/harmony/FillRule.h"

namespace tolvane
{
// Variants 0 to 3 are for major and 4 to 7 for minor; preChorusTemplate relies on that split.
const BridgeTemplate kPreChoruses[8] = {
    { 4, { { 2, 1, "ii9" }, { 4, 2, "iii11" }, { 5, 0, "IVmaj9" }, { 7, 3, "V13sus" } } },
    { 4, { { 5, 0, "IVmaj9" }, { 4, 2, "iii11" }, { 2, 1, "ii9" }, { 7, 3, "V13sus" } } },
    { 3, { { 9, 1, "vi9" }, { 5, 0, "IVmaj9" }, { 7, 3, "V13sus" } } },
    { 4, { { 5, 0, "IVmaj9" }, { 9, 1, "vi9" }, { 2, 1, "ii9" }, { 7, 5, "V7alt" } } },
    { 4, { { 5, 1, "iv9" }, { 8, 0, "bVImaj9" }, { 10, 6, "bVII9" }, { 7, 5, "V7alt" } } },
    { 3, { { 8, 0, "bVImaj9" }, { 10, 6, "bVII9" }, { 7, 3, "V13sus" } } },
    { 4, { { 3, 0, "bIIImaj9" }, { 5, 1, "iv9" }, { 8, 0, "bVImaj9" }, { 7, 5, "V7alt" } } },
    { 4, { { 5, 1, "iv9" }, { 3, 0, "bIIImaj9" }, { 2, 4, "ii7b5" }, { 7, 5, "V7alt" } } },
};

const BridgeTemplate kPreChorusesDom[4] = {
    { 4, { { 2, 1, "ii9" }, { 4, 2, "iii11" }, { 5, 6, "IV9" }, { 7, 3, "V13sus" } } },
    { 4, { { 5, 6, "IV9" }, { 10, 6, "bVII9" }, { 5, 7, "IV13" }, { 7, 10, "V7#9" } } },
    { 3, { { 9, 1, "vi9" }, { 5, 7, "IV13" }, { 7, 3, "V13sus" } } },
    { 4, { { 3, 6, "bIII9" }, { 5, 6, "IV9" }, { 10, 6, "bVII9" }, { 7, 5, "V7alt" } } },
};

// Four variants for each bridgeKind value, in its order: major, parallel major, minor, parallel
// minor. Parallel minor with variant 2 is 3 * 4 + 2, entry 14.
const BridgeTemplate kBridges[16] = {
    { 4, { { 9, 1, "vi9" }, { 4, 2, "iii11" }, { 5, 0, "IVmaj9" }, { 7, 7, "V13" } } },
    { 5, { { 9, 1, "vi9" }, { 2, 1, "ii9" }, { 4, 2, "iii11" }, { 5, 0, "IVmaj9" }, { 7, 3, "V13sus" } } },
    { 4, { { 9, 1, "vi9" }, { 5, 0, "IVmaj9" }, { 2, 1, "ii9" }, { 7, 7, "V13" } } },
    { 4, { { 9, 1, "vi9" }, { 4, 2, "iii11" }, { 2, 1, "ii9" }, { 7, 5, "V7alt" } } },
    { 4, { { 8, 0, "bVImaj9" }, { 10, 6, "bVII9" }, { 5, 1, "iv9" }, { 7, 5, "V7alt" } } },
    { 4, { { 8, 0, "bVImaj9" }, { 5, 1, "iv9" }, { 10, 7, "bVII13" }, { 7, 7, "V13" } } },
    { 4, { { 8, 0, "bVImaj9" }, { 3, 0, "bIIImaj9" }, { 10, 6, "bVII9" }, { 7, 5, "V7alt" } } },
    { 5, { { 8, 0, "bVImaj9" }, { 10, 6, "bVII9" }, { 3, 0, "bIIImaj9" }, { 5, 1, "iv9" }, { 7, 3, "V13sus" } } },
    { 4, { { 3, 0, "bIIImaj9" }, { 10, 6, "bVII9" }, { 8, 0, "bVImaj9" }, { 7, 5, "V7alt" } } },
    { 4, { { 3, 0, "bIIImaj9" }, { 8, 0, "bVImaj9" }, { 5, 1, "iv9" }, { 7, 5, "V7alt" } } },
    { 4, { { 3, 0, "bIIImaj9" }, { 10, 6, "bVII9" }, { 1, 9, "bIImaj9#11" }, { 7, 5, "V7alt" } } },
    { 5, { { 3, 0, "bIIImaj9" }, { 8, 0, "bVImaj9" }, { 10, 7, "bVII13" }, { 5, 1, "iv9" }, { 7, 5, "V7alt" } } },
    { 4, { { 5, 6, "IV9" }, { 0, 0, "Imaj9" }, { 2, 1, "ii9" }, { 7, 7, "V13" } } },
    { 4, { { 5, 6, "IV9" }, { 0, 0, "Imaj9" }, { 2, 6, "II9" }, { 7, 5, "V7alt" } } },
    { 4, { { 5, 6, "IV9" }, { 2, 1, "ii9" }, { 0, 0, "Imaj9" }, { 7, 3, "V13sus" } } },
    { 5, { { 5, 6, "IV9" }, { 9, 1, "vi9" }, { 2, 1, "ii9" }, { 0, 0, "Imaj9" }, { 7, 7, "V13" } } },
};

// The second four are the parallel bridges. Both halves are for major, as minor never reaches this
// table.
const BridgeTemplate kBridgesDom[8] = {
    { 4, { { 9, 1, "vi9" }, { 2, 6, "II9" }, { 5, 6, "IV9" }, { 7, 7, "V13" } } },
    { 4, { { 9, 1, "vi9" }, { 5, 7, "IV13" }, { 10, 6, "bVII9" }, { 7, 3, "V13sus" } } },
    { 4, { { 9, 1, "vi9" }, { 4, 10, "III7#9" }, { 5, 6, "IV9" }, { 7, 5, "V7alt" } } },
    { 4, { { 9, 1, "vi9" }, { 2, 1, "ii9" }, { 3, 6, "bIII9" }, { 7, 7, "V13" } } },
    { 4, { { 8, 0, "bVImaj9" }, { 10, 6, "bVII9" }, { 5, 6, "IV9" }, { 7, 10, "V7#9" } } },
    { 4, { { 8, 0, "bVImaj9" }, { 3, 6, "bIII9" }, { 10, 7, "bVII13" }, { 7, 5, "V7alt" } } },
    { 4, { { 8, 0, "bVImaj9" }, { 5, 1, "iv9" }, { 10, 6, "bVII9" }, { 7, 7, "V13" } } },
    { 5, { { 8, 0, "bVImaj9" }, { 10, 6, "bVII9" }, { 3, 6, "bIII9" }, { 5, 6, "IV9" }, { 7, 3, "V13sus" } } },
};

BridgePalette makePalette (const BridgeTemplate& tpl, bool minor) noexcept
{
    BridgePalette pal {};
    const int count = tpl.count < 0 ? 0 : (tpl.count > 5 ? 5 : tpl.count);
    int entries = 0;
    for (int i = 0; i < count; ++i)
    {
        const ChordItem& c = tpl.chords[i];
        int e = 0;
        // Looks for an entry with the same root and quality. A sequence A B A would store two
        // entries and the steps 0, 1, 0, while IV9 and IV13 share a root but differ in quality and
        // keep an entry each.
        while (e < entries && ! (pal.chords[e].fill == kFillOwn && pal.chords[e].root == c.root
                                 && pal.chords[e].quality == c.quality))
            ++e;
        // The last field is 2 for the first and last chords of the sequence and 1 between them; a
        // chord that comes back keeps the value of its first appearance.
        if (e == entries)
            pal.chords[entries++] = { c.root, c.quality, -1, c.label, kFillOwn, (i == 0 || i == count - 1) ? 2 : 1 };
        pal.steps[pal.stepCount++] = e;
    }
    // Must follow the loop: the fill skips roots already present and appends behind the own
    // chords, so the step indices stay valid. Own roots 2, 4, 5 and 7 in major gain 0, 9 and 11
    // from the scale, then 10, 8, 3, 1 and 6 from the colour chords.
    pal.chordCount = applyFillRule (pal.chords, entries, minor);
    return pal;
}
} // namespace tolvane
