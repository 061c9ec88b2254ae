#include "processor/PluginProcessor.h"
#include "processor/ParameterIds.h"

#include "platform/UserFolders.h"
#include "platform/XmlFile.h"
#include "shell/Settings.h"
#include "songlab/LabSong.h"
#include "songs/SongFile.h"

#include <cmath>

// Song files on the processor: the seventeen song parameters, the form and the
// made parts on the verse and chorus. Message thread; the made slots, the form and
// the clean snapshot are the state lock's, the parameters are set outside it (the
// host hears of each at once and may call back).

namespace
{
const juce::Identifier songNameKey ("songName");

int wholeRaw (const std::atomic<float>* value) noexcept
{
    const float v = value != nullptr ? value->load() : 0.0f;
    return std::isfinite (v) ? (int) v : 0;
}

bool isSongParam (const juce::String& id)
{
    for (const auto* s : TolvaneChordsProcessor::songParamIds())
        if (id == s)
            return true;
    return false;
}
} // namespace

const std::array<const char*, 17>& TolvaneChordsProcessor::songParamIds()
{
    namespace p = tolvane::pid;
    static constexpr std::array<const char*, 17> ids { p::style,      p::key,           p::mode,         p::progression,
                                                       p::chorusSong, p::bridgeWay,     p::bridgeVariant, p::preVariant,
                                                       p::cadenceLen, p::cadenceEnding, p::cadenceTarget, p::liveGrace,
                                                       p::variation,  p::registerChoice, p::bassMode,    p::open,
                                                       p::soloColour };
    return ids;
}

juce::File TolvaneChordsProcessor::songFolder()
{
    // The window's folder chooser stores a full path, or nothing for the default.
    const auto value = zevoSettings().getValue ("songFolder");
    if (value.startsWithChar ('/'))
        return juce::File (value);
    if (value.startsWithChar ('~'))
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (value.substring (1).trimCharactersAtStart ("/"));
    return tolvane::defaultSongsFolder();
}

juce::String TolvaneChordsProcessor::getSongName() const
{
    const juce::ScopedLock held (stateLock);
    return apvts.state.getProperty (songNameKey).toString();
}

juce::String TolvaneChordsProcessor::songSnapshot() const
{
    tolvane::SongContent song;
    for (const auto* id : songParamIds())
        if (auto* param = apvts.getParameter (id))
            song.params.push_back ({ id, (double) param->convertFrom0to1 (param->getValue()) });

    const juce::ScopedLock held (stateLock);
    song.form = getForm();
    const auto made = [this] (const char* id) {
        const int slot = wholeRaw (apvts.getRawParameterValue (id)) - tolvane::kFirstMadeSong;
        if (slot < 0 || slot >= tolvane::kNumMadeSlots || ! tolvane::partPlayable (madeParts[slot]))
            return juce::String();
        return juce::String (madeParts[slot].toText());
    };
    song.madeVerse = made (tolvane::pid::progression);
    song.madeChorus = made (tolvane::pid::chorusSong);
    return tolvane::songSnapshotText (song);
}

bool TolvaneChordsProcessor::saveSongTo (const juce::File& file)
{
    const auto name = tolvane::xmlCleanText (tolvane::nameWithoutExtension (file));
    auto tree = juce::parseXML (songSnapshot());
    // A folder in the file's place is never replaced.
    if (tree == nullptr || name.isEmpty() || file.getFullPathName().isEmpty() || file.isDirectory())
        return false;
    // "name" follows "version": the tree is built again with it in its place.
    auto named = std::make_unique<juce::XmlElement> (tree->getTagName());
    named->setAttribute ("version", tree->getStringAttribute ("version"));
    named->setAttribute ("name", name);
    for (auto* child : tree->getChildIterator())
        named->addChildElement (new juce::XmlElement (*child));

    if (! file.getParentDirectory().createDirectory().wasOk())
        return false;
    if (! tolvane::replaceFileWith (file, tolvane::songFileText (*named)))
        return false;

    const juce::ScopedLock held (stateLock);
    apvts.state.setProperty (songNameKey, name, nullptr);
    cleanSnapshot = songSnapshot();
    songFile = file;
    songFileName = name;
    return true;
}

bool TolvaneChordsProcessor::loadSong (const juce::File& file)
{
    tolvane::SongRead read;
    if (! tolvane::readSongFile (file, read))
        return false;

    for (const auto& p : read.params)
    {
        auto* param = apvts.getParameter (p.id);
        // JUCE reads "nan" and "inf" as numbers, and a parameter keeps a NaN that the
        // audio thread then truncates to an index: such a value changes nothing.
        if (param == nullptr || ! isSongParam (p.id) || ! std::isfinite (p.value))
            continue;
        // Clamped while still a double: 1e308 would be an infinity as a float.
        const auto range = param->getNormalisableRange();
        const double plain = juce::jlimit ((double) range.start, (double) range.end, p.value);
        param->setValueNotifyingHost (param->convertTo0to1 ((float) plain));
    }

    setForm (read.hasForm ? read.form : juce::String());

    for (const auto& m : read.made)
    {
        tolvane::GenProg part;
        if (! tolvane::GenProg::fromText (m.text.toStdString(), part))
            continue;
        {
            const juce::ScopedLock held (stateLock);
            progGen.remember (part);
        }
        useMade (part, m.chorus);
    }

    keyResetRequest.store (true);
    formRestartRequest.store (true);

    const juce::ScopedLock held (stateLock);
    apvts.state.setProperty (songNameKey, read.hasName ? read.name : tolvane::xmlCleanText (tolvane::nameWithoutExtension (file)),
                             nullptr);
    cleanSnapshot = songSnapshot();
    songFile = file;
    songFileName = getSongName();
    // An opened song plays as it was saved, as a restored project does: neither
    // follower acts on it at the next tick.
    songSeen.store (-1);
    styleSeen.store (-1);
    return true;
}
