// Any bytes as a saved state: one processor, made once, restores every input, then
// saves and restores again. Nothing crashes; what it saves is a state it takes back
// unchanged, so a second round trip gives the same bytes.
#include "fuzz/FuzzCheck.h"
#include "processor/PluginProcessor.h"

#include <cstdint>

namespace
{
TolvaneChordsProcessor& processor()
{
    // The processor's timer and parameter announcements want a message manager.
    // Both live until the process ends: torn down at exit, after the fuzzer's own
    // shutdown, JUCE's singletons are gone before them.
    static auto* gui = new juce::ScopedJuceInitialiser_GUI();
    static auto* p = new TolvaneChordsProcessor();
    juce::ignoreUnused (gui);
    return *p;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = processor();
    p.setStateInformation (data, (int) std::min<size_t> (size, 1 << 24));

    juce::MemoryBlock first, second;
    p.getStateInformation (first);
    ZEVO_FUZZ_CHECK (first.getSize() > 8);
    p.setStateInformation (first.getData(), (int) first.getSize());
    p.getStateInformation (second);
    ZEVO_FUZZ_CHECK (first == second);
    return 0;
}
