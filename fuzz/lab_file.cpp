// Any bytes as the Song Lab file's text: reading never crashes, and what it read
// writes a document that reads back to the same songs and the same kept elements,
// and writes the same text again.
#include "fuzz/FuzzCheck.h"
#include "platform/XmlGuard.h"
#include "songlab/LabFile.h"
#include "songlab/LabMerge.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using namespace tolvane;
    const auto text = juce::String::createStringFromData (data, (int) size);
    const auto root = parseXmlGuarded (text);
    if (root == nullptr)
        return 0;
    const auto read = readLabDocument (*root);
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

    const auto written = labDocumentText (*labDocument (read.songs, read.kept));
    const auto again = parseXmlGuarded (written);
    ZEVO_FUZZ_CHECK (again != nullptr);
    const auto reread = readLabDocument (*again);
    ZEVO_FUZZ_CHECK (reread.state == LabFileContents::State::read);
    ZEVO_FUZZ_CHECK (reread.songs.size() == read.songs.size() && reread.kept.size() == read.kept.size());
    for (size_t i = 0; i < read.songs.size(); ++i)
        ZEVO_FUZZ_CHECK (sameLabSong (reread.songs[i], read.songs[i]));
    for (size_t i = 0; i < read.kept.size(); ++i)
        ZEVO_FUZZ_CHECK (reread.kept[i].isEquivalentTo (&read.kept[i], false));
    ZEVO_FUZZ_CHECK (labDocumentText (*labDocument (reread.songs, reread.kept)) == written);
    return 0;
}
