// songc: compiles the song library files into the C++ source of the library's tables.
//   songc OUTPUT.cpp FILE.songs...
// Every problem is printed as file:line: message, and then no output is written.
#include "tools/songc/LibraryReader.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: songc OUTPUT.cpp FILE.songs...\n";
        return 2;
    }
    const std::string output = argv[1];
    songc::Library lib;
    for (int i = 2; i < argc; ++i)
    {
        std::ifstream in (argv[i], std::ios::binary);
        if (! in)
        {
            lib.errors.push_back (std::string (argv[i]) + ": cannot be read");
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        songc::readSongFile (text.str(), argv[i], lib);
    }
    if (lib.errors.empty())
        songc::checkLibrary (lib);

    if (! lib.errors.empty())
    {
        for (const auto& e : lib.errors)
            std::cerr << e << "\n";
        std::cerr << "songc: " << lib.errors.size() << " problem(s) in the song library\n";
        std::remove (output.c_str());
        return 1;
    }

    const std::string temp = output + ".tmp";
    {
        std::ofstream out (temp, std::ios::binary | std::ios::trunc);
        out << songc::librarySource (lib);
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
