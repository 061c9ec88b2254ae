// Any bytes as a made part's text: reading never crashes and never leaves a part that
// points outside itself, and a text that reads writes a text that reads back the same.
#include "fuzz/FuzzCheck.h"
#include "songlab/GenProg.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The input passes through GenProg::fromText once, and the part it yields is checked on its own
// before toText and a second fromText are compared with it. A text that is refused ends the run
// after one check: the part must be empty and still carry the title it had before. The order
// matters, since the comparisons further down index chords and labels by part.length, which has to
// be known to lie in 1..8 first.
extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    using tolvane::GenProg;
    const std::string_view text (reinterpret_cast<const char*> (data), size);
    GenProg part;
    part.setTitle ("before");
    if (! GenProg::fromText (text, part))
    {
        ZEVO_FUZZ_CHECK (part.length == 0 && std::strcmp (part.prog.name, "before") == 0);
        return 0;
    }
    ZEVO_FUZZ_CHECK (part.length >= 1 && part.length <= 8);
    // The name is compared by address, not by text: prog.name has to point into this very part's
    // nameBuf, as each label has to point into its own labels row. The chord count is 12 however
    // short the part is; only stepCount follows length.
    ZEVO_FUZZ_CHECK (part.prog.name == part.nameBuf && part.prog.chordCount == 12 && part.prog.stepCount == part.length);
    for (int i = 0; i < part.length; ++i)
    {
        const auto& c = part.chords[i];
        ZEVO_FUZZ_CHECK (c.label == part.labels[i]);
        ZEVO_FUZZ_CHECK (c.root >= 0 && c.root < 12 && c.quality >= 0 && c.quality < 24 && c.bass >= -1 && c.bass < 12);
        ZEVO_FUZZ_CHECK (std::strlen (part.labels[i]) <= GenProg::kLabelBytes);
    }

    const std::string written = part.toText();
    GenProg again;
    ZEVO_FUZZ_CHECK (GenProg::fromText (written, again));
    ZEVO_FUZZ_CHECK (again.toText() == written);
    ZEVO_FUZZ_CHECK (again.prog.group == part.prog.group && again.prog.minor == part.prog.minor && again.number == part.number);
    ZEVO_FUZZ_CHECK (std::strcmp (again.title, part.title) == 0 && std::strcmp (again.prog.name, part.prog.name) == 0);
    ZEVO_FUZZ_CHECK (again.length == part.length);
    for (int i = 0; i < part.length; ++i)
        ZEVO_FUZZ_CHECK (again.chords[i] == part.chords[i] && std::strcmp (again.labels[i], part.labels[i]) == 0);
    for (int e = 0; e < 12; ++e)
        ZEVO_FUZZ_CHECK (again.prog.chords[e].fill == part.prog.chords[e].fill && again.prog.chords[e].weight == part.prog.chords[e].weight);
    return 0;
}
