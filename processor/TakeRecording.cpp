#include "processor/PluginProcessor.h"

// The take's side of the processor, message thread only.

void TolvaneChordsProcessor::drainRec()
{
    tolvane::drainRec (*this, recFifo);
}

void TolvaneChordsProcessor::applyRecEvent (const RecEvent& record)
{
    tolvane::applyRecEvent (*this, record);
}

void TolvaneChordsProcessor::clearTake()
{
    drainRec();
    tolvane::emptyTake (*this);
    tolvane::publishChordLog (*this);
}
