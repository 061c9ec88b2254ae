/*
 * Fills the spare entries in two passes, scale chords before colour chords; an appended root
 * counts as taken at once, so later candidates on it are skipped.
 */
#include "engine/harmony/FillRule.h"

#include "engine/base/Pitch.h"

namespace tolvane
{
namespace
{
bool hasRoot (const ProgChord (&chords)[kEntries], int count, int root) noexcept
{
    for (int i = 0; i < count; ++i)
        if (pitchClass (chords[i].root) == root)
            return true;
    return false;
}

void appendFill (ProgChord (&chords)[kEntries], int& count, int root, int code) noexcept
{
    chords[count++] = ProgChord { root, 0, -1, nullptr, code, 0 };
}
} // namespace

int applyFillRule (ProgChord (&chords)[kEntries], int count, bool minor) noexcept
{
    count = count < 0 ? 0 : (count > kEntries ? kEntries : count);
    for (const auto& pair : minor ? kMinRava : kMajRava)
        if (count < kEntries && ! hasRoot (chords, count, pair.root))
            appendFill (chords, count, pair.root, pair.code);
    for (int k : kColourOrder)
        if (count < kEntries && ! hasRoot (chords, count, kColourRoot[k]))
            appendFill (chords, count, kColourRoot[k], kFillColour + k);
    // The two passes together offer all twelve pitch classes, so the array is full here even when
    // it started empty or with repeated roots.
    return count;
}
} // namespace tolvane
