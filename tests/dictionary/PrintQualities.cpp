#include "engine/harmony/ChordTables.h"

#include <cstdio>

// Prints the chord qualities as JSON for the dictionary check.
int main()
{
    std::printf ("[");
    for (int q = 0; q < tolvane::kNumQualities; ++q)
        std::printf ("%s{\"suffix\":\"%s\",\"intervals\":[%d,%d,%d,%d]}", q ? "," : "", tolvane::kQualName[q],
                     tolvane::kQualIv[q][0], tolvane::kQualIv[q][1], tolvane::kQualIv[q][2], tolvane::kQualIv[q][3]);
    std::printf ("]\n");
    return 0;
}
