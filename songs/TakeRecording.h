#pragma once

#include "engine/base/TakeQueue.h"
#include "engine/thru/ShownChords.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

// The take: what the take queue brought while Rec was on, kept on the message
// thread only, and the chord log it publishes for Thru. The processor is this
// record, so each member goes by its own name there.
namespace tolvane
{
struct TakeRecord
{
    juce::MidiMessageSequence takeSequence; // timestamps in beats, in time order
    std::vector<double> takeHarp;           // harp-run marks, beats, arrival order
    std::vector<double> takeAnchors;        // chord anchors, beats, arrival order
    std::vector<LoggedChord> loggedChords;  // arrival order
    bool loggedChordsDirty = false;         // a chord joined since the last publication
    ShownChordsBuffer shownChords;          // the published copies (Thru reads them)
};

// One record into the take.
void applyRecEvent (TakeRecord& take, const RecEvent& record);
// Every record ready in the queue into the take, then the chord log published when
// a chord arrived; the queue frees them only after that.
void drainRec (TakeRecord& take, RecRing& fifo);
// The first 256 logged chords as the newest published copy.
void publishChordLog (TakeRecord& take);
// Empties all four collections (the published copy stays).
void emptyTake (TakeRecord& take);
// Note-ons (velocity above 0) in the take.
int countTakeNoteOns (const TakeRecord& take);
} // namespace tolvane
