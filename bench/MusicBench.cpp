#include "engine/library/SongLibrary.h"
#include "music/KeyDescription.h"
#include "music/Suggestions.h"

#include <benchmark/benchmark.h>

#include <string>

// What the window asks on its 33 ms tick: a ranking of the next chords, the TRY NEXT
// line, and a key's hover text. Compare with idleBlock in the same run.
namespace
{
using namespace tolvane;
using namespace tolvane::music;

std::string english (const char* t) { return t; }

void rankNextChords (benchmark::State& state)
{
    BridgePalette bridgePalette;
    currentBridge (PaletteSettings {}, bridgePalette);
    SuggestionInput contexts[3];
    contexts[0].song = &kProgressions[330]; // a library verse
    contexts[0].root = 9;
    contexts[0].quality = 1;
    contexts[1].octave = 3; // a bridge palette
    contexts[1].section = bridge;
    contexts[1].palette = &bridgePalette;
    contexts[1].root = 5;
    contexts[2].octave = 2; // the chords of the key in a chorus
    contexts[2].section = chorus;
    contexts[2].root = 7;
    contexts[2].quality = 20;
    for (auto& c : contexts)
    {
        c.recentCount = 4;
        c.recentRoots[0] = c.root;
        c.recentRoots[1] = 2;
        c.recentRoots[2] = 0;
        c.recentRoots[3] = 5;
        c.sectionChordCount = 3;
    }
    const bool withText = state.range (0) != 0;
    int i = 0;
    for (auto _ : state)
    {
        const SuggestionResult r = rank (contexts[i++ % 3]);
        benchmark::DoNotOptimize (r);
        if (withText)
            benchmark::DoNotOptimize (tryNextText (r, contexts[i % 3].octave, english));
    }
}

void describeKeys (benchmark::State& state)
{
    KeyContext c;
    PaletteSettings s;
    s.progression = 331;
    currentPre (s, c.pre);
    currentBridge (s, c.bridge);
    c.progression = 331;
    c.chorus = 5;
    c.keyNow = 2;
    int note = 24;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (describeKey (c, note, english));
        note = note == 98 ? 24 : note + 1;
    }
}
} // namespace

BENCHMARK (rankNextChords)->ArgName ("text")->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
BENCHMARK (describeKeys)->Unit (benchmark::kMicrosecond);
