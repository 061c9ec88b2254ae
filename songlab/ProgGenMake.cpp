/*
 * Makes new chord loops by weighted random walks over a learned model. make() takes the slot for a
 * group and mode, indexes the locked chords, walks up to 400 times, throws out loops that break a
 * rule or are already known, scores the rest and draws one of the best. The chosen loop's family
 * key joins remembered, the set that remember() also fills, so later calls refuse it in any
 * rotation. Slots, remembered and the random generator are shared state that calls change without
 * a lock.
 */
#include "songlab/ProgGen.h"

#include "engine/library/SongLibrary.h"
#include "songlab/TextCut.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tolvane
{
namespace
{
// Packs two chord indexes into one map key: 3 then 5 gives 3 * 1024 + 5 = 3077. Must equal the
// constant of the same name with which learn() builds its keys.
constexpr int32_t kPairKey = 1024;
constexpr int kTries = 400;
constexpr int kMaxCandidates = 40;
constexpr int kBestOf = 5;
constexpr int32_t kTransitions = 9; // the one group whose parts need no chord on the key's root

double rowSum (const std::vector<double>& row) noexcept
{
    double s = 0.0;
    for (double w : row)
        s += w;
    return s;
}

bool validIndex (const ProgGen::Model& m, int32_t i) noexcept { return i >= 0 && (size_t) i < m.chords.size(); }

// A lock brought into range the way a part's text is read, so no bad value reaches
// the engine's tables through a made part; its label is cleaned into labelBuf first,
// so the neighbour rule compares the labels the part will carry.
GenChord inRange (const GenChord& c, char (&labelBuf)[GenProg::kLabelBytes + 1]) noexcept
{
    copyCleanText (c.label != nullptr ? c.label : "", labelBuf, GenProg::kLabelBytes, TextRule::label);
    // The second modulo lifts negative roots: -1 gives 11. Every negative bass becomes -1, and 14
    // becomes 2. The result points into labelBuf, which must outlive it.
    return { ((c.root % 12) + 12) % 12, std::clamp<int32_t> (c.quality, 0, 23), c.bass < 0 ? -1 : c.bass % 12, labelBuf };
}

struct Cand
{
    std::vector<int32_t> chords;
    double score = 0.0;
};
} // namespace

ProgGen::ProgGen()
    : rng (std::random_device {}())
{
}

ProgGen::ProgGen (uint32_t seed)
    : rng (seed)
{
}

ProgGen::Slot& ProgGen::learnedSlot (int32_t group, bool minor)
{
    const int32_t g = std::clamp<int32_t> (group, 0, kGroups - 1);
    Slot& slot = slots[g * 2 + (minor ? 1 : 0)];
    if (! slot.ready)
    {
        // This pass alone raises learned. The one over all groups meets this group's loops again,
        // so they end up weighing 1.15 and other groups' loops 0.15.
        learn (slot.model, g, minor, 1.0);
        // A style with few loops of its own also learns the whole mode, lightly.
        if (slot.model.learned <= 7)
            learn (slot.model, -1, minor, 0.15);
        slot.ready = true;
    }
    return slot;
}

double ProgGen::stepWeight (const Model& model, int32_t prev2, int32_t prev1, int32_t next)
{
    if (! validIndex (model, prev1) || next < 0 || (size_t) prev1 >= model.firstOrder.size())
        return 0.0;
    const auto& row = model.firstOrder[(size_t) prev1];
    const double sum = rowSum (row);
    const double p1 = sum > 0.0 && (size_t) next < row.size() ? row[(size_t) next] / sum : 0.0;
    if (prev2 < 0 || prev2 >= kPairKey || prev1 >= kPairKey)
        return p1;
    const auto it = model.secondOrder.find (prev2 * kPairKey + prev1);
    if (it == model.secondOrder.end() || it->second.empty() || (size_t) next >= it->second.size())
        return p1;
    const double s = rowSum (it->second);
    if (! (s > 0.0))
        return p1;
    // With 2 of 4 after prev1 and 3 of 3 after the pair: 0.4 * 0.5 + 0.6 * 1 = 0.8.
    return 0.4 * p1 + 0.6 * it->second[(size_t) next] / s;
}

void ProgGen::remember (const GenProg& part)
{
    const int n = std::clamp<int32_t> (part.length, 0, GenProg::kMaxChords);
    if (n < 1 || part.prog.stepCount < 1)
        return;
    // A throwaway model will do: the key is made from the chords' contents, not their indexes, so
    // it matches keys made through a slot.
    Model model;
    std::vector<int32_t> idx;
    for (int k = 0; k < n; ++k)
        idx.push_back (model.indexOf (part.chords[k]));
    remembered.insert (familyKey (model, idx));
}

int32_t ProgGen::typicalLen (int32_t group, bool minor)
{
    int32_t lengths[kNumSongs];
    int count = 0;
    for (const auto& song : kProgressions)
        if (song.group == group && song.minor == minor)
            lengths[count++] = std::clamp<int32_t> (song.stepCount, 3, 8);
    if (count == 0)
        return 4;
    // Repeats stay in the list, so a length that more songs have is drawn more often.
    return lengths[std::uniform_int_distribution<int> (0, count - 1) (rng)];
}

bool ProgGen::make (int group, bool minor, int length, const GenChord* const* locks, int number, GenProg& out)
{
    const int32_t g = std::clamp<int32_t> (group, 0, kGroups - 1);
    Slot& slot = learnedSlot (g, minor);
    if (slot.model.chords.empty())
        return false;
    const int len = std::clamp (length, 2, GenProg::kMaxChords);

    // Locked chords the style never uses join a copy of the model, never the slot.
    GenChord locked[GenProg::kMaxChords];
    char lockLabels[GenProg::kMaxChords][GenProg::kLabelBytes + 1]; // outlive the copy that may point at them
    bool isLocked[GenProg::kMaxChords] = {};
    bool needCopy = false;
    for (int k = 0; k < len && locks != nullptr; ++k)
        if (locks[k] != nullptr)
        {
            locked[k] = inRange (*locks[k], lockLabels[k]);
            isLocked[k] = true;
            needCopy = needCopy || std::find (slot.model.chords.begin(), slot.model.chords.end(), locked[k]) == slot.model.chords.end();
        }
    Model copy;
    if (needCopy)
        copy = slot.model;
    Model& m = needCopy ? copy : slot.model; // only indexOf of a chord already there when shared
    int32_t lockIndex[GenProg::kMaxChords];
    for (int k = 0; k < len; ++k)
        lockIndex[k] = isLocked[k] ? m.indexOf (locked[k]) : -1;

    // Read after the locks are indexed, because indexOf may have added chords and widened the
    // rows.
    const size_t n = m.chords.size();
    std::vector<double> sums (n), w (n);
    for (size_t j = 0; j < n; ++j)
        sums[j] = rowSum (m.firstOrder[j]);
    // Share of chord x among those that followed j: the next chord is the first argument, the
    // previous one the second.
    auto p1 = [&] (size_t x, size_t j) { return sums[j] > 0.0 ? m.firstOrder[j][x] / sums[j] : 0.0; };

    const auto& library = libraryRava();
    std::vector<Cand> cands;
    cands.reserve (kMaxCandidates);
    std::vector<int32_t> seq ((size_t) len);

    for (int attempt = 0; attempt < kTries && (int) cands.size() < kMaxCandidates; ++attempt)
    {
        bool walked = true;
        for (int i = 0; i < len && walked; ++i)
        {
            // Locks are placed unchecked; the rules after the walk judge them, so two equal locks
            // side by side fail every attempt.
            if (lockIndex[i] >= 0)
            {
                seq[(size_t) i] = lockIndex[i];
                continue;
            }
            const std::vector<double>* pair = nullptr;
            double pairSum = 0.0;
            const size_t prev1 = i >= 1 ? (size_t) seq[(size_t) i - 1] : 0;
            if (i >= 2)
            {
                const auto it = m.secondOrder.find (seq[(size_t) i - 2] * kPairKey + seq[(size_t) i - 1]);
                if (it != m.secondOrder.end() && ! it->second.empty())
                {
                    pairSum = rowSum (it->second);
                    if (pairSum > 0.0)
                        pair = &it->second;
                }
            }
            double total = 0.0;
            for (size_t j = 0; j < n; ++j)
            {
                double x;
                // The 0.05 lets a chord that starts no learned loop open the part.
                if (i == 0)
                    x = m.startWeight[j] + 0.05;
                else
                {
                    x = p1 (j, prev1);
                    if (pair != nullptr && j < pair->size())
                        x = 0.4 * x + 0.6 * (*pair)[j] / pairSum;
                    if (j == prev1)
                        x = 0.0;
                }
                // The next place is fixed, so this chord is weighted by how well it leads there;
                // 0.01 keeps unlearned successions possible, while the locked chord itself is
                // ruled out as its own neighbour.
                if (i + 1 < len && lockIndex[i + 1] >= 0)
                {
                    const auto ahead = (size_t) lockIndex[i + 1];
                    x *= j == ahead ? 0.0 : p1 (ahead, j) + 0.01;
                }
                // The last chord has to lead back to the first, as the part is a loop.
                if (i == len - 1)
                {
                    const auto first = (size_t) seq[0];
                    x *= j == first ? 0.0 : p1 (first, j) + 0.02;
                }
                w[j] = x;
                total += x;
            }
            if (! (total > 0.0))
            {
                walked = false;
                break;
            }
            // Only chords of positive weight can be drawn, rounding or not.
            double u = std::uniform_real_distribution<double> (0.0, total) (rng);
            size_t pick = n;
            // Weights 1, 0, 3 and u = 2.5: the first leaves 1.5, the second is skipped, the third
            // leaves -1.5 and is picked. If rounding leaves u above 0 to the end, the last chord
            // of positive weight stands.
            for (size_t j = 0; j < n; ++j)
            {
                if (! (w[j] > 0.0))
                    continue;
                pick = j;
                u -= w[j];
                if (u <= 0.0)
                    break;
            }
            seq[(size_t) i] = (int32_t) pick;
        }
        if (! walked)
            continue;

        // A real loop: no chord next to itself, enough different chords, not a shorter loop repeated.
        bool ok = true;
        for (int k = 0; k < len && ok; ++k)
            ok = seq[(size_t) k] != seq[(size_t) ((k + 1) % len)];
        if (! ok)
            continue;
        std::vector<int32_t> distinct (seq);
        std::sort (distinct.begin(), distinct.end());
        const int different = (int) (std::unique (distinct.begin(), distinct.end()) - distinct.begin());
        // Four chords need 3 different ones, five need 3, eight need 5.
        if (different < (len < 5 ? len - 1 : len / 2 + 1))
            continue;
        for (int p = 1; p < len && ok; ++p)
        {
            if (len % p != 0)
                continue;
            bool repeats = true;
            for (int k = p; k < len && repeats; ++k)
                repeats = seq[(size_t) k] == seq[(size_t) (k - p)];
            ok = ! repeats;
        }
        if (! ok)
            continue;
        // Chords that differ can still carry the same label, which would read as a repeat.
        for (int k = 0; k < len && ok; ++k)
            ok = std::strcmp (m.chords[(size_t) seq[(size_t) k]].label, m.chords[(size_t) seq[(size_t) ((k + 1) % len)]].label) != 0;
        if (! ok)
            continue;
        if (g != kTransitions && len >= 3
            && std::none_of (seq.begin(), seq.end(), [&] (int32_t c) { return m.chords[(size_t) c].root == 0; }))
            continue;
        // The key is the same for all rotations, so a known loop is refused whatever chord it
        // starts on.
        const std::string key = familyKey (m, seq);
        if (library.count (key) != 0 || remembered.count (key) != 0)
            continue;
        // Compares exact sequences only, so a rotation of an earlier candidate may stand beside
        // it.
        if (std::any_of (cands.begin(), cands.end(), [&] (const Cand& c) { return c.chords == seq; }))
            continue;

        double score = std::log (m.startWeight[(size_t) seq[0]] + 0.2);
        // Each step is judged with the chord before it, wrapping at both ends: for t = 0 that is
        // the last chord. The added 0.2 and 0.01 keep the logarithms finite; four chords give one
        // start term and four steps, hence a division by 5.
        for (int t = 0; t < len; ++t)
            score += std::log (stepWeight (m, seq[(size_t) ((t + len - 1) % len)], seq[(size_t) t], seq[(size_t) ((t + 1) % len)]) + 0.01);
        cands.push_back ({ seq, score / (len + 1) });
    }
    if (cands.empty())
        return false;

    std::stable_sort (cands.begin(), cands.end(), [] (const Cand& a, const Cand& b) { return a.score > b.score; });
    // With fewer than five candidates the draw covers just those; within it each has the same
    // chance, whatever its score.
    const int best = std::min ((int) cands.size(), kBestOf);
    const Cand& chosen = cands[(size_t) std::uniform_int_distribution<int> (0, best - 1) (rng)];

    GenProg part;
    part.number = number;
    part.length = len;
    for (int k = 0; k < len; ++k)
    {
        const GenChord& c = m.chords[(size_t) chosen.chords[(size_t) k]];
        // The label points into part's own buffer, filled on the next line, not at the model's
        // text or lockLabels, which ends with this call.
        part.chords[k] = { c.root, c.quality, c.bass, part.labels[k] };
        copyCleanText (c.label != nullptr ? c.label : "", part.labels[k], GenProg::kLabelBytes, TextRule::label);
    }
    part.build (g, minor);
    remembered.insert (familyKey (m, chosen.chords));
    out = part;
    return true;
}
} // namespace tolvane
