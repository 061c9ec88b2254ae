/*
 * Tests a part's chord and step counts; a song passes only with both parts.
 */
#include "songlab/LabSong.h"

namespace tolvane
{
bool partPlayable (const GenProg& part) noexcept { return part.length >= 1 && part.prog.stepCount >= 1; }

bool LabSong::playable() const noexcept { return partPlayable (verse) && partPlayable (chorus); }
} // namespace tolvane
