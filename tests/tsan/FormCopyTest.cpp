/*
 * Exercises the form hand-over from storeForm to readForm, where a version number tells the reader
 * whether there is something new. One test races a storing thread against a reading one and then
 * compares the settled copy; the other writes the store's words directly to check the limits
 * applied on reading.
 */
#include "engine/form/FormStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

// setForm's store on the message thread against the block's copy on the audio thread.
namespace
{
TEST (FormHandOver, TheCopySettlesOnTheLastText)
{
    tolvane::FormStore store;
    std::atomic<bool> done { false };
    const char* const texts[] = { "A:4 A:4", "I@C B8:64#999+7 O", "S:16@A#3-6 P C A B", "", "xyz B" };

    std::thread audio ([&] {
        int32_t seen = -1;
        tolvane::FormSteps copy;
        while (! done.load())
        {
            // Which text a read catches depends on timing, so only the range of each kind is
            // checked here.
            if (tolvane::readForm (store, seen, copy))
                for (int i = 0; i < copy.count; ++i)
                    ASSERT_TRUE (copy.step[i].kind >= 0 && copy.step[i].kind <= 6);
        }
    });
    for (int n = 0; n < 20000; ++n)
        tolvane::storeForm (store, tolvane::decodeForm (texts[n % 5]));
    const auto last = tolvane::decodeForm ("I:4 A:8 P:4 B:8+1 O:4");
    tolvane::storeForm (store, last);
    done.store (true);
    // The thread may leave its loop without having read the last form, so the final read happens
    // below, after the join, with seen set one behind the stored version.
    audio.join();

    // The audio thread's next block after the last store reads exactly the last form.
    int32_t seen = store.formVersion.load() - 1;
    tolvane::FormSteps copy;
    ASSERT_TRUE (tolvane::readForm (store, seen, copy));
    ASSERT_EQ (copy.count, last.count);
    for (int i = 0; i < last.count; ++i)
        EXPECT_EQ (copy.step[i], last.step[i]);
    // The read above brought seen up to date, so nothing new is reported.
    EXPECT_FALSE (tolvane::readForm (store, seen, copy));
}

TEST (FormHandOver, TheCopyClampsWhatTheWordsHold)
{
    tolvane::FormStore store;
    store.formCount.store (99);
    for (int i = 0; i < 16; ++i)
    {
        store.formKind[i].store (-5);
        store.formWayChords[i].store (100);
        store.formBars[i].store (1 << 30);
        store.formPlaysOn[i].store (7);
        store.formVariation[i].store (-1);
        store.formKeyShift[i].store (-99);
    }
    // Differs from seen, which starts at 0, so the read takes place.
    store.formVersion.store (3);
    int32_t seen = 0;
    tolvane::FormSteps copy;
    ASSERT_TRUE (tolvane::readForm (store, seen, copy));
    EXPECT_EQ (copy.count, 16);
    // Each word comes back at its nearest limit: -5 as 0, 100 as 8, 1 << 30 as 64, 7 as 3, -1 as
    // 0, -99 as -6.
    EXPECT_EQ (copy.step[15], (tolvane::FormStep { 0, 8, 64, 3, 0, -6 }));
}
} // namespace
