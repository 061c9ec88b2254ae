#pragma once

#include "engine/frame/BlockFrame.h"
#include "engine/keys/ChordEngine.h"
#include "engine/base/PublishedState.h"
#include "engine/library/SongNumbers.h"

namespace tolvane
{
// Points the engine's four part records at the verse song, the chorus song and the
// two palettes, each only when its cache key changed, so the pointers stay put
// from block to block.
void loadSongRecords (ChordEngine& engine, BlockFrame& frame, PublishedState& words,
                      const RawParams& raw, const MadeSlots& made) noexcept;
} // namespace tolvane
