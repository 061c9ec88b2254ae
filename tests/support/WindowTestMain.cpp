// The main of the test binaries that open windows: temp home, X atoms, JUCE.
#include "tests/support/TestEnvironment.h"
#include "tests/support/XDisplay.h"

#include <juce_events/juce_events.h>
#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    // Before the plug-in is loaded: it reads HOME and the XDG folders, and opens
    // its X connection on the atoms interned here.
    zevo::test::useTempHome();
    zevo::test::prepareXDisplay();
    ::testing::InitGoogleTest (&argc, argv);

    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
