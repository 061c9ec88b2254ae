/*
 * Replays each row of a text table on a fresh ChordEngine: form, variation, step, arrivals, target
 * and part are set first, then enteredPart runs, and the resulting seed and way hash must equal
 * the row's last fields.
 */
#include "engine/form/FormCopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The seeds and way hashes against a table computed apart from this code
// (tests/core/golden/way_golden.py, written from the rules' prose).
namespace
{
std::vector<std::string> fields (const std::string& line)
{
    std::vector<std::string> out;
    std::stringstream in (line);
    std::string f;
    // A separator at the very end of a line adds no empty field, so a row with a blank last column
    // comes out short and stops at the size check.
    while (std::getline (in, f, '|'))
    {
        const auto a = f.find_first_not_of (' ');
        const auto b = f.find_last_not_of (' ');
        out.push_back (a == std::string::npos ? "" : f.substr (a, b - a + 1));
    }
    return out;
}
} // namespace

TEST (WayGolden, SeedsAndWayHashesMatchTheTable)
{
    const auto path = std::filesystem::path (ZEVO_GOLDEN_DIR) / "way_golden.txt";
    std::ifstream in (path);
    ASSERT_TRUE (in.good()) << path;
    int rows = 0;
    std::string line;
    while (std::getline (in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        const auto f = fields (line);
        ASSERT_EQ (f.size(), 10u) << line;
        auto e = std::make_unique<tolvane::ChordEngine>();
        tolvane::takeFormSteps (*e, tolvane::decodeForm (f[1]));
        e->setVariation (std::stoi (f[3]));
        e->stepIndex = std::stoi (f[2]);
        e->wayArrivals = std::stoi (f[4]);
        e->params.wayTarget = std::stoi (f[5]);
        e->currentPart = std::stoi (f[6]);
        e->enteredPart();
        EXPECT_EQ (e->rng, (uint32_t) std::stoul (f[8], nullptr, 16)) << f[0];
        EXPECT_EQ (e->wayHash (std::stoi (f[7])), (uint32_t) std::stoul (f[9], nullptr, 16)) << f[0];
        ++rows;
    }
    // Guards against a table with few or no usable rows, which would otherwise pass without
    // comparing much.
    EXPECT_GE (rows, 12);
}
