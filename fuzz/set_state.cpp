// Any bytes as a saved state: one processor, made once, restores every input, then
// saves and restores again. Nothing crashes; what it saves is a state it takes back
// unchanged, so a second round trip gives the same bytes.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzProcessor.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = zevo::fuzz::sharedProcessor();
    p.setStateInformation (data, (int) std::min<size_t> (size, 1 << 24));

    juce::MemoryBlock first, second;
    p.getStateInformation (first);
    ZEVO_FUZZ_CHECK (first.getSize() > 8);
    p.setStateInformation (first.getData(), (int) first.getSize());
    p.getStateInformation (second);
    ZEVO_FUZZ_CHECK (first == second);
    return 0;
}
