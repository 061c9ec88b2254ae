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
    drainRec();
    // The text is made here, from the take as it is at Stop; the disk's part runs on
    // the file thread, so that a slow disk never holds the message thread.
    const auto stamp = tolvane::takeStamp (takeClock());
    auto text = tolvane::takeFileText (*this, songName, stamp.iso);
    if (takeStores == nullptr)
        takeStores = std::make_unique<tolvane::FileJobs>();
    takeStores->add ([folder = takeFolder(), prefix = stamp.namePrefix, songName, text = std::move (text)]
    {
        // A file where the folder should be fails here too: nothing written, nothing pruned.
        if (! folder.createDirectory().wasOk() || ! folder.isDirectory())
            return;
        const auto written = tolvane::storeTakeFile (folder, prefix, songName, text);
        if (written != juce::File())
            tolvane::pruneTakeFiles (folder, written);
    });
}

void TolvaneChordsProcessor::waitForTakeStores()
{
    if (takeStores != nullptr)
        takeStores->waitUntilDone();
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
    takeSequence = std::move (read.events); // its notes matched into pairs already
    takeHarp = std::move (read.harp);
    takeAnchors = std::move (read.anchors);
    loggedChords = std::move (read.chords);
    tolvane::publishChordLog (*this);
    return true;
}
