// Any bytes as the Song Lab file: reading never crashes; what it read writes a
// document that reads back with every song and every kept element (a kept one may
// read as a song once characters XML cannot carry are gone), and a second write
// writes the same text again.
#include "fuzz/FuzzCheck.h"
#include "platform/XmlGuard.h"
#include "songlab/LabFile.h"
#include "songlab/LabMerge.h"

#include <cstdint>

namespace
{
using namespace tolvane;

juce::String written (const LabFileContents& read)
{
    const auto text = labDocumentText (*labDocument (read.songs, read.kept));
    // What JUCE writes is well-formed UTF-8, and the nesting guard lets it through.
    ZEVO_FUZZ_CHECK (utf8WellFormed (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    return text;
}

LabFileContents readText (const juce::String& text)
{
    auto read = readLabBytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
    ZEVO_FUZZ_CHECK (read.state == LabFileContents::State::read);
    return read;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto read = readLabBytes (data, size);
    if (read.state != LabFileContents::State::read)
    {
        ZEVO_FUZZ_CHECK (read.songs.empty() && read.kept.empty());
        return 0;
    }
    for (const auto& s : read.songs)
    {
        ZEVO_FUZZ_CHECK (! s.name.empty() && s.playable());
        ZEVO_FUZZ_CHECK (s.pre >= 0 && s.pre <= 3 && s.bridge >= 0 && s.bridge <= 3);
        ZEVO_FUZZ_CHECK (s.verse.prog.name == s.verse.nameBuf && s.chorus.prog.name == s.chorus.nameBuf);
    }

    const auto first = written (read);
    const auto again = readText (first);
    ZEVO_FUZZ_CHECK (again.songs.size() + again.kept.size() == read.songs.size() + read.kept.size());
    ZEVO_FUZZ_CHECK (again.songs.size() >= read.songs.size());
    for (size_t i = 0; i < read.songs.size(); ++i)
        ZEVO_FUZZ_CHECK (sameLabSong (again.songs[i], read.songs[i]));

    const auto second = written (again);
    const auto third = readText (second);
    ZEVO_FUZZ_CHECK (third.songs.size() == again.songs.size() && third.kept.size() == again.kept.size());
    for (size_t i = 0; i < again.kept.size(); ++i)
        ZEVO_FUZZ_CHECK (third.kept[i].isEquivalentTo (&again.kept[i], false));
    ZEVO_FUZZ_CHECK (written (third) == second);
    return 0;
}
