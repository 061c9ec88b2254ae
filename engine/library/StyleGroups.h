#pragma once

#include <cstdint>

// The library's 17 style groups: names as the window shows them, how many songs of
// each mode a group holds, its default song, and which group each sound belongs to.
namespace tolvane
{
constexpr int kNumGroups = 17;

inline constexpr const char* kGroupName[kNumGroups] = {
    "Lounge / Chill", "Jazz", "Soul", "Neo-soul", "Funk", "Disco", "Pop", "Rock", "Yacht Rock",
    "Transitions", "Riff", "Studio Pop 85", "Sixties sophisticated", "Brazil", "Modern Pop",
    "K-pop", "Jazz-Funk",
};

// Songs per group: { major, minor }.
inline constexpr int32_t kGroupSongs[kNumGroups][2] = {
    { 47, 14 }, { 39, 11 }, { 36, 9 }, { 32, 13 }, { 25, 15 }, { 19, 21 }, { 60, 17 }, { 24, 13 }, { 71, 17 },
    { 22, 3 }, { 24, 9 }, { 30, 8 }, { 31, 3 }, { 29, 15 }, { 23, 12 }, { 29, 6 }, { 27, 8 },
};

// The song a group starts on (every one is major).
inline constexpr int32_t kDefaultProgression[kNumGroups] = {
    331, 28, 51, 71, 94, 112, 121, 152, 165, 323, 332, 484, 564, 528, 588, 610, 718,
};

// Sounds 0..8 are groups 0..8; Jazz-Funk (9) and above is group 16.
constexpr int groupForSound (int sound) noexcept
{
    return sound < 9 ? (sound < 0 ? 0 : sound) : 16;
}
} // namespace tolvane
