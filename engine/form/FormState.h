#pragma once

#include <cstdint>

// The song form as the engine plays it: its steps, the step in force and where the
// host's bar position stood when it began.
namespace tolvane
{
struct FormState
{
    // A form step as the engine plays it.
    struct Step
    {
        uint8_t kind = 0; // 0 A verse, 1 B chorus, 2 C bridge, 3 I intro, 4 O outro, 5 P pre-chorus, 6 S solo
        uint8_t wayChords = 0;
        uint8_t bars = 0;
        uint8_t playsOn = 2;
        int16_t variation = 0;
        int8_t keyShift = 0;
    };

    Step steps[16];
    int32_t stepCount = 0;
    int32_t stepIndex = 0;
    int32_t currentPart = -1;
    int32_t chordsInStep = 0;
    double barPos = 0.0;
    double stepStartBar = 0.0;
    double barsPerSample = 0.0; // the bar's pace within the block, 0 while stopped
    bool wasPlaying = false;
    bool formHasShifts = false;

    // The part (0 verse, 1 pre-chorus, 2 chorus, 3 bridge) step `index` plays: A, B, C
    // and P their own; I, O and S the one they name.
    int partOfStep (int index) const noexcept
    {
        constexpr int kPartOfKind[7] = { 0, 2, 3, -1, -1, 1, -1 };
        const Step& s = steps[index < 0 ? 0 : (index > 15 ? 15 : index)];
        const int own = kPartOfKind[s.kind < 6 ? s.kind : 6];
        return own >= 0 ? own : (s.playsOn < 3 ? s.playsOn : 3);
    }

    // Which of its kind step `index` (0..stepCount-1) is, as kind * 64 plus the
    // earlier steps of its kind: a second chorus seeds and ornaments unlike the first.
    uint32_t stepOccurrence (int index) const noexcept
    {
        const Step& step = steps[index];
        uint32_t earlier = 0;
        for (int i = 0; i < index; ++i)
            earlier += steps[i].kind == step.kind ? 1u : 0u;
        return earlier + (uint32_t) step.kind * 64u;
    }
};
} // namespace tolvane
