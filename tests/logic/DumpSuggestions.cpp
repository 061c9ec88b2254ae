#include "engine/harmony/ChordTables.h"
#include "engine/harmony/EntryChord.h"
#include "engine/harmony/KeySlots.h"
#include "engine/library/SongLibrary.h"
#include "music/Suggestions.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

// Dumps random suggestion contexts, each with what rank() made of it, as JSON lines
// for the independent scorer. The first line holds the chord tables the entries'
// fill codes read. Every context names its entries raw (fill codes unresolved).
using namespace tolvane;
using namespace tolvane::music;

namespace
{
std::string quoted (const char* s)
{
    std::string out = "\"";
    for (const char* p = s != nullptr ? s : ""; *p != '\0'; ++p)
    {
        if (*p == '"' || *p == '\\')
            out += '\\';
        out += *p;
    }
    return out + "\"";
}

std::string item (const ChordItem& c)
{
    return "[" + std::to_string (c.root) + "," + std::to_string (c.quality) + "," + quoted (c.label) + "]";
}

void printTables()
{
    std::string line = "{\"styleMajor\":[";
    for (int s = 0; s < kNumSounds; ++s)
    {
        line += s ? ",[" : "[";
        for (int d = 0; d < 7; ++d)
            line += (d ? "," : "") + item (kStyleMajor[s][d]);
        line += "]";
    }
    auto row = [&] (const char* name, const ChordItem (&t)[12]) {
        line += std::string ("],\"") + name + "\":[";
        for (int i = 0; i < 12; ++i)
            line += (i ? "," : "") + item (t[i]);
    };
    row ("homeMajor", kHomeMajor);
    row ("homeMinor", kHomeMinor);
    row ("colour", kColour);
    std::printf ("%s]}\n", line.c_str());
}

std::string entries (const ProgChord* chords, int count)
{
    std::string s = "[";
    for (int j = 0; j < count; ++j)
        s += (j ? ",[" : "[") + std::to_string (chords[j].root) + "," + std::to_string (chords[j].quality) + ","
             + std::to_string (chords[j].weight) + "," + std::to_string (chords[j].fill) + "," + quoted (chords[j].label) + "]";
    return s + "]";
}
} // namespace

int main (int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi (argv[1]) : 4000;
    std::mt19937 rng (argc > 2 ? (unsigned) std::atoi (argv[2]) : 20261231u);
    auto pick = [&] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (rng); };
    printTables();

    for (int n = 0; n < count; ++n)
    {
        SuggestionInput in;
        in.sound = pick (0, 9);
        in.section = pick (0, 5);
        in.octave = pick (0, 3);
        in.keyMinor = pick (0, 1) == 1;
        in.parallelBridge = pick (0, 2) == 1;
        BridgePalette palette {};
        std::string source;
        if (in.octave == 1 || in.octave == 3)
        {
            PaletteSettings s;
            s.progression = pick (0, 3) == 0 ? 0 : pick (1, kNumSongs);
            s.modeMinor = pick (0, 1) == 1;
            s.preVariant = pick (0, 3);
            s.bridgeVariant = pick (0, 3);
            s.bridgeWay = in.parallelBridge ? 1 : 0;
            (in.octave == 1 ? currentPre (s, palette) : currentBridge (s, palette));
            in.palette = &palette;
            in.paletteMinor = paletteSongMinor (s);
            source = "\"palette\",\"entries\":" + entries (palette.chords, palette.chordCount) + ",\"steps\":[]";
        }
        else if (pick (0, 4) == 0)
            source = "\"key\",\"entries\":[],\"steps\":[]";
        else
        {
            in.song = &kProgressions[pick (0, kNumSongs - 1)];
            std::string steps = "[";
            for (int i = 0; i < in.song->stepCount; ++i)
                steps += (i ? "," : "") + std::to_string (in.song->steps[i]);
            source = "\"song\",\"group\":" + std::to_string (in.song->group) + ",\"entries\":"
                     + entries (in.song->chords, clampedChordCount (*in.song)) + ",\"steps\":" + steps + "]";
        }

        // The chord just played: mostly one of the octave's own chords, sometimes any chord.
        if (pick (0, 3) > 0)
        {
            const int entry = progIndexForKey (pick (0, 11));
            EntryChord c { pick (0, 11), pick (0, 23), -1, "" };
            if (in.palette != nullptr && entry < palette.chordCount)
                c = entryChord (palette.chords[entry], in.paletteMinor, in.sound);
            else if (in.song != nullptr && entry < clampedChordCount (*in.song))
                c = entryChord (in.song->chords[entry], in.song->minor, in.sound);
            else if (in.song == nullptr && in.palette == nullptr)
            {
                const ChordItem& h = homeChord (keyForProgIndex (entry), in.keyMinor, in.sound);
                c = { h.root, h.quality, -1, "" };
            }
            in.root = ((c.root % 12) + 12) % 12;
            in.quality = c.quality;
        }
        else
        {
            in.root = pick (0, 11);
            in.quality = pick (0, 23);
        }
        in.recentCount = pick (1, 4);
        in.recentRoots[0] = in.root;
        for (int i = 1; i < in.recentCount; ++i)
            in.recentRoots[i] = pick (0, 11);
        in.sectionChordCount = pick (0, 5);

        const SuggestionResult r = rank (in);
        std::string best = "[";
        for (int i = 0; i < r.count; ++i)
            best += (i ? ",[" : "[") + std::to_string (r.best[i].key) + "," + std::to_string (r.best[i].tenths) + ","
                    + quoted (r.best[i].reason) + "]";
        best += "]";
        const std::string text = tryNextText (r, in.octave, [] (const char* t) { return std::string (t); });
        std::string recent = "[";
        for (int i = 0; i < in.recentCount; ++i)
            recent += (i ? "," : "") + std::to_string (in.recentRoots[i]);
        recent += "]";
        std::printf ("{\"sound\":%d,\"section\":%d,\"octave\":%d,\"keyMinor\":%s,\"parallel\":%s,\"songMinor\":%s,"
                     "\"root\":%d,\"quality\":%d,\"recentRoots\":%s,\"sectionChordCount\":%d,\"source\":%s,"
                     "\"cpp\":{\"best\":%s,\"bestMask\":\"%llu\",\"otherMask\":\"%llu\",\"colour\":%u,\"text\":%s}}\n",
                     in.sound, in.section, in.octave, in.keyMinor ? "true" : "false", in.parallelBridge ? "true" : "false",
                     (in.palette != nullptr ? in.paletteMinor : (in.song != nullptr ? in.song->minor : in.keyMinor)) ? "true" : "false",
                     in.root, in.quality, recent.c_str(), in.sectionChordCount, source.c_str(), best.c_str(),
                     (unsigned long long) r.bestMask, (unsigned long long) r.otherMask, r.colour, quoted (text.c_str()).c_str());
    }
    return 0;
}
