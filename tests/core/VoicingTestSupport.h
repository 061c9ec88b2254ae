#pragma once

#include "engine/voicing/VoicingEngine.h"
#include "engine/voicing/VoicingTables.h"

#include <cstdint>
#include <string>

// Small helpers the voicing tests share.
namespace zevo::test
{
inline int mod12 (int x) { return ((x % 12) + 12) % 12; }

// The pitch classes of a row on a root, as a 12-bit set.
inline int rowPcs (const tolvane::VoicingRow& row, int root)
{
    int set = 0;
    for (int i = 0; i < row.count; ++i)
        set |= 1 << mod12 (root + row.intervals[i]);
    return set;
}

inline int notePcs (const int* notes, int count)
{
    int set = 0;
    for (int i = 0; i < count; ++i)
        set |= 1 << mod12 (notes[i]);
    return set;
}

inline std::string show (const tolvane::Voicing& v)
{
    std::string s = "[";
    for (int i = 0; i < v.count; ++i)
        s += (i ? " " : "") + std::to_string (v.notes[i]);
    return s + "] bass " + std::to_string (v.bass) + " bass2 " + std::to_string (v.bass2)
           + (v.twoHands ? " two hands" : "");
}

// The close search's interval rules, written out on their own.
inline bool strictRulesHold (const int* c, int n, int bass, int bass2)
{
    for (int i = 0; i < n; ++i)
    {
        for (int j = 0; j < n; ++j)
            if (c[j] - c[i] == 13)
                return false;
        if (bass2 >= 0 && (c[i] - bass2 == 1 || c[i] - bass2 == 2 || c[i] - bass2 == 13))
            return false;
        if (bass >= 0 && c[i] - bass == 13)
            return false;
    }
    return n < 2 || c[n - 1] - c[n - 2] != 1;
}

// The seeded xorshift the property tests draw their histories from.
struct Xorshift
{
    uint32_t state;
    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int below (int n) { return (int) (next() % (uint32_t) n); }
};
} // namespace zevo::test
