#include "tools/songc/LibraryReader.h"

#include "engine/harmony/ChordTables.h"
#include "engine/library/Choruses.h"
#include "engine/harmony/FillRule.h"
#include "engine/library/StyleGroups.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace songc
{
namespace
{
constexpr int kSongs = 762;
constexpr int kMaxOwnChords = 12;
constexpr int kMaxSteps = 15;
constexpr size_t kMaxLabelBytes = 15;

std::string trim (const std::string& s)
{
    const char* ws = " \t\r\n\v\f";
    const auto b = s.find_first_not_of (ws);
    if (b == std::string::npos)
        return {};
    return s.substr (b, s.find_last_not_of (ws) - b + 1);
}

std::vector<std::string> split (const std::string& s, char sep)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;)
    {
        const auto at = s.find (sep, start);
        out.push_back (trim (s.substr (start, at == std::string::npos ? std::string::npos : at - start)));
        if (at == std::string::npos)
            return out;
        start = at + 1;
    }
}

std::vector<std::string> words (const std::string& s)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : s)
    {
        if (c == ' ' || c == '\t')
        {
            if (! cur.empty())
                out.push_back (cur);
            cur.clear();
        }
        else
            cur += c;
    }
    if (! cur.empty())
        out.push_back (cur);
    return out;
}

bool isNumber (const std::string& s)
{
    return ! s.empty() && s.size() <= 6 && std::all_of (s.begin(), s.end(), [] (char c) { return c >= '0' && c <= '9'; });
}

bool validUtf8 (const std::string& s)
{
    for (size_t i = 0; i < s.size();)
    {
        const auto c = (unsigned char) s[i];
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size())
            return false;
        for (size_t k = 1; k < len; ++k)
            if (((unsigned char) s[i + k] >> 6) != 2)
                return false;
        i += len;
    }
    return true;
}

// "C", "F#", "Bb" -> pitch class; -1 when it is not a note name.
int noteName (const std::string& s)
{
    static const int base[7] = { 9, 11, 0, 2, 4, 5, 7 }; // A..G
    if (s.empty() || s.size() > 2 || s[0] < 'A' || s[0] > 'G')
        return -1;
    int pc = base[s[0] - 'A'];
    if (s.size() == 2)
    {
        if (s[1] != '#' && s[1] != 'b')
            return -1;
        pc += s[1] == '#' ? 1 : -1;
    }
    return (pc + 12) % 12;
}

