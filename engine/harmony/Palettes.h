#pragma once

#include "engine/harmony/ChordTables.h"
#include "engine/base/Progression.h"

// The pre-chorus and bridge octaves play palettes: a short template laid on the keys,
// the spare keys filled by the fill rule. Read exactly like a song part.
namespace tolvane
{
struct BridgeTemplate
{
    int32_t count; // 3..5
    ChordItem chords[5];
};

struct BridgePalette
{
    ProgChord chords[kEntries];
    int32_t chordCount;
    int32_t steps[5];
    int32_t stepCount;
    int32_t kind; // set by the caller: -1 pre-chorus; bridge: parallel + 2 * minor
};

// Pre-chorus templates: row minor * 4 + variant.
extern const BridgeTemplate kPreChoruses[8];
// Pre-chorus templates of a major verse that starts on a dominant of the tonic: row variant.
extern const BridgeTemplate kPreChorusesDom[4];
// Bridge templates: row (parallel + 2 * minor) * 4 + variant.
extern const BridgeTemplate kBridges[16];
// Bridge templates of a dominant major verse: row parallel * 4 + variant.
extern const BridgeTemplate kBridgesDom[8];

// Lays the template's chords on entries (a repeated chord keeps one entry), then fills
// the rest. Kind is left 0. Allocates nothing.
BridgePalette makePalette (const BridgeTemplate& tpl, bool minor) noexcept;
} // namespace tolvane
