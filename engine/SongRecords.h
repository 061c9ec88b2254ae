#pragma once

#include "engine/BlockFrame.h"
#include "engine/ChordEngine.h"
#include "engine/PublishedState.h"
#include "engine/SongNumbers.h"

namespace tolvane
{
// Points the engine's four part records at the verse song, the chorus song and the
// two palettes, each only when its cache key changed, so the pointers stay put
// from block to block.
void loadSongRecords (ChordEngine& engine, BlockFrame& frame, PublishedState& words,
                      const RawParams& raw, const MadeSlots& made) noexcept;
} // namespace tolvane
