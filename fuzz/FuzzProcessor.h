#pragma once

#include "fuzz/FuzzFile.h"
#include "processor/PluginProcessor.h"

// The one processor a target feeds every input to. Its timer and parameter
// announcements want a message manager; both live until the process ends (torn
// down at exit, after the fuzzer's own shutdown, JUCE's singletons would be gone
// before them). Its files go to the run's scratch folder, never the real home.
namespace zevo::fuzz
{
inline TolvaneChordsProcessor& sharedProcessor()
{
    scratchFolder();
    static auto* gui = new juce::ScopedJuceInitialiser_GUI();
    static auto* p = new TolvaneChordsProcessor();
    juce::ignoreUnused (gui);
    return *p;
}
} // namespace zevo::fuzz