// "*IV/V=F/G" -> the chord; returns the reason when the token is not one.
std::string parseChord (const std::string& token, Chord& c)
{
    std::string t = token;
    if (! t.empty() && t[0] == '*')
    {
        c.pillar = true;
        t.erase (0, 1);
    }
    const auto eq = t.rfind ('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == t.size())
        return "chord needs label=symbol: '" + token + "'";
    c.label = t.substr (0, eq);
    std::string symbol = t.substr (eq + 1);
    if (c.label[0] == '*')
        return "one '*' marks a pillar: '" + token + "'";
    if (c.label.size() > kMaxLabelBytes)
        return "label longer than 15 bytes: '" + c.label + "'";
    if (! validUtf8 (c.label))
        return "label is not UTF-8: '" + token + "'";

    const auto slash = symbol.rfind ('/');
    if (slash != std::string::npos && noteName (symbol.substr (slash + 1)) >= 0)
    {
        c.bass = noteName (symbol.substr (slash + 1));
        symbol.erase (slash);
    }
    const size_t rootLen = symbol.size() >= 2 && (symbol[1] == '#' || symbol[1] == 'b') ? 2 : 1;
    c.root = noteName (symbol.substr (0, rootLen));
    const std::string suffix = symbol.size() >= rootLen ? symbol.substr (rootLen) : std::string();
    c.quality = -1;
    for (int q = 0; q < tolvane::kNumQualities; ++q)
        if (suffix == tolvane::kQualName[q])
            c.quality = q;
    if (c.root < 0 || c.quality < 0)
        return "unknown chord '" + t.substr (eq + 1) + "' in '" + token + "'";
    return {};
}

std::string checkRow (const Row& r)
{
    const int n = (int) r.chords.size();
    if (n < 1 || n > kMaxOwnChords)
        return std::to_string (n) + " own chords (1..12)";
    if (r.steps.empty() || (int) r.steps.size() > kMaxSteps)
        return std::to_string (r.steps.size()) + " steps (1..15)";
    for (int s : r.steps)
        if (s >= n)
            return "step " + std::to_string (s) + " names no own chord (0.." + std::to_string (n - 1) + ")";
    std::vector<int> firstUse;
    for (int s : r.steps)
        if (std::find (firstUse.begin(), firstUse.end(), s) == firstUse.end())
            firstUse.push_back (s);
    for (int i = 0; i < (int) firstUse.size(); ++i)
        if (firstUse[(size_t) i] != i)
            return "own chords must be numbered in order of first use: chord " + std::to_string (firstUse[(size_t) i])
                   + " is used before chord " + std::to_string (i);
    if ((int) firstUse.size() != n)
        return "own chord " + std::to_string (firstUse.size()) + " ('" + r.chords[firstUse.size()].label
               + "') is used by no step";
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < i; ++j)
        {
            const Chord& a = r.chords[(size_t) i];
            const Chord& b = r.chords[(size_t) j];
            if (a.root == b.root && a.quality == b.quality && a.bass == b.bass)
                return "two own chords are the same chord: '" + b.label + "' and '" + a.label + "'";
        }
    const int pillars = (int) std::count_if (r.chords.begin(), r.chords.end(), [] (const Chord& c) { return c.pillar; });
    if (pillars != (n == 1 ? 1 : 2))
        return std::to_string (pillars) + " pillars (*): two, one in a song of one chord";
    return {};
}

std::string parseRow (const std::string& line, const std::string& fileName, int lineNo, int group, Row& r)
{
    r.file = fileName;
    r.line = lineNo;
    r.group = group;
    const auto fields = split (line, '|');
    if (fields.size() != 5)
        return "a row has five fields: number | name | mode | chords | steps";
    if (! isNumber (fields[0]) || std::stoi (fields[0]) < 1 || std::stoi (fields[0]) > kSongs)
        return "song number '" + fields[0] + "' is not one of 1..762";
    r.number = std::stoi (fields[0]);
    r.name = fields[1];
    if (r.name.empty())
        return "the song has no name";
    if (! validUtf8 (r.name))
        return "the name is not UTF-8";
    if (fields[2] != "major" && fields[2] != "minor")
        return "mode is major or minor: '" + fields[2] + "'";
    r.minor = fields[2] == "minor";
    if (group < 0)
        return "a row before the file's 'group' line";
    if ((fields[3] == "-") != (fields[4] == "-"))
        return "'-' marks both the chords and the steps of a row not written yet";
    r.authored = fields[3] != "-";
    if (! r.authored)
        return {};
    for (const auto& token : words (fields[3]))
    {
        r.chords.emplace_back();
        if (auto problem = parseChord (token, r.chords.back()); ! problem.empty())
            return problem;
    }
    for (const auto& token : words (fields[4]))
    {
        if (! isNumber (token))
            return "step '" + token + "' is not an entry number";
        r.steps.push_back (std::stoi (token));
    }
    return checkRow (r);
}

std::string cString (const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s)
    {
        if (c == '"' || c == '\\')
            out += '\\', out += (char) c;
        else if (c < 0x20 || c >= 0x7f)
        {
            char buf[8];
            std::snprintf (buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
        else
            out += (char) c;
    }
    return out + "\"";
}

std::string modeName (bool minor) { return minor ? "minor" : "major"; }
} // namespace

