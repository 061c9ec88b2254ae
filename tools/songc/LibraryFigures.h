#pragma once

#include "tools/songc/LibraryReader.h"

#include <map>
#include <string>
#include <vector>

// The library's figures, for the people who write its rows: loop lengths, loop
// families and chords, measured with the Song Lab's own loop and family functions
// on the rows as read, and the loop lengths compared with the budget file.
namespace songc
{
struct Figures
{
    int rows = 0;
    int written = 0;
    std::map<int, int> loopLengths; // loop length -> songs
    std::vector<int> oneChordSongs;
    int families = 0;               // distinct family keys of the loops
    std::vector<int> axisFamily;    // the songs whose loop is a turn of I V vi IV
    int majorChords = 0, minorChords = 0; // distinct chords of the loops of two or more
    struct Group
    {
        int songs[2] {};
        int loops[2] {};  // loops of two or more, learned by the Song Lab
        int chords[2] {}; // their distinct chords
    };
    std::vector<Group> groups;      // by style group
    std::vector<std::string> warnings;
};

Figures libraryFigures (const Library& lib);

// The figures as the --stats text.
std::string figuresText (const Figures& figures);

// One group's rows, each with its play order, loop length and family key.
std::string groupText (const Library& lib, int group);

// Loop lengths by group and mode, as budget.txt writes them: "group mode length:songs ...".
using Budget = std::map<std::pair<int, bool>, std::map<int, int>>;

// Reads a budget text; its problems are appended as "file:line: message".
Budget readBudget (const std::string& text, const std::string& fileName, std::vector<std::string>& problems);

// Where the written rows' loop lengths differ from the budget, one line per group and mode.
std::vector<std::string> budgetDifferences (const Library& lib, const Budget& budget);
} // namespace songc
