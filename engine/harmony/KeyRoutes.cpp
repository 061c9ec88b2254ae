/*
 * Maps each key of the key-change octave to a move and applies it to a copy of the key in force,
 * so the caller has to store the result.
 */
#include "engine/harmony/KeyRoutes.h"

#include "engine/base/Pitch.h"
#include "engine/base/WindowText.h"

namespace tolvane
{
const KeyRoute kRoutes[12] {
    { 0, 0, NEEDS_TRANS ("back to the home key") },
    { 1, 1, NEEDS_TRANS ("lift +1") },
    { 1, 2, NEEDS_TRANS ("lift +2") },
    { 1, 3, NEEDS_TRANS ("lift +3") },
    { 1, 4, NEEDS_TRANS ("shared note, up a major 3rd") },
    { 1, 5, NEEDS_TRANS ("to the IV key") },
    { 1, -1, NEEDS_TRANS ("down a half step") },
    { 1, 7, NEEDS_TRANS ("to the V key") },
    { 1, -4, NEEDS_TRANS ("shared note, down a major 3rd") },
    { 2, 0, NEEDS_TRANS ("relative minor / major") },
    { 3, 0, NEEDS_TRANS ("same root, minor") },
    { 4, 0, NEEDS_TRANS ("same root, major") },
};

namespace
{
} // namespace

KeyInForce followRoute (int pc, KeyInForce now, KeyInForce home) noexcept
{
    const KeyRoute& route = kRoutes[pitchClass (pc)];
    KeyInForce next = now;
    switch (route.kind)
    {
        case 0: next = home; break;
        case 1: next.key = now.key + route.shift; break;
        case 2:
            // Minor to major goes up three semitones and back down again: A minor (9) gives 12,
            // which wraps to C major, and C major gives -3, which wraps to A minor.
            next.key = now.minor ? now.key + 3 : now.key - 3;
            next.minor = ! now.minor;
            break;
        case 3: next.minor = true; break;
        case 4: next.minor = false; break;
        default: break;
    }
    // One wrap covers both kinds that add: key 2 with shift -4 gives -2, then 10.
    next.key = pitchClass (next.key);
    return next;
}
} // namespace tolvane
