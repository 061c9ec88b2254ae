#include "songlab/LabMerge.h"

#include "songlab/LabNames.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace tolvane
{
namespace
{
// Every attribute the file stores, length-prefixed so that no two songs meet.
std::string fingerprint (const LabSong& s)
{
    std::string out;
    for (const auto& field : { s.name, std::to_string (s.number), std::to_string (s.pre), std::to_string (s.bridge),
                               std::string (s.parallel ? "1" : "0"), s.verse.toText(), s.chorus.toText() })
        out += std::to_string (field.size()) + ':' + field;
    return out;
}

using Groups = std::map<std::string, std::vector<std::string>>;

Groups byName (const std::vector<LabSong>& songs)
{
    Groups groups;
    for (const auto& s : songs)
        groups[labNameKey (s.name)].push_back (fingerprint (s));
    for (auto& [key, prints] : groups)
        std::sort (prints.begin(), prints.end());
    return groups;
}
} // namespace

bool sameLabSong (const LabSong& a, const LabSong& b) { return fingerprint (a) == fingerprint (b); }

std::vector<LabSong> mergeLabSongs (const std::vector<LabSong>& onFile, const std::vector<LabSong>& base,
                                    const std::vector<LabSong>& mine)
{
    const auto before = byName (base), now = byName (mine);
    std::set<std::string> changed;
    for (const auto& [key, prints] : before)
        if (auto it = now.find (key); it == now.end() || it->second != prints)
            changed.insert (key);
    for (const auto& [key, prints] : now)
        if (before.count (key) == 0)
            changed.insert (key);

    std::vector<LabSong> merged;
    merged.reserve (onFile.size() + mine.size());
    for (const auto& s : onFile)
        if (changed.count (labNameKey (s.name)) == 0)
            merged.push_back (s);
    for (const auto& s : mine)
        if (changed.count (labNameKey (s.name)) != 0)
            merged.push_back (s);
    sortLabSongs (merged);
    return merged;
}
} // namespace tolvane
