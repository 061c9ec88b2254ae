#include "music/MelodyGuide.h"

#include "engine/base/Pitch.h"
#include "engine/harmony/ChordTables.h"

#include <initializer_list>

namespace tolvane
{
namespace
{
constexpr uint32_t setOf (std::initializer_list<int> members)
{
    uint32_t set = 0;
    for (int m : members)
        set |= uint32_t { 1 } << m;
    return set;
}

constexpr uint32_t kDominant = setOf ({ 3, 5, 6, 7, 10, 20, 23 });
constexpr uint32_t kSpice = kDominant & ~setOf ({ 3 });
constexpr uint32_t kMinorThird = setOf ({ 1, 2, 4, 8, 12, 16, 19, 21 });
constexpr uint32_t kMajorFamily = setOf ({ 0, 9, 11, 15, 17, 18 });
constexpr uint32_t kNoThird = setOf ({ 3, 13, 14, 22 }); // 13sus, sus2, sus4, 5

// Per quality: the chord tones and the colour candidates, as intervals above the root.
struct GuideRow
{
    uint16_t tones;
    uint16_t colours;
};

constexpr GuideRow row (std::initializer_list<int> tones, std::initializer_list<int> colours)
{
    return { (uint16_t) setOf (tones), (uint16_t) setOf (colours) };
}

constexpr GuideRow kGuideRows[kNumQualities] = {
    row ({ 0, 4, 7, 11 }, { 2, 9 }),       // maj9
    row ({ 0, 3, 7, 10 }, { 2, 5, 9 }),    // m9
    row ({ 0, 3, 7, 10 }, { 2, 5, 9 }),    // m11
    row ({ 0, 7, 10 }, { 2, 5, 9 }),       // 13sus
    row ({ 0, 3, 6, 8, 10 }, { 5 }),       // m7b5
    row ({ 0, 4, 8, 10 }, { 1, 3, 6 }),    // 7alt: its #9 a colour, never a chord tone
    row ({ 0, 4, 7, 10 }, { 2, 9 }),       // 9
    row ({ 0, 4, 7, 10 }, { 2, 9 }),       // 13
    row ({ 0, 3, 7, 9 }, { 2, 5 }),        // m6/9
    row ({ 0, 4, 7, 11 }, { 2, 6, 9 }),    // maj9#11
    row ({ 0, 4, 7, 10 }, { 3 }),          // 7#9
    row ({ 0, 4, 7 }, { 2, 9 }),           // major triad
    row ({ 0, 3, 7 }, { 2, 5, 10 }),       // m
    row ({ 0, 2, 7 }, { 5, 9 }),           // sus2
    row ({ 0, 5, 7 }, { 2, 9, 10 }),       // sus4
    row ({ 0, 4, 7 }, { 2, 9 }),           // add9
    row ({ 0, 3, 7 }, { 2, 5, 10 }),       // m(add9)
    row ({ 0, 4, 7, 9 }, { 2 }),           // 6
    row ({ 0, 4, 7, 11 }, { 2, 9 }),       // maj7
    row ({ 0, 3, 7, 10 }, { 2, 5, 9 }),    // m7
    row ({ 0, 4, 7, 10 }, { 2, 9 }),       // 7
    row ({ 0, 3, 6 }, { 9 }),              // dim
    row ({ 0, 7 }, { 2, 5, 10 }),          // 5
    row ({ 0, 4, 7, 10 }, { 2, 6, 9 }),    // 9#11
};

constexpr bool rowsAreSound()
{
    for (const auto& r : kGuideRows)
        if ((r.tones & 1) == 0 || (r.tones & r.colours) != 0 || ((r.tones | r.colours) >> 12) != 0)
            return false;
    return true;
}
static_assert (rowsAreSound(), "every chord holds its root, and no colour is also a chord tone");
static_assert ((kDominant & kMinorThird) == 0 && (kMinorThird & kMajorFamily) == 0, "the quality sets are apart");

constexpr uint16_t kMajorScale = (uint16_t) setOf ({ 0, 2, 4, 5, 7, 9, 11 });
constexpr uint16_t kMinorScale = (uint16_t) setOf ({ 0, 2, 3, 5, 7, 8, 10 }); // natural minor

bool inRange (int quality) noexcept { return quality >= 0 && quality < kNumQualities; }
bool member (uint32_t set, int quality) noexcept { return inRange (quality) && ((set >> quality) & 1) != 0; }

// A 12-bit pitch-class set moved up by n semitones (0..11).
uint16_t transpose (uint16_t set, int n) noexcept
{
    return (uint16_t) (((set << n) | (set >> (12 - n))) & 0xfff);
}

// The root and the quality's own intervals, folded into the octave.
uint16_t ownIntervals (int quality) noexcept
{
    uint16_t set = 1;
    for (int v : kQualIv[quality])
        set = (uint16_t) (set | (1u << (((v % 12) + 12) % 12)));
    return set;
}

bool has (uint16_t set, int pc) noexcept { return ((set >> pitchClass (pc)) & 1) != 0; }
uint16_t bit (int pc) noexcept { return (uint16_t) (1u << pitchClass (pc)); }
} // namespace

bool isGuideDominant (int quality) noexcept { return member (kDominant, quality); }
bool isGuideSpice (int quality) noexcept { return member (kSpice, quality); }
bool isGuideMinorThird (int quality) noexcept { return member (kMinorThird, quality); }
bool isGuideMajorFamily (int quality) noexcept { return member (kMajorFamily, quality); }

uint16_t guideChordTones (int quality) noexcept { return inRange (quality) ? kGuideRows[quality].tones : 0; }
uint16_t guideColourCandidates (int quality) noexcept { return inRange (quality) ? kGuideRows[quality].colours : 0; }

MelodyGuide makeMelodyGuide (int key, bool minor, int root, int quality) noexcept
{
    MelodyGuide guide;
    if (! inRange (quality))
        return guide;

    const int c = pitchClass (root);
    const uint16_t scale = transpose (minor ? kMinorScale : kMajorScale, pitchClass (key));
    const uint16_t tones = transpose (kGuideRows[quality].tones, c);
    uint16_t colours = transpose (kGuideRows[quality].colours, c);
    const uint16_t own = transpose (ownIntervals (quality), c); // the notes the chord itself has
    const bool dominant = isGuideDominant (quality);

    // Outside a dominant chord an out-of-key colour moves a semitone into the key, down
    // first, onto a note that is not already a chord tone; a tension the chord itself
    // has (Dbmaj9's Eb in C) stays where it is.
    if (! dominant)
        for (int p = 0; p < 12; ++p)
        {
            if (! has (colours, p) || has (scale, p) || has (own, p))
                continue;
            colours = (uint16_t) (colours & ~bit (p));
            if (has (scale, p - 1) && ! has (tones, p - 1))
                colours |= bit (p - 1);
            else if (has (scale, p + 1) && ! has (tones, p + 1))
                colours |= bit (p + 1);
        }

    // Notes of the key a step or a sixth above the root colour every chord; the #11 a
    // major chord, the 11 a minor-third chord.
    for (int p = 0; p < 12; ++p)
    {
        if (! has (scale, p) || has (tones, p) || has (colours, p))
            continue;
        const int i = pitchClass (p - c);
        if (i == 2 || i == 9 || (i == 6 && isGuideMajorFamily (quality)) || (i == 5 && isGuideMinorThird (quality)))
            colours |= bit (p);
    }

    // A colour a semitone above a chord tone rubs a minor ninth against it; over a chord
    // that is not a dominant it is only a note of the key, unless the chord has it.
    if (! dominant)
        for (int p = 0; p < 12; ++p)
            if (has (colours, p) && has (tones, p - 1) && ! has (own, p))
                colours = (uint16_t) (colours & ~bit (p));

    for (int p = 0; p < 12; ++p)
        guide.role[p] = has (tones, p)     ? MelodyRole::land
                      : has (colours, p)   ? MelodyRole::colour
                      : has (scale, p)     ? MelodyRole::passing
                                           : MelodyRole::avoid;

    // The blue third over a dominant chord, where it is not already a tone of the chord.
    const int blue = pitchClass (c + 3);
    if (isGuideSpice (quality) && guide.role[blue] != MelodyRole::land && guide.role[blue] != MelodyRole::colour)
        guide.role[blue] = MelodyRole::spice;

    // A note the chord sounds is never one to avoid.
    for (int p = 0; p < 12; ++p)
        if (has (own, p) && guide.role[p] == MelodyRole::avoid)
            guide.role[p] = MelodyRole::colour;
    return guide;
}

const char* guideIntervalLabel (int interval, int quality) noexcept
{
    switch (pitchClass (interval))
    {
        case 0: return "R";
        case 1: return "b9";
        case 2: return "9";
        case 3: return isGuideMinorThird (quality) ? "3" : (isGuideDominant (quality) ? "#9" : "b3");
        case 4: return "3";
        case 5: return "11";
        case 6: return quality == 4 || quality == 21 ? "b5" : "#11";
        case 7: return "5";
        case 8: return "b13";
        case 9: return "13";
        case 10: return (guideChordTones (quality) & (1u << 10)) != 0 ? "7" : "b7";
        default: return "7";
    }
}

bool isGuideThirdOrSeventh (int interval, int quality) noexcept
{
    if (! inRange (quality))
        return false;
    const int i = pitchClass (interval);
    if (i == 3 || i == 4)
        return i == (isGuideMinorThird (quality) ? 3 : 4) && ! member (kNoThird, quality);
    if (i == 10 || i == 11)
        for (int v : kQualIv[quality])
            if (v == i)
                return true;
    return false;
}
} // namespace tolvane
