#pragma once

#include "engine/base/Progression.h"

#include <string>
#include <vector>

// Reads the song library files (engine/library/*.songs, format in its README),
// checks every row and the library as a whole, and writes the C++ source of the
// library's tables. Problems are collected as "file:line: message" texts.
namespace songc
{
struct Chord
{
    std::string label;
    int root = 0;
    int quality = 0;
    int bass = -1;
    bool pillar = false;
};

struct Row
{
    std::string file;
    int line = 0;
    int group = -1;
    int number = 0;
    std::string name;
    bool minor = false;
    bool authored = false;
    std::vector<Chord> chords;
    std::vector<int> steps;
};

struct Library
{
    std::vector<Row> rows;
    std::vector<std::string> errors;
    std::vector<int> groupsDeclared; // group of each file read, -1 when it declared none
};

// Reads one file's text; appends its rows and its problems.
void readSongFile (const std::string& text, const std::string& fileName, Library& lib);

// Checks what no single row can show: every song exactly once, the songs per group
// and mode, the default songs and the chorus tables. Appends problems.
void checkLibrary (Library& lib);

// The chorus of every song 1..762 (index n - 1). Needs a library without problems.
std::vector<int> chorusTable (const Library& lib);

// The song as the engine plays it, fill entries computed by the fill rule. Its
// texts point into the row, which must outlive it.
tolvane::Progression progressionOf (const Row& row);

// The generated source defining tolvane::kProgressions and tolvane::kChorusFor.
std::string librarySource (const Library& lib);
} // namespace songc
