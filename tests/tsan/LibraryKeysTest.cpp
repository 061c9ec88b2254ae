#include "songlab/ProgGen.h"

#include <gtest/gtest.h>

#include <thread>

using namespace tolvane;

// The state restore may reach the library's key set on a host thread while the window
// asks for it on the message thread: it is made once, and both see it whole.
TEST (LibraryKeysUnderThreads, MadeOnceWhenTwoThreadsAskAtOnce)
{
    const std::unordered_set<std::string>* seen[2] = {};
    size_t sizes[2] = {};
    std::thread host ([&] { seen[0] = &ProgGen::libraryRava(); sizes[0] = seen[0]->size(); });
    std::thread window ([&] { seen[1] = &ProgGen::libraryRava(); sizes[1] = seen[1]->size(); });
    host.join();
    window.join();
    EXPECT_EQ (seen[0], seen[1]);
    EXPECT_EQ (sizes[0], sizes[1]);
    EXPECT_EQ (sizes[0], 557u);
}
