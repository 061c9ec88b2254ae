#pragma once

#include "engine/base/Progression.h"
#include "songlab/GenChord.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tolvane
{
// The Song Lab generator's learning side: how a library song is cut to its loop,
// how loops are learned into a model of chord successions, and the family key that
// names a loop whatever chord it starts on.
class ProgGen
{
public:
    // First- and second-order weights of chord successions. After learning every array
    // has one element per chord.
    struct Model
    {
        std::vector<GenChord> chords;
        std::vector<double> startWeight;
        std::vector<std::vector<double>> firstOrder;                // [a][b]: b follows a
        std::unordered_map<int32_t, std::vector<double>> secondOrder; // a * 1024 + b -> weight of each next chord
        int32_t learned = 0;                                        // loops learned for its own group

        // The chord's model index; a new chord is appended (keeping the label it came with).
        int32_t indexOf (const GenChord& chord);
    };

    // The chords a song repeats: its play order cut to the shortest period that repeats
    // exactly; empty when a step names a fill entry or the song has no steps.
    static std::vector<GenChord> loopOf (const Progression& song);

    // Learns the library's loops of that mode and group (-1 = every group) with the weight.
    static void learn (Model& model, int32_t group, bool minor, double weight);
    // The same over any list of songs, walked in order.
    static void learn (Model& model, const Progression* songs, int count, int32_t group, bool minor, double weight);

    // The smallest text of all rotations of the loop (model indexes), four bytes a chord.
    static std::string familyKey (const Model& model, const std::vector<int32_t>& loop);

    // The family keys of every library loop. Made once per process, safe from any thread.
    static const std::unordered_set<std::string>& libraryRava();

    // The letter of a quality's family in a family key.
    static char familyLetter (int quality) noexcept;
};
} // namespace tolvane
