#include "songlab/LabWrite.h"

#include "platform/CheckedWrite.h"
#include "platform/Trash.h"
#include "songlab/LabFile.h"
#include "songlab/LabLock.h"
#include "songlab/LabMerge.h"

namespace tolvane
{
namespace
{
// "Song Lab (unreadable).xml", else "Song Lab (unreadable 2).xml" and on.
juce::File asideName (const juce::File& folder)
{
    auto f = folder.getChildFile ("Song Lab (unreadable).xml");
    for (int n = 2; f.exists() || f.isSymbolicLink(); ++n)
        f = folder.getChildFile ("Song Lab (unreadable " + juce::String (n) + ").xml");
    return f;
}
} // namespace

bool writeLabFile (const juce::File& folder, const std::vector<LabSong>& base, const std::vector<LabSong>& mine,
                   std::vector<LabSong>& merged, int lockWaitMs)
{
    if (! folder.isDirectory())
    {
        // No folder, so no file: removing songs leaves nothing to do.
        if (mine.empty() && ! folder.exists())
        {
            merged.clear();
            return true;
        }
        if (! folder.createDirectory())
            return false;
    }

    const LabLock lock (folder, lockWaitMs);
    if (! lock.held())
        return false;

    const auto file = labFileIn (folder);
    auto contents = readLabFile (file);
    if (contents.state == LabFileContents::State::notAFile)
        return false;
    auto result = mergeLabSongs (std::move (contents.songs), base, mine);

    if (contents.state == LabFileContents::State::unreadable && file.existsAsFile())
        if (! file.moveFileTo (asideName (folder)))
            return false;

    if (result.empty() && contents.kept.empty())
    {
        if (file.existsAsFile() && ! moveToTrash (file))
            // JUCE's move replaces an earlier file of that name.
            if (! file.moveFileTo (folder.getChildFile ("Song Lab (emptied).xml")))
                return false;
        merged.clear();
        return true;
    }

    const auto document = labDocument (result, contents.kept, contents.root);
    // Through a link to the file it points to; a full disk leaves the old file whole.
    if (writeFileChecked (file, labDocumentText (*document)).failed())
        return false;
    merged = std::move (result);
    return true;
}
} // namespace tolvane
