#include "songlab/LabMerge.h"

#include "songlab/LabNames.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace tolvane
{
namespace
{
bool sameText (const char* a, const char* b, size_t size) noexcept
{
    return std::strncmp (a, b, size) == 0;
}

// Whether two parts have the same text form (GenProg::toText), compared field by
// field without making either text.
bool samePart (const GenProg& a, const GenProg& b) noexcept
{
    const int n = std::clamp<int32_t> (a.length, 0, GenProg::kMaxChords);
    const bool aEmpty = n < 1 || a.prog.stepCount < 1;
    const bool bEmpty = std::clamp<int32_t> (b.length, 0, GenProg::kMaxChords) < 1 || b.prog.stepCount < 1;
    if (aEmpty || bEmpty)
        return aEmpty == bEmpty;
    if (std::clamp<int32_t> (b.length, 0, GenProg::kMaxChords) != n || a.prog.group != b.prog.group
        || a.prog.minor != b.prog.minor || a.number != b.number || ! sameText (a.title, b.title, sizeof (a.title)))
        return false;
    for (int i = 0; i < n; ++i)
        if (a.chords[i].root != b.chords[i].root || a.chords[i].quality != b.chords[i].quality
            || a.chords[i].bass != b.chords[i].bass || ! sameText (a.labels[i], b.labels[i], sizeof (a.labels[i])))
            return false;
    return true;
}

// Every attribute the file stores, length-prefixed so that no two songs meet:
// for ordering the songs of one name, where there are several.
std::string fingerprint (const LabSong& s)
{
    std::string out;
    const auto add = [&out] (const std::string& field) { out += std::to_string (field.size()) + ':' + field; };
    for (const auto& field : { s.name, std::to_string (s.number), std::to_string (s.pre), std::to_string (s.bridge),
                               std::string (s.parallel ? "1" : "0"), s.verse.toText(), s.chorus.toText() })
        add (field);
    for (const auto& [name, value] : s.extra)
    {
        add (name);
        add (value);
    }
    return out;
}

using Groups = std::unordered_map<std::string, std::vector<const LabSong*>>;

Groups byName (const std::vector<LabSong>& songs)
{
    Groups groups;
    groups.reserve (songs.size());
    for (const auto& s : songs)
        groups[labNameKey (s.name)].push_back (&s);
    return groups;
}

// Whether two groups of one name hold the same songs, in any order.
bool sameGroup (const std::vector<const LabSong*>& a, const std::vector<const LabSong*>& b)
{
    if (a.size() != b.size())
        return false;
    if (a.size() == 1)
        return sameLabSong (*a[0], *b[0]);
    std::vector<std::string> x, y;
    for (const auto* s : a)
        x.push_back (fingerprint (*s));
    for (const auto* s : b)
        y.push_back (fingerprint (*s));
    std::sort (x.begin(), x.end());
    std::sort (y.begin(), y.end());
    return x == y;
}

std::vector<juce::String> namesOf (const std::vector<LabSong>& songs)
{
    std::vector<juce::String> names;
    names.reserve (songs.size());
    for (const auto& s : songs)
        names.push_back (juce::String::fromUTF8 (s.name.data(), (int) s.name.size()));
    return names;
}
} // namespace

bool sameLabSong (const LabSong& a, const LabSong& b)
{
    return a.name == b.name && a.number == b.number && a.pre == b.pre && a.bridge == b.bridge && a.parallel == b.parallel
        && a.extra == b.extra && samePart (a.verse, b.verse) && samePart (a.chorus, b.chorus);
}

std::vector<LabSong> mergeLabSongs (std::vector<LabSong> onFile, const std::vector<LabSong>& base,
                                    const std::vector<LabSong>& mine)
{
    const auto before = byName (base), now = byName (mine);
    std::unordered_set<std::string> changed;
    for (const auto& [key, songs] : before)
        if (auto it = now.find (key); it == now.end() || ! sameGroup (it->second, songs))
            changed.insert (key);
    for (const auto& [key, songs] : now)
        if (before.count (key) == 0)
            changed.insert (key);

    // The result is made inside onFile's own storage: the records are large, and a
    // fresh list of them would cost more in memory traffic than the merge itself.
    std::vector<LabSong> added;
    std::vector<bool> keep (onFile.size(), true);
    if (! changed.empty())
    {
        for (size_t i = 0; i < onFile.size(); ++i)
            keep[i] = changed.count (labNameKey (onFile[i].name)) == 0;
        for (const auto& s : mine)
            if (changed.count (labNameKey (s.name)) != 0)
                added.push_back (s);
    }
    size_t kept = 0;
    for (size_t i = 0; i < onFile.size(); ++i)
        if (keep[i])
        {
            if (kept != i)
                onFile[kept] = std::move (onFile[i]);
            ++kept;
        }
    onFile.resize (kept);

    const auto keptNames = namesOf (onFile);
    bool inOrder = true;
    for (size_t i = 1; i < keptNames.size() && inOrder; ++i)
        inOrder = ! labNameBefore (keptNames[i], keptNames[i - 1]);
    if (! inOrder)
    {
        // A file not in order (not written by us) is sorted whole.
        for (auto& s : added)
            onFile.push_back (std::move (s));
        sortLabSongs (onFile);
        return onFile;
    }
    if (added.empty())
        return onFile;

    // The file's songs are in order (its writer sorted them), so only the few
    // changed ones are sorted, then merged in from the back, in place.
    sortLabSongs (added);
    const auto addedNames = namesOf (added);
    onFile.resize (kept + added.size());
    size_t i = kept, j = added.size(), out = onFile.size();
    while (j > 0)
    {
        // From the back: an added song goes after every kept one not after it.
        if (i > 0 && labNameBefore (addedNames[j - 1], keptNames[i - 1]))
            onFile[--out] = std::move (onFile[--i]);
        else
            onFile[--out] = std::move (added[--j]);
    }
    return onFile;
}
} // namespace tolvane
