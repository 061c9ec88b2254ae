#include "engine/voicing/VoicingEngine.h"

#include <benchmark/benchmark.h>

namespace
{
// A ii-V-I in Jazz with a deep bass, each chord led from the one before.
void voiceTwoFiveOne (benchmark::State& state)
{
    static constexpr int kChords[3][2] = { { 2, 1 }, { 7, 7 }, { 0, 0 } };
    tolvane::VoicingEngine voicer;
    tolvane::Params params;
    params.style = 1;
    params.open = state.range (0) != 0;
    int i = 0;
    for (auto _ : state)
    {
        const auto& chord = kChords[i];
        i = (i + 1) % 3;
        tolvane::Voicing v = voicer.make (chord[0], chord[1], params);
        benchmark::DoNotOptimize (v);
    }
}

// Neo-soul's fourths shapes weigh a rootless alternative every time.
void voiceFourthsShapes (benchmark::State& state)
{
    tolvane::VoicingEngine voicer;
    tolvane::Params params;
    params.style = 3;
    int root = 0;
    for (auto _ : state)
    {
        root = (root + 5) % 12;
        tolvane::Voicing v = voicer.make (root, 0, params);
        benchmark::DoNotOptimize (v);
    }
}
} // namespace

BENCHMARK (voiceTwoFiveOne)->ArgName ("open")->Arg (0)->Arg (1);
BENCHMARK (voiceFourthsShapes);
