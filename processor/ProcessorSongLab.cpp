#include "processor/PluginProcessor.h"
#include "processor/ParameterIds.h"

#include "platform/UserFolders.h"
#include "songlab/LabFile.h"
#include "songlab/LabSave.h"
#include "songlab/LabWrite.h"

#include <cmath>

// The Song Lab's songs on the processor: a made part into a free slot of its pair,
// a Song Lab song onto the keys, saving one by name, and the Song Lab file that
// every instance shares. Message thread. The made slots and the generator's
// remembered parts are the state lock's; the file's work (waiting on its lock,
// reading, writing, the Trash) runs outside it, so a host's save never waits
// behind another process.

namespace
{
int wholeValue (const std::atomic<float>* value) noexcept
{
    const float v = value != nullptr ? value->load() : 0.0f;
    return std::isfinite (v) ? (int) v : 0;
}
} // namespace

bool TolvaneChordsProcessor::useMade (const tolvane::GenProg& part, bool chorus)
{
    if (! tolvane::partPlayable (part))
        return false;
    int slot = -1;
    {
        const juce::ScopedLock held (stateLock);
        // The pair is a double buffer: never the slot the audio thread plays or the
        // one the parameter names.
        const int first = chorus ? tolvane::kFirstMadeSong + 2 : tolvane::kFirstMadeSong;
        const int shown = wholeValue (apvts.getRawParameterValue (chorus ? tolvane::pid::chorusSong : tolvane::pid::progression));
        const int playing = (chorus ? chorusPlaying : songPlaying).load();
        int c = first;
        if (c == shown || c == playing)
            c = first + 1;
        if (c == shown || c == playing)
            return false;
        slot = c - tolvane::kFirstMadeSong;
        setMadeSlot (slot, part);
        writeMadeState (apvts.state);
    }
    // Set outside the lock: the host hears of it at once and may call back.
    setPlainParameter (chorus ? tolvane::pid::chorusSong : tolvane::pid::progression,
                       (float) (tolvane::kFirstMadeSong + slot));
    songsVersion.fetch_add (1);
    return true;
}

bool TolvaneChordsProcessor::useLab (const tolvane::LabSong& song)
{
    if (! song.playable())
        return false;
    if (! useMade (song.verse, false) || ! useMade (song.chorus, true))
        return false;
    setPlainParameter (tolvane::pid::preVariant, (float) song.pre);
    setPlainParameter (tolvane::pid::bridgeWay, song.parallel ? 1.0f : 0.0f);
    setPlainParameter (tolvane::pid::bridgeVariant, (float) song.bridge);
    return true;
}

bool TolvaneChordsProcessor::saveLab (tolvane::LabSong song, const juce::String& name)
{
    {
        const juce::ScopedLock held (stateLock);
        if (! tolvane::putLabSong (labSongs, std::move (song), name))
            return false;
    }
    return writeLab();
}

bool TolvaneChordsProcessor::writeLab()
{
    songsVersion.fetch_add (1);
    // A read of the file still on its way is given up: the write reads the file
    // again and takes what it holds.
    labReader.reset();
    std::vector<tolvane::LabSong> merged;
    if (! tolvane::writeLabFile (tolvane::dataFolder(), labSongsBase, labSongs, merged))
        return false;
    const juce::ScopedLock held (stateLock);
    // Songs other instances saved meanwhile are known from now on: never made again.
    for (const auto& s : merged)
    {
        progGen.remember (s.verse);
        progGen.remember (s.chorus);
    }
    labSongs = merged;
    labSongsBase = std::move (merged);
    songsVersion.fetch_add (1);
    return true;
}

void TolvaneChordsProcessor::readLabSongs()
{
    const auto file = tolvane::labFileIn (tolvane::dataFolder());
    // A large file is read on a thread of its own: a host creating an instance (to
    // scan it, or for a project) never waits on it. The songs arrive at a tick.
    if (file.getSize() > tolvane::kLabReadAtOnceBytes)
    {
        labReader = std::make_unique<tolvane::LabReader> (file);
        return;
    }
    auto read = tolvane::readLabFile (file);
    auto base = read.songs;
    installLabSongs (std::move (read.songs), std::move (base), nullptr);
}

void TolvaneChordsProcessor::takeLabRead()
{
    if (labReader == nullptr || ! labReader->ready())
        return;
    auto read = labReader->take();
    labReader.reset();
    if (read.has_value())
    {
        installLabSongs (std::move (read->contents.songs), std::move (read->base), &read->remembered);
        songsVersion.fetch_add (1);
    }
}

void TolvaneChordsProcessor::installLabSongs (std::vector<tolvane::LabSong> songs, std::vector<tolvane::LabSong> base,
                                              std::unordered_set<std::string>* remembered)
{
    const juce::ScopedLock held (stateLock);
    if (remembered != nullptr)
        progGen.remembered.merge (*remembered);
    else
        for (const auto& s : songs)
        {
            progGen.remember (s.verse);
            progGen.remember (s.chorus);
        }
    labSongs = std::move (songs);
    labSongsBase = std::move (base);
}
