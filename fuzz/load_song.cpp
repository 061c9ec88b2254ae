// Any bytes as a song file: one processor, made once, opens every input. Nothing
// crashes; an opened song shows no modified mark and leaves every song parameter
// finite and in its range.
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"
#include "fuzz/FuzzProcessor.h"

#include <cmath>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& p = zevo::fuzz::sharedProcessor();
    const auto file = zevo::fuzz::inputFile (data, std::min<size_t> (size, 1 << 22), "input.zevosong");
    if (p.loadSong (file))
        ZEVO_FUZZ_CHECK (p.songSnapshot() == p.cleanSnapshot);
    for (const auto* id : TolvaneChordsProcessor::songParamIds())
    {
        auto* param = p.apvts.getParameter (id);
        const float v = p.apvts.getRawParameterValue (id)->load();
        const auto range = param->getNormalisableRange();
        ZEVO_FUZZ_CHECK (std::isfinite (v) && v >= range.start && v <= range.end);
    }
    return 0;
}
