#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The song-form text: the one grammar of the plug-in. The processor's setForm, the
// saved state, song files and the form strip all read and write forms through these
// two functions. Pure, no allocation, any thread.
namespace tolvane
{
constexpr int kMaxFormSteps = 16;

// One step as the text gives it, every field already in its range.
struct FormStep
{
    int32_t kind = 0;      // 0 A verse, 1 B chorus, 2 C bridge, 3 I intro, 4 O outro, 5 P pre-chorus, 6 S solo
    int32_t wayChords = 0; // 0 (not given) or 1..8
    int32_t bars = 0;      // 0..64, 0 = the part's own length
    int32_t playsOn = 2;   // 0..3; 2 when not given, 0 for a solo step
    int32_t variation = 0; // 0..999, 0 = the song's
    int32_t keyShift = 0;  // -6..+7

    bool operator== (const FormStep& o) const noexcept
    {
        return kind == o.kind && wayChords == o.wayChords && bars == o.bars && playsOn == o.playsOn
               && variation == o.variation && keyShift == o.keyShift;
    }
    bool operator!= (const FormStep& o) const noexcept { return ! (*this == o); }
};

struct FormSteps
{
    FormStep step[kMaxFormSteps] {};
    int32_t count = 0;
};

// The longest step written is "I8:64@B#999+7".
constexpr int kMaxFormStepText = 13;

// A canonical form text, NUL-terminated.
struct FormText
{
    char text[kMaxFormSteps * kMaxFormStepText + 1] {};
    int32_t length = 0;

    std::string_view view() const noexcept { return { text, (size_t) length }; }
};

// Reads any bytes: letters in any ASCII case, anything between steps skipped, at most
// 16 steps, numbers saturated while read and then clamped.
FormSteps decodeForm (std::string_view text) noexcept;

// The kept text: the steps one after the other without separators; I, O and S carry
// "@" and their octave letter. Fields are clamped as they are written.
FormText writeForm (const FormSteps& steps) noexcept;
} // namespace tolvane
