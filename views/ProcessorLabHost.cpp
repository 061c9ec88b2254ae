/*
 * Passes the panel's calls on to the processor, taking the state lock around generator calls, song
 * records and the counts. Calls made under the lock return plain values or fill the caller's
 * object. Parameter reads are atomic loads and take no lock. The panel constructor that binds a
 * panel to the processor is here too.
 */
#include "views/ProcessorLabHost.h"

#include "processor/PluginProcessor.h"
#include "views/ProgressionsPanel.h"

// The host is created first because the delegated constructor needs a reference to it and already
// calls it while setting up the buttons.
ProgressionsPanel::ProgressionsPanel (TolvaneChordsProcessor& p)
    : ProgressionsPanel (*new ProcessorLabHost (p))
{
    // A delegating constructor cannot initialise members itself, so ownership is taken here. A
    // panel built straight on a host leaves ownHost null, and that host stays its caller's to
    // delete.
    ownHost.reset (&processor);
}

// The generator's remembered set is shared with the host's state calls: the state lock.
bool ProcessorLabHost::makePart (int group, bool minor, int length, const tolvane::GenChord* const* locks, int number,
                                 tolvane::GenProg& out)
{
    const juce::ScopedLock sl (processor.stateLock);
    return processor.progGen.make (group, minor, length, locks, number, out);
}

int ProcessorLabHost::typicalLen (int group, bool minor)
{
    const juce::ScopedLock sl (processor.stateLock);
    return processor.progGen.typicalLen (group, minor);
}

std::mt19937& ProcessorLabHost::rng() { return processor.progGen.rng; }
std::vector<tolvane::LabSong>& ProcessorLabHost::history() { return processor.labHistory; }
int32_t& ProcessorLabHost::historyPos() { return processor.labHistoryPos; }

int32_t ProcessorLabHost::madeCount() const
{
    const juce::ScopedLock sl (processor.stateLock);
    return processor.madeCount;
}

void ProcessorLabHost::setMadeCount (int32_t count)
{
    const juce::ScopedLock sl (processor.stateLock);
    processor.madeCount = count;
}

// saveLab and writeLab replace the saved list under the state lock.
int ProcessorLabHost::savedCount() const
{
    const juce::ScopedLock sl (processor.stateLock);
    return (int) processor.labSongs.size();
}

bool ProcessorLabHost::useLab (const tolvane::LabSong& song) { return processor.useLab (song); }
bool ProcessorLabHost::saveLab (tolvane::LabSong song, const juce::String& name) { return processor.saveLab (std::move (song), name); }

// The record moves only under the state lock: its two facts are read under it.
SongLabHost::SongFacts ProcessorLabHost::songFacts (int number) const
{
    const juce::ScopedLock sl (processor.stateLock);
    // A number below 1 skips the lookup and gives the same default facts as a null record.
    const auto* r = number >= 1 ? processor.songRecord (number) : nullptr;
    return r != nullptr ? SongFacts { true, r->group, r->minor } : SongFacts {};
}

bool ProcessorLabHost::verseOnDominant() const
{
    const juce::ScopedLock sl (processor.stateLock);
    return processor.verseOnDominant();
}

float ProcessorLabHost::value (Value which) const
{
    // Whatever is not key, mode or style reads the progression, so a further Value needs its own
    // branch. A null parameter pointer reads as 0.
    const std::atomic<float>* v = which == Value::key     ? processor.keyParam
                                  : which == Value::mode  ? processor.modeParam
                                  : which == Value::style ? processor.styleParam
                                                          : processor.progressionParam;
    return v != nullptr ? v->load() : 0.0f;
}

SongLabHost::Audition ProcessorLabHost::audition()
{
    // The braces fill Audition by position, so this order has to match its declaration.
    return { processor.auditionRoot, processor.auditionQuality, processor.auditionBass, processor.auditionPress,
             processor.auditionRelease };
}
