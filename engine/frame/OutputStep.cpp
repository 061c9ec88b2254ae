#include "engine/frame/OutputStep.h"

#include "engine/frame/ThruBlock.h"
#include "engine/output/MidiReader.h"

#include <algorithm>

namespace tolvane
{
namespace
{
void countPassedUnchanged (BlockFrame& frame, const uint8_t* data, int size) noexcept
{
    const int type = data[0] & 0xF0;
    const int channel = data[0] & 15;
    // All notes off (120, 123) lets go of nothing here: an instrument that ignores it
    // still holds its keys until their note-offs.
    if (size >= 3 && (type == 0x80 || type == 0x90))
    {
        // In Thru only the player holds keys (the engine let go as it began), and
        // the player is one holder of a key.
        uint8_t& holders = frame.outputHolders[channel][data[1] & 127];
        holders = type == 0x90 && data[2] > 0 ? std::max<uint8_t> (holders, 1) : uint8_t { 0 };
    }
}
} // namespace

void countAndWrite (BlockFrame& frame, const uint8_t* data, int size, MidiWriter& out, int pos) noexcept
{
    const int type = data[0] & 0xF0;
    const int channel = data[0] & 15;
    // All notes off (120, 123) counts for nothing: the engine sends the note-offs of
    // what it let go, the player's passed keys keep theirs to come, and an instrument
    // that ignores it must hear every one of them.
    if (size >= 3 && (type == 0x80 || type == 0x90))
    {
        const int note = data[1] & 127;
        uint8_t& holders = frame.outputHolders[channel][note];
        if (type == 0x90 && data[2] > 0)
        {
            // A key struck again while it sounds: the instrument hears it end and start.
            if (holders > 0)
                out.add3 ((uint8_t) (0x80 | channel), (uint8_t) note, 0, pos);
            holders = (uint8_t) std::min (holders + 1, 255);
        }
        else
        {
            // A release goes out only when it ends the key's last hold: with
            // another holder left it would cut that holder's note, and with none
            // it would end nothing.
            const uint8_t before = holders;
            holders = before > 0 ? (uint8_t) (before - 1) : uint8_t { 0 };
            if (before != 1)
                return;
        }
    }
    out.add (data, size, pos);
}

void writeOutput (const juce::MidiBuffer& engineOutput, juce::MidiBuffer& hostMidi, juce::MidiBuffer& spare,
                  BlockFrame& frame, PublishedState& words, int n, bool passUnchanged) noexcept
{
    // A buffer's room cannot be read, but the storage the processor reserved can be
    // recognised: the block writes into it wherever it is.
    const bool viaSpare = hostMidi.data.begin() != frame.outputStorage && spare.data.begin() == frame.outputStorage;
    juce::MidiBuffer& target = viaSpare ? spare : hostMidi;
    target.clear();
    MidiWriter out (&target);

    const int last = std::max (n - 1, 0);
    forEachEvent (engineOutput, [&] (const juce::MidiMessageMetadata& m) {
        const int pos = std::clamp (m.samplePosition, 0, last);
        if (m.numBytes >= 3 && (m.data[0] & 0xF0) == 0x90 && m.data[2] > 0)
            words.noteOnStamp[m.data[1] & 127].store (frame.sampleClock + pos, kRelaxed);
        if (passUnchanged)
        {
            countPassedUnchanged (frame, m.data, m.numBytes);
            out.add (m.data, m.numBytes, pos);
        }
        else
        {
            countAndWrite (frame, m.data, m.numBytes, out, pos);
        }
    });

    if (viaSpare)
        hostMidi.swapWith (spare);
    frame.outputStorage = hostMidi.data.begin();
}

void passEmptyBlock (juce::MidiBuffer& hostMidi, juce::MidiBuffer& scratch, BlockFrame& frame) noexcept
{
    // What the keyboard map and the engine must hear waits for the next block: a
    // note that went past them now would leave its release (or its press) unheard.
    // The rest goes on at once. The kept events go to the scratch buffer and come
    // back, so the host's buffer only ever holds fewer bytes than before.
    scratch.clear();
    MidiWriter kept (&scratch);
    for (const auto m : hostMidi)
    {
        const int type = m.data[0] & 0xF0;
        const bool note = m.numBytes >= 3 && (type == 0x80 || type == 0x90);
        const bool readController = m.numBytes >= 3 && type == 0xB0
                                 && (m.data[1] == 1 || m.data[1] == 64 || m.data[1] == 120 || m.data[1] == 123);
        if ((note || readController) && frame.heldBackCount < BlockFrame::kHeldBackSize)
        {
            auto& h = frame.heldBack[frame.heldBackCount++];
            std::copy (m.data, m.data + 3, h.bytes);
            h.size = 3;
            continue;
        }
        if (note)
        {
            // No room to wait: it passes, and its partner will follow it.
            // The player is one holder of the key, however often it is pressed.
            const bool on = type == 0x90 && m.data[2] > 0;
            const bool wasPassed = frame.passedRaw[m.data[0] & 15][m.data[1] & 127];
            markPassed (frame, m.data, m.numBytes);
            uint8_t& holders = frame.outputHolders[m.data[0] & 15][m.data[1] & 127];
            if (on && ! wasPassed)
                holders = (uint8_t) std::min (holders + 1, 255);
            else if (! on && wasPassed && holders > 0)
                --holders;
        }
        kept.add (m.data, m.numBytes, 0);
    }

    hostMidi.clear();
    MidiWriter out (&hostMidi);
    for (const auto m : scratch)
        out.add (m);
    kept.clear();
}
} // namespace tolvane
