#pragma once

#include <cstdint>

// What each sound plays for each chord quality: the voicing rows, and the
// colours a solo step maps its qualities to.
namespace tolvane
{
// A voicing row: semitones above the root. A shape is placed as it stands;
// other rows are reduced to pitch classes and searched for.
struct VoicingRow
{
    int32_t count;
    int32_t intervals[4];
    bool shape;
};

constexpr int kExtendedQualities = 11; // 0..10 come from the sound's table
constexpr int kLiteralQualities = 13;  // 11..23 from a literal table, index quality - 11

extern const VoicingRow kRootless[kExtendedQualities];
extern const VoicingRow kSoul[kExtendedQualities];
extern const VoicingRow kFourths[kExtendedQualities];
extern const VoicingRow kGrips[kExtendedQualities];
extern const VoicingRow kDisco[kExtendedQualities];
extern const VoicingRow kPop[kExtendedQualities];
extern const VoicingRow kRock[kExtendedQualities];
extern const VoicingRow kWestCoast[kExtendedQualities];
extern const VoicingRow kJazzFunk[kExtendedQualities];

extern const VoicingRow kLiteral[kLiteralQualities];
extern const VoicingRow kLiteralBright[kLiteralQualities];

// The row a sound plays for a quality; the quality is clamped to 0..23 and an
// unknown sound plays the rootless table.
const VoicingRow& voicingRow (int quality, int sound) noexcept;

// The quality a solo step plays instead; soloColour 2 is "Full", anything else "Extended".
int soloColourQuality (int quality, int soloColour) noexcept;
} // namespace tolvane
