/*
 * Measures parsed library rows and renders the results as text. Each row is turned into an engine
 * progression by progressionOf, and its loop then goes through ProgGen for its length, family key
 * and learned chords. Those progressions point into the rows' own strings, so the Library must
 * stay alive and unchanged while they are in use. Loop lengths come from the same ProgGen::loopOf
 * call in the figures, the group listing and the budget comparison, so the three agree.
 */
#include "tools/songc/LibraryFigures.h"

#include "engine/harmony/ChordTables.h"
#include "engine/library/StyleGroups.h"
#include "songlab/ProgGen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>

namespace songc
{
namespace
{
using tolvane::ProgGen;

// Matches the suffix exactly against kQualName, so the index uses the same numbering that
// parseChord stores in a chord's quality. No match gives -1.
int qualityOf (const char* suffix)
{
    for (int q = 0; q < tolvane::kNumQualities; ++q)
        if (std::strcmp (tolvane::kQualName[q], suffix) == 0)
            return q;
    return -1;
}

// Chord indices mean something only within the model that issued them, so one fresh model serves
// both steps. The result is plain text, which lets keys of different songs be compared directly.
std::string familyKeyOf (const std::vector<tolvane::GenChord>& loop)
{
    ProgGen::Model model;
    std::vector<int32_t> idx;
    for (const auto& chord : loop)
        idx.push_back (model.indexOf (chord));
    return ProgGen::familyKey (model, idx);
}

const char* modeName (bool minor) { return minor ? "minor" : "major"; }

// The map iterates by ascending length, so ten songs of length 4 and three of length 2 print as
// "2:3 4:10".
std::string countsText (const std::map<int, int>& counts)
{
    std::string out;
    for (const auto& [length, songs] : counts)
        out += (out.empty() ? "" : " ") + std::to_string (length) + ":" + std::to_string (songs);
    return out.empty() ? "none" : out;
}

bool isNumber (const std::string& s)
{
    // The limit of six digits keeps std::stoi in range, at most 999999, so callers may convert
    // without catching exceptions. Signs and spaces are refused.
    return ! s.empty() && s.size() <= 6 && std::all_of (s.begin(), s.end(), [] (char c) { return c >= '0' && c <= '9'; });
}
} // namespace

Figures libraryFigures (const Library& lib)
{
    Figures f;
    f.groups.resize ((size_t) tolvane::kNumGroups);
    // Holds one entry per row, unwritten rows included, so that songs[i] below belongs to
    // lib.rows[i].
    std::vector<tolvane::Progression> songs;
    for (const auto& r : lib.rows)
        songs.push_back (progressionOf (r));

    const int major = qualityOf (""), minor = qualityOf ("m");
    // The reference loop goes through the same key function as the songs, so a plain string
    // comparison finds its family. With 0 as C, the roots 0, 7, 9, 5 spell C, G, Am, F.
    const std::string axis = familyKeyOf ({ { 0, major, -1 }, { 7, major, -1 }, { 9, minor, -1 }, { 5, major, -1 } });
    std::set<std::string> families;
    for (size_t i = 0; i < lib.rows.size(); ++i)
    {
        const Row& r = lib.rows[i];
        ++f.rows;
        if (r.group >= 0 && r.group < tolvane::kNumGroups)
            ++f.groups[(size_t) r.group].songs[r.minor ? 1 : 0];
        // Unwritten rows have no chords to measure, but they are already in the row and group
        // counts above.
        if (! r.authored)
            continue;
        ++f.written;
        const auto loop = ProgGen::loopOf (songs[i]);
        ++f.loopLengths[(int) loop.size()];
        if (loop.size() == 1)
            f.oneChordSongs.push_back (r.number);
        const std::string key = familyKeyOf (loop);
        families.insert (key);
        if (key == axis)
            f.axisFamily.push_back (r.number);

        // A minor song is written around a minor tonic on its root.
        const bool tonic = std::any_of (r.chords.begin(), r.chords.end(), [] (const Chord& c) {
            // A bass of -1 (no slash) or 0 (the root itself) passes. Cm/Eb has bass 3 and does not
            // count as the tonic.
            const char family = ProgGen::familyLetter (c.quality);
            return c.root == 0 && (family == 'm' || family == 'o') && c.bass <= 0;
        });
        if (r.minor && ! tonic)
            f.warnings.push_back (r.file + ":" + std::to_string (r.line) + ": minor song " + std::to_string (r.number)
                                  + " has no minor tonic on its root");
    }
    // Rows come in file order, so the lists are sorted to read by song number.
    std::sort (f.oneChordSongs.begin(), f.oneChordSongs.end());
    std::sort (f.axisFamily.begin(), f.axisFamily.end());
    f.families = (int) families.size();

    const int count = (int) songs.size();
    for (int m = 0; m < 2; ++m)
    {
        // Every mode and every group gets its own new model, because learned chords would
        // otherwise add up from one pass to the next. The total is not the sum of the groups: a
        // chord used in two groups counts once here.
        ProgGen::Model all;
        ProgGen::learn (all, songs.data(), count, -1, m == 1, 1.0);
        (m == 1 ? f.minorChords : f.majorChords) = (int) all.chords.size();
        for (int g = 0; g < tolvane::kNumGroups; ++g)
        {
            ProgGen::Model model;
            ProgGen::learn (model, songs.data(), count, g, m == 1, 1.0);
            f.groups[(size_t) g].loops[m] = model.learned;
            f.groups[(size_t) g].chords[m] = (int) model.chords.size();
        }
    }
    return f;
}

std::string figuresText (const Figures& f)
{
    // Each number brings its own leading space, as does " none", so the labels in the text below
    // end right at the colon.
    auto numbers = [] (const std::vector<int>& v) {
        std::string out;
        for (int n : v)
            out += " " + std::to_string (n);
        return out.empty() ? std::string (" none") : out;
    };
    std::ostringstream out;
    out << f.rows << " rows, " << f.written << " written\n"
        << "loop lengths (length:songs): " << countsText (f.loopLengths) << "\n"
        << "one-chord songs:" << numbers (f.oneChordSongs) << "\n"
        << "loop families: " << f.families << "\n"
        << "the Axis family (I V vi IV):" << numbers (f.axisFamily) << "\n"
        << "chords of the loops of two or more: major " << f.majorChords << ", minor " << f.minorChords << "\n"
        << "songs, loops learned and their chords, by group and mode:\n";
    for (int g = 0; g < (int) f.groups.size(); ++g)
    {
        const auto& s = f.groups[(size_t) g];
        char line[160];
        std::snprintf (line, sizeof line, "%4d %-22s major %3d %3d %3d   minor %3d %3d %3d\n", g, tolvane::kGroupName[g],
                       s.songs[0], s.loops[0], s.chords[0], s.songs[1], s.loops[1], s.chords[1]);
        out << line;
    }
    for (const auto& w : f.warnings)
        out << "warning: " << w << "\n";
    return out.str();
}

std::string groupText (const Library& lib, int group)
{
    // Pointers are sorted instead of copied rows; they stay valid because lib is const here.
    std::vector<const Row*> rows;
    for (const auto& r : lib.rows)
        if (r.group == group)
            rows.push_back (&r);
    std::sort (rows.begin(), rows.end(), [] (const Row* a, const Row* b) { return a->number < b->number; });
    std::ostringstream out;
    for (const Row* r : rows)
    {
        char number[16];
        std::snprintf (number, sizeof number, "%4d ", r->number);
        out << number << r->name;
        if (! r->authored)
        {
            out << ": -\n";
            continue;
        }
        const auto loop = ProgGen::loopOf (progressionOf (*r));
        out << " (" << modeName (r->minor) << ") loop " << loop.size() << ":";
        for (int s : r->steps)
            out << " " << r->chords[(size_t) s].label;
        std::string key = familyKeyOf (loop);
        // Strips trailing spaces. For a key of spaces alone the search gives npos, and npos + 1
        // wraps to 0, which clears the string.
        key.erase (key.find_last_not_of (' ') + 1);
        out << "  key " << key << "\n";
    }
    return out.str();
}

// A bad line is reported and reading goes on, so one run shows the problems of the whole file. The
// returned budget is then partial.
Budget readBudget (const std::string& text, const std::string& fileName, std::vector<std::string>& problems)
{
    Budget budget;
    std::istringstream in (text);
    std::string line;
    for (int lineNo = 1; std::getline (in, line); ++lineNo)
    {
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr (0, line.find ('#'));
        std::istringstream fields (line);
        std::string group, mode, cell;
        if (! (fields >> group))
            continue;
        const std::string where = fileName + ":" + std::to_string (lineNo) + ": ";
        fields >> mode;
        // The digit test must come first, since std::stoi throws on text that is no number. A
        // missing mode leaves the string empty and fails here too.
        if (! isNumber (group) || std::stoi (group) >= tolvane::kNumGroups || (mode != "major" && mode != "minor"))
        {
            problems.push_back (where + "a line is 'group mode length:songs ...', a group of 0..16 and major or minor");
            continue;
        }
        const std::pair<int, bool> at { std::stoi (group), mode == "minor" };
        if (budget.count (at) != 0)
        {
            problems.push_back (where + "group " + group + " " + mode + " has a line already");
            continue;
        }
        // The entry is created even when no cells follow, so a second line for the same group and
        // mode is still caught as a duplicate.
        auto& counts = budget[at];
        while (fields >> cell)
        {
            const auto colon = cell.find (':');
            if (colon == std::string::npos || ! isNumber (cell.substr (0, colon)) || ! isNumber (cell.substr (colon + 1)))
            {
                problems.push_back (where + "'" + cell + "' is not length:songs");
                break;
            }
            // Zero counts are dropped because the rows never produce one, and "4:0" would
            // otherwise differ from no cell at all. Repeated lengths add up: "4:2 4:3" gives 5
            // songs of length 4.
            if (const int songs = std::stoi (cell.substr (colon + 1)); songs > 0)
                counts[std::stoi (cell.substr (0, colon))] += songs;
        }
    }
    return budget;
}

std::vector<std::string> budgetDifferences (const Library& lib, const Budget& budget)
{
    Budget have;
    for (const auto& r : lib.rows)
        if (r.authored)
            ++have[{ r.group, r.minor }][(int) ProgGen::loopOf (progressionOf (r)).size()];
    // Takes the kinds from both sides, so one that only the budget or only the rows have is still
    // compared. The set orders them by group, major before minor.
    std::set<std::pair<int, bool>> kinds;
    for (const auto& [at, counts] : budget)
        kinds.insert (at);
    for (const auto& [at, counts] : have)
        kinds.insert (at);

    std::vector<std::string> out;
    const std::map<int, int> none;
    for (const auto& at : kinds)
    {
        // A side without an entry counts as empty. If the budget asks for 4:10 and no such row is
        // written, the line says the rows have none, the budget 4:10.
        const auto h = have.count (at) != 0 ? have.at (at) : none;
        const auto w = budget.count (at) != 0 ? budget.at (at) : none;
        if (h != w)
            out.push_back ("group " + std::to_string (at.first) + " " + modeName (at.second) + ": the rows have "
                           + countsText (h) + ", the budget " + countsText (w));
    }
    return out;
}
} // namespace songc
