// songc runs before the library it compiles exists. It hands its rows to the Song
// Lab's loop and family functions; the ones that read the compiled library instead
// would find this empty table, and songc calls none of them.
#include "engine/library/SongLibrary.h"

namespace tolvane
{
const Progression kProgressions[kNumSongs] = {};
} // namespace tolvane
