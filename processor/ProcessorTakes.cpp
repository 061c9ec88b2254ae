#include "processor/PluginProcessor.h"

#include "platform/UserFolders.h"
#include "songs/TakeFile.h"

// Take files on the processor: Stop stores the take, the Takes menu loads one
// back. Message thread, as the take itself.

juce::File TolvaneChordsProcessor::takeFolder()
{
    return tolvane::dataFolder().getChildFile ("Takes");
}

void TolvaneChordsProcessor::saveTakeToFolder (const juce::String& songName)
{
    drainRec();
    if (takeSequence.getNumEvents() == 0)
        return;
    const auto folder = takeFolder();
    // A file where the folder should be fails here too: nothing written, nothing pruned.
    if (! folder.createDirectory().wasOk() || ! folder.isDirectory())
        return;
    drainRec();
    const auto stamp = tolvane::takeStamp (takeClock());
    const auto text = tolvane::takeFileText (*this, songName, stamp.iso);
    const auto written = tolvane::storeTakeFile (folder, stamp.namePrefix, songName, text);
    if (written != juce::File())
        tolvane::pruneTakeFiles (folder, written);
}

bool TolvaneChordsProcessor::loadTake (const juce::File& file)
{
    // Read and checked whole first: a damaged file leaves the take as it was, which
    // may be one whose store failed.
    tolvane::TakeRead read;
    if (! tolvane::readTakeFile (file, read) || read.events.getNumEvents() == 0)
        return false;
    drainRec();
    tolvane::emptyTake (*this);
    takeSequence = std::move (read.events);
    takeSequence.updateMatchedPairs();
    takeHarp = std::move (read.harp);
    takeAnchors = std::move (read.anchors);
    loggedChords = std::move (read.chords);
    tolvane::publishChordLog (*this);
    return true;
}
