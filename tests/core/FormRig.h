#pragma once

#include "engine/form/FormCopy.h"
#include "engine/frame/Publish.h"
#include "engine/frame/SongRecords.h"
#include "engine/touch/HumanTouch.h"
#include "tests/core/FrameRig.h"

#include <algorithm>

// The frame rig with a form store, song 331 on every part, the timing and graces off,
// and the block's form copy, song records and publish steps around each block.
namespace zevo::test
{
using namespace tolvane;

struct FormRig : FrameRig
{
    FormStore store;
    RawParams raw;
    MadeSlots made;
    int blockSize = 512;

    FormRig()
    {
        raw[Param::progression] = 331;
        raw[Param::chorusSong] = 331;
        engine.sampleRate = 48000.0;
        engine.params.timingProfile = TimingProfile::off;
        engine.params.liveGrace = 0;
        engine.keys.links.words = &words;
        engine.setVariation (7);
    }

    void setForm (const char* text) { storeForm (store, decodeForm (text)); }

    std::vector<std::string> play (const juce::MidiBuffer& in, HostPosition pos = {})
    {
        copyFormSteps (store, frame.formVersionSeen, engine);
        loadSongRecords (engine, frame, words, raw, made);
        auto lines = block (in, blockSize, pos);
        publishState (engine, frame, words);
        return lines;
    }

    std::vector<std::string> stoppedKey (int note)
    {
        auto lines = play (midiOf ({ { 0, on (1, note, 100) } }));
        auto end = play (midiOf ({ { 0, off (1, note) } }));
        lines.insert (lines.end(), end.begin(), end.end());
        return lines;
    }
    // A key pressed and released in one block; the lowest note it played.
    int key (int note, HostPosition pos)
    {
        play (midiOf ({ { 0, on (1, note, 100) }, { 100, off (1, note) } }), pos);
        int lowest = 128;
        for (const auto m : buffer)
            if (m.numBytes == 3 && (m.data[0] & 0xF0) == 0x90 && m.data[2] > 0)
                lowest = std::min<int> (lowest, m.data[1]);
        return lowest;
    }
};

inline HostPosition playingAtBar (double bar)
{
    HostPosition p;
    p.known = true;
    p.playing = true;
    p.bar = bar;
    p.ppq = bar * 4.0;
    return p;
}
} // namespace zevo::test
