/*
 * Turns library songs into loops, counts which chord follows which, and names a loop by a text
 * free of its starting point. loopOf() feeds both learn() and the set of library keys; indexOf()
 * numbers chords as they are met and widens the weight rows with them. An index means something
 * only within its own Model, whereas family keys can be compared across models.
 */
#include "songlab/ProgGen.h"

#include "engine/base/Pitch.h"
#include "engine/library/SongLibrary.h"

namespace tolvane
{
namespace
{
constexpr int32_t kPairKey = 1024;

void growTo (std::vector<double>& v, size_t n)
{
    if (v.size() < n)
        v.resize (n, 0.0);
}
} // namespace

int32_t ProgGen::Model::indexOf (const GenChord& chord)
{
    for (size_t i = 0; i < chords.size(); ++i)
        if (chords[i] == chord)
            return (int32_t) i;
    chords.push_back (chord);
    startWeight.push_back (0.0);
    for (auto& row : firstOrder)
        row.push_back (0.0);
    // Comes after the older rows were widened: a third chord takes two rows from 2 to 3 elements,
    // then adds one of 3. Added earlier, the new row would be widened as well.
    firstOrder.emplace_back (chords.size(), 0.0);
    for (auto& entry : secondOrder)
        entry.second.push_back (0.0);
    return (int32_t) chords.size() - 1;
}

std::vector<GenChord> ProgGen::loopOf (const Progression& song)
{
    const int steps = song.stepCount < 0 ? 0 : (song.stepCount > kMaxSteps ? kMaxSteps : song.stepCount);
    const int entries = clampedChordCount (song);
    std::vector<GenChord> seq;
    seq.reserve ((size_t) steps);
    for (int k = 0; k < steps; ++k)
    {
        const int e = song.steps[k];
        // One step that cannot be taken as a chord discards the whole song; learn() and
        // libraryRava() skip the empty result.
        if (e < 0 || e >= entries || song.chords[e].fill != kFillOwn)
            return {};
        const ProgChord& c = song.chords[e];
        seq.push_back ({ c.root, c.quality, c.bass, c.label != nullptr ? c.label : "" });
    }
    const size_t n = seq.size();
    // Periods are tried from the shortest, so A B A B A B A B fails at 1 and is cut to A B at 2.
    for (size_t p = 1; p < n; ++p)
    {
        if (n % p != 0)
            continue;
        bool repeats = true;
        for (size_t k = p; k < n && repeats; ++k)
            repeats = seq[k] == seq[k - p];
        if (repeats)
        {
            seq.resize (p);
            return seq;
        }
    }
    return seq;
}

void ProgGen::learn (Model& model, int32_t group, bool minor, double weight)
{
    learn (model, kProgressions, kNumSongs, group, minor, weight);
}

void ProgGen::learn (Model& model, const Progression* songs, int count, int32_t group, bool minor, double weight)
{
    for (int s = 0; s < count; ++s)
    {
        const Progression& song = songs[s];
        if (song.minor != minor || (group >= 0 && song.group != group))
            continue;
        const auto loop = loopOf (song);
        // A single chord has no succession to learn.
        if (loop.size() < 2)
            continue;
        std::vector<int32_t> idx;
        idx.reserve (loop.size());
        for (const auto& chord : loop)
            idx.push_back (model.indexOf (chord));
        const size_t n = idx.size();
        model.startWeight[(size_t) idx[0]] += weight;
        for (size_t k = 0; k < n; ++k)
        {
            // Places wrap, so the loop's end leads into its start: with three chords, k = 2 takes
            // places 2, 0 and 1.
            const int32_t a = idx[k], b = idx[(k + 1) % n], c = idx[(k + 2) % n];
            model.firstOrder[(size_t) a][(size_t) b] += weight;
            auto& next = model.secondOrder[a * kPairKey + b];
            // A pair met for the first time has an empty row, which must be widened before c is
            // written.
            growTo (next, model.chords.size());
            next[(size_t) c] += weight;
        }
        if (group >= 0)
            ++model.learned;
    }
    for (auto& entry : model.secondOrder)
        growTo (entry.second, model.chords.size());
}

char ProgGen::familyLetter (int quality) noexcept
{
    static const char letters[] = "Mmmso777mM7MmssMmMMm7oM7";
    return quality >= 0 && quality < 24 ? letters[quality] : 'M';
}

std::string ProgGen::familyKey (const Model& model, const std::vector<int32_t>& loop)
{
    const size_t n = loop.size();
    auto chordText = [&] (int32_t index, std::string& out) {
        const GenChord c = index >= 0 && (size_t) index < model.chords.size() ? model.chords[(size_t) index] : GenChord {};
        out += (char) ('a' + pitchClass (c.root));
        out += familyLetter (c.quality);
        // A bass gives 'a' to 'l', so the 'm' for no bass cannot be confused with one.
        out += c.bass < 0 ? 'm' : (char) ('a' + c.bass % 12);
        out += ' ';
    };
    std::string best;
    // Roots 0 and 7, both of quality 0 without bass, give "aMm hMm " and "hMm aMm "; the first is
    // smaller and becomes the key for either start.
    for (size_t r = 0; r < n; ++r)
    {
        std::string text;
        text.reserve (4 * n);
        for (size_t j = 0; j < n; ++j)
            chordText (loop[(r + j) % n], text);
        if (r == 0 || text < best)
            best = std::move (text);
    }
    return best;
}

const std::unordered_set<std::string>& ProgGen::libraryRava()
{
    // A function-local static: C++ makes its first use safe against a second thread.
    static const std::unordered_set<std::string> keys = [] {
        std::unordered_set<std::string> out;
        Model model;
        for (const auto& song : kProgressions)
        {
            const auto loop = loopOf (song);
            // One-chord loops get a key here too, though learn() passes over them.
            if (loop.empty())
                continue;
            std::vector<int32_t> idx;
            for (const auto& chord : loop)
                idx.push_back (model.indexOf (chord));
            out.insert (familyKey (model, idx));
        }
        return out;
    }();
    return keys;
}
} // namespace tolvane
