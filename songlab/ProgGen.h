#pragma once

#include "engine/base/Progression.h"
#include "songlab/GenChord.h"
#include "songlab/GenProg.h"

#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tolvane
{
// The Song Lab generator: how a library song is cut to its loop, how loops are learned
// into a model of chord successions, the family key that names a loop whatever chord
// it starts on, and the making of new parts that neither the library nor anything
// remembered has.
// No lock: one caller at a time (the message thread, or the state restore in its place).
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

    struct Slot
    {
        Model model;
        bool ready = false; // learned; never changes afterwards
    };

    static constexpr int kGroups = 17;
    static constexpr int kSlots = kGroups * 2;

    // Seeded once from the system's random source.
    ProgGen();
    // Seeded for repeatable tests.
    explicit ProgGen (uint32_t seed);

    // One model per group and mode, index group * 2 + minor, each learned on first use.
    Slot slots[kSlots];
    // Family keys of every part made or met: none is made again.
    std::unordered_set<std::string> remembered;
    // Every random choice draws from this (the Song Lab panel too).
    std::mt19937 rng;

    // The slot of the group (clamped to 0..16) and mode, learned if it was not yet.
    Slot& learnedSlot (int32_t group, bool minor);

    // A new part of length (2..8) chords for the group (0..16) and mode, keeping each
    // non-null lock (an array of at least length pointers, or null) at its position.
    // On true, out holds it, numbered number, and its family key is remembered; on
    // false, out and remembered are as they were.
    bool make (int group, bool minor, int length, const GenChord* const* locks, int number, GenProg& out);

    // Adds the part's family key to remembered (nothing for a part without chords).
    void remember (const GenProg& part);

    // A chord count drawn from the lengths (clamped to 3..8) of the library songs of
    // that group and mode; 4 when there are none.
    int32_t typicalLen (int32_t group, bool minor);

    // Weight of next following prev1 (and prev2 before it, -1 = none): the first-order
    // share, blended 0.4 / 0.6 with the second-order share where the pair was met.
    static double stepWeight (const Model& model, int32_t prev2, int32_t prev1, int32_t next);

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
