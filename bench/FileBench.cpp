#include "bench/Beside.h"
#include "processor/PluginProcessor.h"
#include "songlab/LabFile.h"
#include "songlab/LabMerge.h"
#include "songlab/LabNames.h"
#include "songlab/LabWrite.h"
#include "songs/TakeFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <random>

// The player's files at the sizes a long session reaches: a take of 5 000 and of
// 20 000 notes stored and opened (the goal: under 100 ms each), Song Lab lists of
// 10 000 and 50 000 songs merged, made into text and saved (10 000 under 100 ms),
// and an instance created beside a large Song Lab file. Each figure is printed as
// a multiple of an idle block of the same run, and the larger size against the
// smaller one: linear work grows by the sizes' ratio, quadratic by its square.
namespace
{
using zevo_bench::nsSince;

struct Home
{
    juce::File root = juce::File::createTempFile ("zevo-file-bench");
    Home()
    {
        root.createDirectory();
        for (const char* name : { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR" })
        {
            const auto f = root.getChildFile (name);
            f.createDirectory();
            ::setenv (name, f.getFullPathName().toRawUTF8(), 1);
        }
    }
    ~Home() { root.deleteRecursively(); }
};

Home& home()
{
    static Home h;
    return h;
}

// The median of `runs` timings of fn, in nanoseconds.
double medianNs (int runs, const std::function<void()>& fn)
{
    zevo_bench::Figures f;
    for (int i = 0; i < runs; ++i)
    {
        const auto t0 = std::chrono::steady_clock::now();
        fn();
        f.ns.push_back (nsSince (t0));
    }
    f.sort();
    return f.at (0.5);
}

// An idle block of the plug-in, 64 samples at 48 kHz: the yardstick of this run.
double idleBlockNs()
{
    TolvaneChordsProcessor p;
    p.prepareToPlay (48000.0, 64);
    juce::AudioBuffer<float> audio (2, 64);
    juce::MidiBuffer midi;
    midi.ensureSize (tolvane::kOutputBufferBytes);
    for (int i = 0; i < 100; ++i)
        p.processBlock (audio, midi);
    return medianNs (50, [&] {
               for (int i = 0; i < 200; ++i)
               {
                   midi.clear();
                   p.processBlock (audio, midi);
               }
           })
         / 200.0;
}

void report (const char* what, double ns, double idle)
{
    std::printf ("  %-44s %9.2f ms = %10.0f idle blocks\n", what, ns / 1e6, ns / std::max (idle, 1.0));
}

// Growth of the larger size over the smaller: linear at `sizes`, quadratic at its square.
bool grewLinearly (const char* what, double small, double large, double sizes)
{
    const double growth = large / std::max (small, 1.0);
    const bool linear = growth < sizes * 2.0;
    std::printf ("  %-44s %9.2f times for %.0f times the size: %s\n", what, growth, sizes, linear ? "linear" : "NOT LINEAR");
    return linear;
}

// A take as a player records it: chords of one to five notes, graces, the pedal,
// harp marks, anchors and logged chords.
void fillTake (tolvane::TakeRecord& take, int notes, unsigned seed)
{
    std::mt19937 rng (seed);
    double t = 0.0;
    for (int made = 0; made < notes;)
    {
        const int root = 36 + (int) (rng() % 24), size = 1 + (int) (rng() % 5);
        const double length = 0.3 + (rng() % 300) * 0.01;
        for (int k = 0; k < size && made < notes; ++k, ++made)
        {
            const int pitch = k == 0 ? root : root + 12 + (int) (rng() % 20);
            const double start = t + 0.02 * k;
            take.takeSequence.addEvent (juce::MidiMessage::noteOn (1, pitch, (juce::uint8) (40 + rng() % 80)).withTimeStamp (start));
            take.takeSequence.addEvent (juce::MidiMessage::noteOff (1, pitch).withTimeStamp (start + length));
        }
        if (rng() % 4 == 0)
            take.takeSequence.addEvent (juce::MidiMessage::controllerEvent (1, 64, rng() % 2 ? 127 : 0).withTimeStamp (t));
        take.takeAnchors.push_back (t);
        if (rng() % 8 == 0)
            take.takeHarp.push_back (t);
        tolvane::LoggedChord c;
        c.root = root % 12;
        c.quality = (int) (rng() % 24);
        c.part = (int) (rng() % 4);
        c.time = t;
        c.note = root;
        take.loggedChords.push_back (c);
        t += 0.5 * (1 + (int) (rng() % 4));
    }
    take.takeSequence.updateMatchedPairs();
}

struct TakeTimes
{
    double stop = 0.0, store = 0.0, open = 0.0, parse = 0.0;
};

// On an instance, as the window drives it: Stop's share on the message thread (the
// text made, the write handed off), the whole store with its write, and opening
// the file from the Takes menu; the file's own reading beside them.
TakeTimes takeTimes (int notes)
{
    TolvaneChordsProcessor p;
    const auto folder = TolvaneChordsProcessor::takeFolder();
    folder.deleteRecursively();
    fillTake (p, notes, (unsigned) notes);
    TakeTimes t;
    t.stop = medianNs (5, [&] { p.saveTakeToFolder ("Bench"); });
    p.waitForTakeStores();
    t.store = medianNs (5, [&] {
        p.saveTakeToFolder ("Bench");
        p.waitForTakeStores();
    });
    const auto last = tolvane::listTakeFiles (folder)[0];
    t.open = medianNs (5, [&] { benchmark::DoNotOptimize (p.loadTake (last)); });
    t.parse = medianNs (5, [&] {
        tolvane::TakeRead read;
        benchmark::DoNotOptimize (tolvane::readTakeFile (last, read));
    });
    folder.deleteRecursively();
    return t;
}

void takeFiles (benchmark::State& state)
{
    home();
    for (auto _ : state)
    {
        const double idle = idleBlockNs();
        const auto small = takeTimes (5000), large = takeTimes (20000);
        std::printf ("Take files beside an idle block of %.0f ns:\n", idle);
        for (const auto& [size, t] : { std::pair ("5 000", small), std::pair ("20 000", large) })
        {
            report ((juce::String ("Stop with ") + size + " notes, message thread").toRawUTF8(), t.stop, idle);
            report ((juce::String ("stored whole, ") + size + " notes").toRawUTF8(), t.store, idle);
            report ((juce::String ("opened from the menu, ") + size + " notes").toRawUTF8(), t.open, idle);
            report ((juce::String ("the file read, ") + size + " notes").toRawUTF8(), t.parse, idle);
        }
        const bool linear = grewLinearly ("store", small.store, large.store, 4.0)
                          & grewLinearly ("open", small.open, large.open, 4.0);
        if (! linear)
            state.SkipWithError ("a take's store or open grows faster than its size");
    }
}

std::vector<tolvane::LabSong> labSongs (int count)
{
    std::vector<tolvane::LabSong> songs ((size_t) count);
    for (int i = 0; i < count; ++i)
    {
        auto& s = songs[(size_t) i];
        tolvane::GenProg::fromText ("1;g=6;m=0;n=" + std::to_string (i + 1) + ";c=0,0,-1,I|7,0,-1,V|9,1,-1,vi|5,0,-1,IV", s.verse);
        tolvane::GenProg::fromText ("1;g=6;m=0;n=" + std::to_string (i + 1001) + ";c=5,0,-1,IV|0,0,-1,I|7,0,-1,V", s.chorus);
        s.number = i + 1;
        s.pre = i % 4;
        s.bridge = (i / 4) % 4;
        s.name = "Song " + std::to_string (i + 1);
    }
    tolvane::sortLabSongs (songs);
    return songs;
}

struct LabTimes
{
    double merge = 0.0, text = 0.0, save = 0.0;
};

LabTimes labTimes (int count)
{
    const auto base = labSongs (count);
    auto mine = base;
    mine.push_back (base.front());
    mine.back().name = "A new song";
    const auto folder = juce::File (home().root).getChildFile ("lab-" + juce::String (count));
    folder.createDirectory();
    std::vector<tolvane::LabSong> merged;
    tolvane::writeLabFile (folder, {}, base, merged);

    const int runs = count >= 50000 ? 1 : 3;
    LabTimes t;
    std::vector<std::vector<tolvane::LabSong>> onFile ((size_t) runs, base);
    t.merge = medianNs (runs, [&] {
        benchmark::DoNotOptimize (tolvane::mergeLabSongs (std::move (onFile.back()), base, mine).size());
        onFile.pop_back();
    });
    t.text = medianNs (runs, [&] {
        const auto document = tolvane::labDocument (base, {});
        benchmark::DoNotOptimize (tolvane::labDocumentText (*document).length());
    });
    // The whole save: the lock, the file read again, the merge, the write.
    t.save = medianNs (runs, [&] { benchmark::DoNotOptimize (tolvane::writeLabFile (folder, base, mine, merged)); });
    folder.deleteRecursively();
    return t;
}

void labFiles (benchmark::State& state)
{
    home();
    for (auto _ : state)
    {
        const double idle = idleBlockNs();
        const auto small = labTimes (10000), large = labTimes (50000);
        std::printf ("Song Lab file beside an idle block of %.0f ns:\n", idle);
        report ("merge 10 000 songs", small.merge, idle);
        report ("document text of 10 000 songs", small.text, idle);
        report ("save one song into 10 000", small.save, idle);
        report ("merge 50 000 songs", large.merge, idle);
        report ("document text of 50 000 songs", large.text, idle);
        report ("save one song into 50 000", large.save, idle);
        const bool linear = grewLinearly ("merge", small.merge, large.merge, 5.0)
                          & grewLinearly ("document text", small.text, large.text, 5.0)
                          & grewLinearly ("save", small.save, large.save, 5.0);
        if (! linear)
            state.SkipWithError ("a Song Lab save grows faster than its list");
    }
}

// Creating an instance with a Song Lab file of that many songs in the data folder.
struct Creation
{
    double created, destroyed, both;
};

Creation creationNs (int songs)
{
    const auto folder = juce::File (home().root).getChildFile ("XDG_DATA_HOME");
    const auto dataFolder = folder.getChildFile ("Tolvane").getChildFile ("ZEVO");
    dataFolder.createDirectory();
    tolvane::labFileIn (dataFolder).deleteFile();
    if (songs > 0)
    {
        // Written here line by line: the file as the plug-in writes it.
        juce::MemoryOutputStream text;
        text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<ZEVOSongLab version=\"1\">\r\n";
        for (const auto& s : labSongs (songs))
            text << "  <SONG name=\"" << juce::String (s.name) << "\" number=\"" << s.number << "\" pre=\"" << s.pre
                 << "\" bridge=\"" << s.bridge << "\"\r\n        parallel=\"0\" verse=\"" << juce::String (s.verse.toText())
                 << "\"\r\n        chorus=\"" << juce::String (s.chorus.toText()) << "\"/>\r\n";
        text << "</ZEVOSongLab>\r\n";
        tolvane::labFileIn (dataFolder).replaceWithData (text.getData(), text.getDataSize());
        std::printf ("  (a Song Lab file of %.1f MB)\n", (double) text.getDataSize() / 1e6);
    }
    std::vector<std::unique_ptr<TolvaneChordsProcessor>> made;
    const double created = medianNs (3, [&made] { made.push_back (std::make_unique<TolvaneChordsProcessor>()); });
    const double gone = medianNs (3, [&made] { made.pop_back(); });
    const double both = medianNs (3, [] { TolvaneChordsProcessor p; });
    tolvane::labFileIn (dataFolder).deleteFile();
    return { created, gone, both };
}

void instanceCreation (benchmark::State& state)
{
    home();
    for (auto _ : state)
    {
        const double idle = idleBlockNs();
        const auto none = creationNs (0), large = creationNs (200000);
        std::printf ("Creating an instance beside an idle block of %.0f ns:\n", idle);
        report ("created, no Song Lab file", none.created, idle);
        report ("created, a file of 200 000 songs", large.created, idle);
        report ("destroyed at once, no file", none.destroyed, idle);
        report ("destroyed at once, 200 000 songs arriving", large.destroyed, idle);
        report ("both (a host's scan), no file", none.both, idle);
        report ("both (a host's scan), 200 000 songs", large.both, idle);
        std::printf ("  %-44s %9.2f times\n", "a scan beside the large file against none", large.both / std::max (none.both, 1.0));
    }
}
} // namespace

BENCHMARK (takeFiles)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (labFiles)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (instanceCreation)->Iterations (1)->Unit (benchmark::kMillisecond);
