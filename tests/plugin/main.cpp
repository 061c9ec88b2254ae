/*
 * Sets up the temporary home and the X display before JUCE starts, then runs the GoogleTest suite.
 */
#include "tests/support/TestEnvironment.h"
#include "tests/support/XDisplay.h"

#include <juce_events/juce_events.h>
#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    zevo::test::useTempHome();
    zevo::test::prepareXDisplay();
    ::testing::InitGoogleTest (&argc, argv);

    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
