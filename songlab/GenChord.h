#pragma once

#include <cstdint>

namespace tolvane
{
// A chord of a made song and of the Song Lab's models. Two chords are the same chord
// when root, quality and bass agree; the label takes no part in it.
struct GenChord
{
    int32_t root = 0;
    int32_t quality = 0;
    int32_t bass = -1;       // -1 = root position
    const char* label = "";  // never null

    bool operator== (const GenChord& o) const noexcept { return root == o.root && quality == o.quality && bass == o.bass; }
    bool operator!= (const GenChord& o) const noexcept { return ! (*this == o); }
};
} // namespace tolvane