tolvane::Progression progressionOf (const Row& r)
{
    tolvane::Progression p {};
    p.group = r.group;
    p.name = r.name.c_str();
    p.minor = r.minor;
    if (! r.authored)
        return p;
    const int own = std::min ((int) r.chords.size(), tolvane::kEntries);
    for (int i = 0; i < own; ++i)
    {
        const Chord& c = r.chords[(size_t) i];
        p.chords[i] = { c.root, c.quality, c.bass, c.label.c_str(), tolvane::kFillOwn, c.pillar ? 2 : 1 };
    }
    p.chordCount = tolvane::applyFillRule (p.chords, own, r.minor);
    p.stepCount = std::min ((int) r.steps.size(), tolvane::kMaxSteps);
    for (int k = 0; k < p.stepCount; ++k)
        p.steps[k] = r.steps[(size_t) k];
    return p;
}

void readSongFile (const std::string& text, const std::string& fileName, Library& lib)
{
    int group = -1;
    int lineNo = 0;
    size_t start = 0;
    while (start <= text.size())
    {
        const auto end = text.find ('\n', start);
        const std::string line = trim (text.substr (start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? text.size() + 1 : end + 1;
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        const std::string where = fileName + ":" + std::to_string (lineNo) + ": ";
        if (line.rfind ("group ", 0) == 0)
        {
            const auto parts = split (line.substr (6), '|');
            const int g = isNumber (parts[0]) ? std::stoi (parts[0]) : -1;
            if (group >= 0)
                lib.errors.push_back (where + "a second 'group' line in one file");
            else if (g < 0 || g >= tolvane::kNumGroups)
                lib.errors.push_back (where + "group '" + parts[0] + "' is not one of 0..16");
            else if (parts.size() != 2 || parts[1] != tolvane::kGroupName[g])
                lib.errors.push_back (where + "group " + std::to_string (g) + " is written 'group " + std::to_string (g)
                                      + " | " + tolvane::kGroupName[g] + "'");
            else if (std::find (lib.groupsDeclared.begin(), lib.groupsDeclared.end(), g) != lib.groupsDeclared.end())
                lib.errors.push_back (where + "group " + std::to_string (g) + " already has a file");
            else
                group = g;
            continue;
        }
        Row row;
        if (auto problem = parseRow (line, fileName, lineNo, group, row); ! problem.empty())
            lib.errors.push_back (where + problem);
        else
            lib.rows.push_back (std::move (row));
    }
    lib.groupsDeclared.push_back (group);
}

void checkLibrary (Library& lib)
{
    auto& errors = lib.errors;
    std::map<int, const Row*> byNumber;
    for (const auto& r : lib.rows)
    {
        const auto [it, fresh] = byNumber.emplace (r.number, &r);
        if (! fresh)
            errors.push_back (r.file + ":" + std::to_string (r.line) + ": song " + std::to_string (r.number)
                              + " is already at " + it->second->file + ":" + std::to_string (it->second->line));
    }
    std::string missing;
    for (int n = 1; n <= kSongs; ++n)
        if (byNumber.count (n) == 0)
            missing += (missing.empty() ? "" : " ") + std::to_string (n);
    if (! missing.empty())
        errors.push_back ("songs missing from the library: " + missing);

    int count[tolvane::kNumGroups][2] = {};
    for (const auto& [n, r] : byNumber)
        if (r->group >= 0)
            ++count[r->group][r->minor ? 1 : 0];
    for (int g = 0; g < tolvane::kNumGroups; ++g)
        for (int m = 0; m < 2; ++m)
            if (count[g][m] != tolvane::kGroupSongs[g][m])
                errors.push_back ("group " + std::to_string (g) + " has " + std::to_string (count[g][m]) + " "
                                  + modeName (m) + " songs, " + std::to_string (tolvane::kGroupSongs[g][m]) + " expected");
    if (! missing.empty())
        return; // the chorus checks below need every song

    auto describe = [&] (int n) {
        const Row* r = byNumber.at (n);
        return "song " + std::to_string (n) + " (group " + std::to_string (r->group) + " " + modeName (r->minor) + ")";
    };
    auto sameKind = [&] (int a, int b) {
        return byNumber.at (a)->group == byNumber.at (b)->group && byNumber.at (a)->minor == byNumber.at (b)->minor;
    };
    for (int g = 0; g < tolvane::kNumGroups; ++g)
    {
        const int d = tolvane::kDefaultProgression[g];
        if (byNumber.at (d)->group != g || byNumber.at (d)->minor)
            errors.push_back ("the default song of group " + std::to_string (g) + ", " + describe (d) + ", is not a major song of that group");
        for (int m = 0; m < 2; ++m)
        {
            const int c = tolvane::autoChorusFor (g, m == 1);
            if (byNumber.at (c)->group != g || byNumber.at (c)->minor != (m == 1))
                errors.push_back ("the automatic chorus of group " + std::to_string (g) + " " + modeName (m) + ", "
                                  + describe (c) + ", is not of that group and mode");
        }
    }
    std::map<int, int> special;
    for (int n : tolvane::kOwnChorusSongs)
        if (! special.emplace (n, n).second)
            errors.push_back ("song " + std::to_string (n) + " is listed twice among the choruses");
    for (const auto& p : tolvane::kChorusPairs)
    {
        if (p.chorus < 1 || p.chorus > kSongs || p.song < 1 || p.song > kSongs)
            errors.push_back ("chorus pair " + std::to_string (p.song) + " -> " + std::to_string (p.chorus) + " names no library song");
        else if (! special.emplace (p.song, p.chorus).second)
            errors.push_back ("song " + std::to_string (p.song) + " is listed twice among the choruses");
        else if (! sameKind (p.song, p.chorus))
            errors.push_back ("the chorus of " + describe (p.song) + " is " + describe (p.chorus) + ", of another group or mode");
    }
}

std::vector<int> chorusTable (const Library& lib)
{
    std::vector<int> chorus ((size_t) kSongs, 0);
    for (const auto& r : lib.rows)
        chorus[(size_t) r.number - 1] = tolvane::autoChorusFor (r.group, r.minor);
    for (int n : tolvane::kOwnChorusSongs)
        chorus[(size_t) n - 1] = n;
    for (const auto& p : tolvane::kChorusPairs)
        chorus[(size_t) p.song - 1] = p.chorus;
    return chorus;
}

std::string librarySource (const Library& lib)
{
    std::vector<const Row*> rows ((size_t) kSongs, nullptr);
    for (const auto& r : lib.rows)
        rows[(size_t) r.number - 1] = &r;

    std::string out;
    out += "// Generated by songc from the song library files (engine/library/*.songs). Do not edit.\n";
    out += "#include \"engine/library/SongLibrary.h\"\n\nnamespace tolvane\n{\n";
    out += "const Progression kProgressions[kNumSongs] = {\n";
    for (const Row* r : rows)
    {
        const std::string head = "    { " + std::to_string (r->group) + ", " + cString (r->name) + ", ";
        const std::string mode = r->minor ? "true" : "false";
        out += "    // " + std::to_string (r->number) + "\n";
        if (! r->authored)
        {
            out += head + "0, " + mode + ", {}, 0, {} },\n";
            continue;
        }
        const tolvane::Progression p = progressionOf (*r);
        out += head + std::to_string (p.chordCount) + ", " + mode + ",\n      {";
        for (int i = 0; i < p.chordCount; ++i)
        {
            const auto& e = p.chords[i];
            out += (i == 0 ? " " : (i % 4 == 0 ? ",\n        " : ", "));
            out += "{ " + std::to_string (e.root) + ", " + std::to_string (e.quality) + ", " + std::to_string (e.bass) + ", "
                   + (e.label != nullptr ? cString (e.label) : std::string ("nullptr")) + ", "
                   + std::to_string (e.fill) + ", " + std::to_string (e.weight) + " }";
        }
        out += " },\n      " + std::to_string (p.stepCount) + ", {";
        for (int k = 0; k < p.stepCount; ++k)
            out += (k == 0 ? " " : ", ") + std::to_string (p.steps[k]);
        out += " } },\n";
    }
    out += "};\n\nconst int32_t kChorusFor[kNumSongs] = {";
    const auto chorus = chorusTable (lib);
    for (size_t i = 0; i < chorus.size(); ++i)
        out += (i % 16 == 0 ? "\n    " : " ") + std::to_string (chorus[i]) + ",";
    out += "\n};\n} // namespace tolvane\n";
    return out;
}
} // namespace songc
