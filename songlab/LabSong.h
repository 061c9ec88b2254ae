#pragma once

#include "songlab/GenProg.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tolvane
{
// A Song Lab song: a made verse and chorus with the pre-chorus and bridge
// choices, its number and, once saved, its name. Both parts point into
// themselves, so a copy or a move sets their self-references anew (GenProg's own
// copy and move), never byte for byte.
// Message thread only.
struct LabSong
{
    GenProg verse;             // its number is the song's number
    GenProg chorus;            // its number is the song's number + 1000
    int32_t pre = 0;           // pre-chorus template variant 0..3 ("preVariant")
    int32_t bridge = 0;        // bridge template variant 0..3 ("bridgeVariant")
    bool parallel = false;     // the bridge takes the parallel templates ("bridgeWay" 1)
    int32_t number = 0;        // the song's Song Lab number
    std::string name;          // UTF-8; empty for a song never saved
    // Attributes of its element in the Song Lab file that this version does not
    // read (a newer version's), name and value as read: written back after ours.
    std::vector<std::pair<std::string, std::string>> extra;

    LabSong() = default;
    LabSong (const LabSong& other) = default;
    LabSong (LabSong&& other) noexcept = default;
    LabSong& operator= (const LabSong& other) = default;
    LabSong& operator= (LabSong&& other) noexcept = default;

    // Both parts have a chord and a step.
    bool playable() const noexcept;
};

// A part that has a chord and a step, as the slots and the Song Lab file take.
bool partPlayable (const GenProg& part) noexcept;
} // namespace tolvane
