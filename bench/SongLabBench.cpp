#include "songlab/ProgGen.h"

#include <benchmark/benchmark.h>

#include <memory>

// The Song Lab's make on a click: the first call of a slot learns its model (and the
// very first of the process also makes the library's key set), later calls only walk.
// Read in milliseconds beside idleBlock of the same run.
namespace
{
void songLabFirstCall (benchmark::State& state)
{
    const int slot = (int) state.range (0);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto gen = std::make_unique<tolvane::ProgGen> (1u);
        tolvane::GenProg out;
        state.ResumeTiming();
        benchmark::DoNotOptimize (gen->make (slot / 2, slot % 2 == 1, 4, nullptr, 1, out));
    }
}

void songLabLaterCall (benchmark::State& state)
{
    const int slot = (int) state.range (0);
    tolvane::ProgGen gen (2u);
    gen.learnedSlot (slot / 2, slot % 2 == 1);
    tolvane::ProgGen::libraryRava();
    int calls = 0;
    for (auto _ : state)
    {
        // A session's worth of parts, then a fresh memory, so most calls find one.
        if (++calls % 50 == 0)
        {
            state.PauseTiming();
            gen.remembered.clear();
            state.ResumeTiming();
        }
        tolvane::GenProg out;
        benchmark::DoNotOptimize (gen.make (slot / 2, slot % 2 == 1, 8, nullptr, calls, out));
    }
}
} // namespace

BENCHMARK (songLabFirstCall)->DenseRange (0, 33)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (songLabLaterCall)->DenseRange (0, 33)->Unit (benchmark::kMillisecond);
