#pragma once

#include "engine/base/Progression.h"
#include "songlab/GenChord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace tolvane
{
// A made song part (verse or chorus): a Progression head the engine plays like a
// library song, then the part's own chords, number and the texts the head points at.
// It points into itself, so every copy and move sets those pointers anew; a byte copy
// would leave the copy's name and labels pointing into the source.
// Message thread only; a slot the audio thread may be playing is never written.
struct GenProg
{
    static constexpr int kMaxChords = 8;
    static constexpr size_t kTextBytes = 39;  // title and name, without the NUL
    static constexpr size_t kLabelBytes = 15;

    Progression prog;                  // first member: read wherever a Progression is
    int32_t number = 0;                // Song Lab song number; a chorus adds 1000
    int32_t length = 0;                // chords 0..8; 0 = empty part
    GenChord chords[kMaxChords];       // in play order
    char nameBuf[kTextBytes + 1] = {}; // display name
    char title[kTextBytes + 1] = {};   // empty = none
    char labels[kMaxChords][kLabelBytes + 1] = {};

    GenProg() noexcept;
    GenProg (const GenProg& other) noexcept;
    GenProg (GenProg&& other) noexcept;
    GenProg& operator= (const GenProg& other) noexcept;
    GenProg& operator= (GenProg&& other) noexcept;

    // Builds prog from chords[0..length): distinct chords in order of first use, the two
    // most used as main chords, the rest filled by the fill rule; then names the part.
    void build (int32_t group, bool minor);
    // nameBuf from the title or the number, and every self-reference.
    void setName();
    // Stores the title without control characters, '"', ';' or '|', at most 39 bytes.
    void setTitle (const std::string& text);

    // One line: 1;g=6;m=0;n=3;t=Sunday;c=0,18,-1,Imaj7|7,11,-1,V ... ; empty for an empty part.
    std::string toText() const;
    // Reads a text written by toText; out is written only when it returns true.
    static bool fromText (std::string_view text, GenProg& out);
};

static_assert (std::is_standard_layout_v<GenProg> && offsetof (GenProg, prog) == 0,
               "the engine reads a made part through its Progression head");
} // namespace tolvane
