#pragma once

#include "songs/TakeNotes.h"

#include <cstddef>
#include <utility>
#include <vector>

// A take's notes read as chords with a bass, and the grace notes crushed into them.
// Plain functions over note lists; indices are positions in the list passed in.
namespace tolvane
{
struct TakeChord
{
    double start = 0.0;
    double end = 0.0;
    int bass = -1;         // -1: no bass
    int bassVelocity = 0;
    int octave = -1;       // bass + 12 when the chord holds it too, else -1
    int bassChannel = 1;
    std::vector<size_t> notes;
};

// (grace, main): two notes of one chord.
using GracePair = std::pair<size_t, size_t>;

// Chords sorted by start. Notes starting within 0.2 beat of a window's first note
// form its chord; a short note that leads into a near neighbour is a grace
// candidate and joins the chord nearest its end instead.
std::vector<TakeChord> takeChords (const std::vector<TakeNote>& notes);

// True when the short note at `index` leads into another note 1 to 4 semitones
// away that starts near its end (the grace-candidate test of takeChords).
bool isGraceCandidate (const std::vector<TakeNote>& notes, size_t index);

// The grace notes of each chord that sounded after their key: each short note
// paired with the first note of its chord, 1 or 2 semitones away, that starts just
// after it as it ends. `chords` must come from takeChords of the same list.
std::vector<GracePair> lateGraces (const std::vector<TakeNote>& notes, const std::vector<TakeChord>& chords);
} // namespace tolvane
