/*
 * Calls useTempHome before GoogleTest starts, then returns the tests' result.
 */
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    zevo::test::useTempHome();
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
