/*
 * Sums up a take in two stages: a plain note count, and, once recording is off, chords, length and
 * graces, all worked out from one cleaned note list.
 */
#include "songs/TakeAnalysis.h"

#include "songs/TakeChords.h"

#include <algorithm>
#include <cmath>

namespace tolvane
{
juce::String barsText (double beats)
{
    // Works in whole tenths and prints integers, so no locale matters: 10 beats are 25 tenths,
    // "2.5".
    const double tenths = std::round (beats / 4.0 * 10.0);
    // A take of a billion beats is already nonsense; keep the number printable.
    const auto t = (long long) (std::isfinite (tenths) ? std::clamp (tenths, -1e15, 1e15) : 0.0);
    const auto whole = t / 10, tenth = std::llabs (t % 10);
    // A whole part of 0 loses the sign, so -3 tenths needs the explicit "-" to print "-0.3".
    return (t < 0 && whole == 0 ? "-" : "") + juce::String (whole) + "." + juce::String (tenth);
}

TakeSummary summariseTake (const juce::MidiMessageSequence& take, bool recording, bool countGraces)
{
    TakeSummary s;
    for (const auto* e : take)
        if (e->message.isNoteOn (false))
            ++s.noteCount;
    if (s.noteCount == 0 || recording)
        return s;

    juce::MidiMessageSequence cleaned;
    const auto notes = takeNotes (take, cleaned);
    const auto chords = takeChords (notes);
    s.analysed = true;
    if (notes.empty())
        return s;
    s.chords = (int) chords.size();
    double first = notes.front().start, last = notes.front().end;
    for (const auto& n : notes)
    {
        first = std::min (first, n.start);
        // The last note to start need not be the last to end, so every end is compared.
        last = std::max (last, n.end);
    }
    s.bars = barsText (last - first);
    s.graces = countGraces ? (int) lateGraces (notes, chords).size() : 0;
    return s;
}
} // namespace tolvane
