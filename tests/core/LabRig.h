#pragma once

// Song Lab songs and folders for the Song Lab file's tests.
#include "songlab/GenProg.h"
#include "songlab/LabFile.h"
#include "songlab/LabSave.h"
#include "songlab/LabSong.h"
#include "songlab/LabWrite.h"
#include "tests/support/TestEnvironment.h"

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zevo::test
{
inline std::string verseText (int number) { return "1;g=6;m=0;n=" + std::to_string (number) + ";c=0,0,-1,I|7,0,-1,V|9,1,-1,vi|5,0,-1,IV"; }
inline std::string chorusText (int number) { return "1;g=6;m=0;n=" + std::to_string (number + 1000) + ";c=5,0,-1,IV|0,0,-1,I|7,0,-1,V"; }

inline tolvane::LabSong labSong (int number, int pre = 1, int bridge = 2, bool parallel = true)
{
    tolvane::LabSong s;
    tolvane::GenProg::fromText (verseText (number), s.verse);
    tolvane::GenProg::fromText (chorusText (number), s.chorus);
    s.number = number;
    s.pre = pre;
    s.bridge = bridge;
    s.parallel = parallel;
    return s;
}

// A fresh data folder of its own below the temporary home.
inline juce::File freshFolder (const char* name)
{
    auto f = juce::File (useTempHome().root).getChildFile ("lab").getChildFile (name);
    f.deleteRecursively();
    f.createDirectory();
    return f;
}

inline std::vector<std::string> namesOf (const std::vector<tolvane::LabSong>& songs)
{
    std::vector<std::string> out;
    for (const auto& s : songs)
        out.push_back (s.name);
    return out;
}

// One instance's side of the file, as the processor keeps it: its list and the
// list as it last read or wrote it.
struct LabInstance
{
    juce::File folder;
    std::vector<tolvane::LabSong> songs, base;

    explicit LabInstance (juce::File f) : folder (std::move (f))
    {
        songs = tolvane::readLabFile (tolvane::labFileIn (folder)).songs;
        base = songs;
    }
    bool write()
    {
        std::vector<tolvane::LabSong> merged;
        if (! tolvane::writeLabFile (folder, base, songs, merged))
            return false;
        songs = merged;
        base = merged;
        return true;
    }
    bool save (const juce::String& name, int number = 1)
    {
        return tolvane::putLabSong (songs, labSong (number), name) && write();
    }
    bool remove (const std::string& name)
    {
        for (size_t i = 0; i < songs.size(); ++i)
            if (songs[i].name == name)
            {
                songs.erase (songs.begin() + (long) i);
                return write();
            }
        return false;
    }
};

// xmllint's verdict on a file: every file the plug-in writes is well-formed XML.
inline bool xmllintAccepts (const juce::File& file)
{
    const auto command = "xmllint --noout '" + file.getFullPathName().toStdString() + "' 2>/dev/null";
    return std::system (command.c_str()) == 0;
}
} // namespace zevo::test
