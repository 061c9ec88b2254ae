// songc: compiles the song library files into the C++ source of the library's tables,
// or reports the library's figures to the people who write its rows.
//   songc OUTPUT.cpp FILE.songs...
//   songc [--stats] [--group N] [--budget BUDGET.txt] FILE.songs...
// Every problem is printed as file:line: message, and then no output is written.
#include "tools/songc/LibraryFigures.h"
#include "tools/songc/LibraryReader.h"
#include "engine/library/StyleGroups.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
constexpr const char* kUsage = "usage: songc OUTPUT.cpp FILE.songs...\n"
                               "       songc [--stats] [--group N] [--budget BUDGET.txt] FILE.songs...\n";

// Binary mode hands over the bytes as stored; the parsers deal with line ends themselves. On
// failure text is left untouched.
bool readText (const std::string& path, std::string& text)
{
    std::ifstream in (path, std::ios::binary);
    if (! in)
        return false;
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

int writeSource (const songc::Library& lib, const std::string& output)
{
    // The source is written under a temporary name and takes the real one only after a complete
    // write, so a failed write leaves no partial file under the output name.
    const std::string temp = output + ".tmp";
    {
        std::ofstream out (temp, std::ios::binary | std::ios::trunc);
        out << songc::librarySource (lib);
        // Flushing here brings a late error, such as a full disk, to light while it can still be
        // reported; the destructor would swallow it. The enclosing block then closes the stream
        // before the rename.
        if (! out.flush())
        {
            std::cerr << output << ": cannot be written\n";
            return 1;
        }
    }
    if (std::rename (temp.c_str(), output.c_str()) != 0)
    {
        std::cerr << output << ": cannot be written\n";
        return 1;
    }
    return 0;
}
} // namespace

// Exit status is 0 for success, 1 for problems in the library, the budget or the writing, and 2
// for a bad command line.
int main (int argc, char** argv)
{
    bool report = false, stats = false;
    int group = -1;
    std::string budgetPath, output;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // An option that needs a value but comes last falls through to the "--" test and prints
        // the usage.
        const bool hasValue = i + 1 < argc;
        if (arg == "--stats")
            report = stats = true;
        else if (arg == "--group" && hasValue)
        {
            report = true;
            char* end = nullptr;
            const long g = std::strtol (argv[++i], &end, 10);
            // Refuses an empty value, trailing text such as "3x", and numbers out of range. The
            // range is tested on the long, before the cast could narrow it.
            group = *argv[i] != 0 && *end == 0 && g >= 0 && g < tolvane::kNumGroups ? (int) g : -1;
            if (group < 0)
            {
                std::cerr << "songc: --group takes a group of 0..16\n";
                return 2;
            }
        }
        else if (arg == "--budget" && hasValue)
            report = true, budgetPath = argv[++i];
        else if (arg.rfind ("--", 0) == 0)
        {
            std::cerr << kUsage;
            return 2;
        }
        else
            files.push_back (arg);
    }
    // Without a report the first name is the source to write.
    if (! report && ! files.empty())
    {
        output = files.front();
        files.erase (files.begin());
    }
    // Tested after the output name is taken off, so a lone output name without song files also
    // ends here.
    if (files.empty())
    {
        std::cerr << kUsage;
        return 2;
    }

    songc::Library lib;
    for (const auto& path : files)
    {
        std::string text;
        if (readText (path, text))
            songc::readSongFile (text, path, lib);
        else
            lib.errors.push_back (path + ": cannot be read");
    }
    // Runs only when each file was read without problems; a rejected row would otherwise be
    // reported a second time as a missing song.
    if (lib.errors.empty())
        songc::checkLibrary (lib);
    for (const auto& e : lib.errors)
        std::cerr << e << "\n";
    if (! lib.errors.empty())
        std::cerr << "songc: " << lib.errors.size() << " problem(s) in the song library\n";

    if (! report)
    {
        if (! lib.errors.empty())
        {
            // Removes an output from an earlier run, so that old tables do not pass for the result
            // of this one.
            std::remove (output.c_str());
            return 1;
        }
        // Reached only with an empty error list. librarySource relies on that, since it
        // dereferences one row for every song number.
        return writeSource (lib, output);
    }

    // The figures of whatever rows were read: useful while a file is half written.
    bool differs = false;
    if (stats)
        std::cout << songc::figuresText (songc::libraryFigures (lib));
    if (group >= 0)
        std::cout << songc::groupText (lib, group);
    if (! budgetPath.empty())
    {
        std::string text;
        std::vector<std::string> problems;
        if (! readText (budgetPath, text))
            problems.push_back (budgetPath + ": cannot be read");
        // An unreadable file leaves text empty and gives an empty budget; the problem already
        // recorded keeps it from being compared.
        const auto budget = songc::readBudget (text, budgetPath, problems);
        for (const auto& p : problems)
            std::cerr << p << "\n";
        // Skipped when the budget had problems, because its dropped lines would show up as false
        // differences.
        const auto differences = problems.empty() ? songc::budgetDifferences (lib, budget) : std::vector<std::string> {};
        for (const auto& d : differences)
            std::cout << "budget: " << d << "\n";
        if (problems.empty() && differences.empty())
            std::cout << "budget: every group and mode has the loop lengths of " << budgetPath << "\n";
        differs = ! problems.empty() || ! differences.empty();
    }
    // Library errors give status 1 even though the figures were printed. Warnings among the
    // figures do not affect it.
    return lib.errors.empty() && ! differs ? 0 : 1;
}
