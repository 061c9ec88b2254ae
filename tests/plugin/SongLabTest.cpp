#include "tests/plugin/ProcessorFixture.h"

// Each processor owns its own generator, seeded from the system, that starts with
// nothing learned and nothing remembered.
TEST (SongLab, EveryProcessorHasItsOwnFreshGenerator)
{
    auto a = std::make_unique<TolvaneChordsProcessor>();
    auto b = std::make_unique<TolvaneChordsProcessor>();
    for (auto* p : { a.get(), b.get() })
    {
        EXPECT_TRUE (p->progGen.remembered.empty());
        for (const auto& slot : p->progGen.slots)
            EXPECT_FALSE (slot.ready);
    }
    tolvane::GenProg verse;
    ASSERT_TRUE (a->progGen.make (6, false, 4, nullptr, 1, verse));
    EXPECT_STREQ (verse.prog.name, "Song Lab 1");
    EXPECT_EQ (a->progGen.remembered.size(), 1u);
    EXPECT_TRUE (b->progGen.remembered.empty());
}
