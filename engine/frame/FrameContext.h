#pragma once

#include "engine/frame/BlockFrame.h"
#include "engine/output/BufferSink.h"
#include "engine/keys/ChordEngine.h"
#include "engine/base/PublishedState.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace tolvane
{
// The parameters the keyboard sets itself, so the host and the window see them.
enum class FeelParam : int
{
    timing,
    bassRing,
    autoFingers,
    bassMode,
    registerChoice,
    open,
};

// Sets a parameter to a plain value with host notification (the processor's part).
struct ParamSetter
{
    void* owner = nullptr;
    void (*set) (void* owner, FeelParam which, float plainValue) = nullptr;

    void operator() (FeelParam which, float plainValue) const
    {
        if (set != nullptr)
            set (owner, which, plainValue);
    }
};

// What one block works on: the engine, the processor's frame and words, the
// output and the sink, and two settings the block reads once.
struct FrameContext
{
    ChordEngine& engine;
    BlockFrame& frame;
    PublishedState& words;
    MidiWriter& out;     // the engine's output buffer
    BufferSink& sink;    // its targets carry the take queue and the Rec flag
    ParamSetter setParam;
    bool keyswitchesOn = true;
    bool wheelVoicingOn = false;
};
} // namespace tolvane
