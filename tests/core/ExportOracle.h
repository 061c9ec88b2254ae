#pragma once

#include "songs/ExportFile.h"
#include "songs/MidiFileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

// Every MIDI file the export tests write goes through readers that are not ours:
// JUCE's MidiFile here, and mido, midicsv and a byte walker (oracle/smf_oracle.py)
// when check() runs. Each file carries the notes the export computed beside it.
namespace zevo::test
{
class ExportOracle
{
public:
    ExportOracle() : folder (juce::File::createTempFile ("zevo-oracle"))
    {
        folder.createDirectory();
    }
    ~ExportOracle() { folder.deleteRecursively(); }

    // The take exported with the settings, written, read back by JUCE; false when
    // the export gave no file (nothing to read then).
    bool add (const juce::String& name, const juce::MidiMessageSequence& take, const tolvane::ExportSettings& s)
    {
        const auto exported = tolvane::exportTake (take, s);
        juce::MemoryBlock bytes;
        if (take.getNumEvents() == 0 || ! exported.inRange || ! tolvane::midiFileBytes (exported.events, bytes))
            return false;
        const auto file = folder.getChildFile (name + ".mid");
        file.replaceWithData (bytes.getData(), bytes.getSize());
        std::string notes;
        for (const auto& line : computedNotes (exported))
            notes += line + "\n";
        std::ofstream (folder.getChildFile (name + ".mid.notes").getFullPathName().toStdString()) << notes; // also when empty
        readWithJuce (file, exported);
        ++files;
        return true;
    }

    // Runs the outside readers over every file added; an empty text when all agree.
    std::string check() const
    {
        if (files == 0)
            return {};
        const auto out = folder.getChildFile ("oracle.txt");
        const std::string command = "/usr/bin/python3 \"" ZEVO_TESTS_DIR "/core/oracle/smf_oracle.py\" \""
                                  + folder.getFullPathName().toStdString() + "\" > \"" + out.getFullPathName().toStdString()
                                  + "\" 2>&1";
        const int status = std::system (command.c_str());
        return status == 0 ? std::string() : out.loadFileAsString().toStdString();
    }

    juce::File folder;
    int files = 0;

private:
    static long long ticks (double t, double origin) { return (long long) std::round ((t - origin) * tolvane::kTicksPerBeat); }

    // "on off channel pitch velocity" per note as the export computed it, in ticks.
    static std::vector<std::string> computedNotes (const tolvane::ExportedTake& exported)
    {
        std::vector<std::string> lines;
        for (const auto& n : exported.notes)
            lines.push_back (std::to_string (ticks (n.start, exported.origin)) + " " + std::to_string (ticks (n.end, exported.origin))
                             + " " + std::to_string (juce::jlimit (1, 16, n.channel) - 1) + " " + std::to_string (n.pitch & 127)
                             + " " + std::to_string (juce::jlimit (1, 127, n.velocity)));
        return lines;
    }

    // JUCE's reader: one track at 960 ticks, the notes paired as the export computed.
    static void readWithJuce (const juce::File& file, const tolvane::ExportedTake& exported)
    {
        juce::FileInputStream in (file);
        juce::MidiFile midi;
        ASSERT_TRUE (midi.readFrom (in, false)) << file.getFileName();
        ASSERT_EQ (midi.getNumTracks(), 1);
        EXPECT_EQ (midi.getTimeFormat(), 960);
        auto track = *midi.getTrack (0);
        track.updateMatchedPairs();
        std::vector<std::string> read;
        for (const auto* e : track)
            if (e->message.isNoteOn())
            {
                ASSERT_NE (e->noteOffObject, nullptr);
                read.push_back (std::to_string ((long long) e->message.getTimeStamp()) + " "
                                + std::to_string ((long long) e->noteOffObject->message.getTimeStamp()) + " "
                                + std::to_string (e->message.getChannel() - 1) + " "
                                + std::to_string (e->message.getNoteNumber()) + " "
                                + std::to_string (e->message.getVelocity()));
            }
        auto computed = computedNotes (exported);
        std::sort (read.begin(), read.end());
        std::sort (computed.begin(), computed.end());
        if (read != computed)
        {
            std::vector<std::string> onlyRead, onlyComputed;
            std::set_difference (read.begin(), read.end(), computed.begin(), computed.end(), std::back_inserter (onlyRead));
            std::set_difference (computed.begin(), computed.end(), read.begin(), read.end(), std::back_inserter (onlyComputed));
            ADD_FAILURE() << file.getFileName() << ": " << read.size() << " notes read, " << computed.size() << " computed; read only "
                          << (onlyRead.empty() ? "-" : onlyRead[0]) << ", computed only " << (onlyComputed.empty() ? "-" : onlyComputed[0]);
        }
    }
};
} // namespace zevo::test
