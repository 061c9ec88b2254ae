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
    bool wasPlaying = false;
    bool formHasShifts = false;
};
} // namespace tolvane
