/*
 * Turns the note events queued in the processor's log FIFO into text lines and shows the newest of
 * them in the log view. drainLog reads the events and remembers how many it saw; releaseLog later
 * hands that same number of slots back. The time of the last input note-on carries over from event
 * to event, so an output line can show its delay behind it.
 */
#include "editor/PluginEditor.h"
#include "engine/harmony/ChordTables.h"
#include "processor/PluginProcessor.h"

#include <bitset>

namespace
{
constexpr int maxLogLines = 300;

// C3 = 60; below C0 the octave is written with its minus sign.
juce::String noteName (int note)
{
    // Note 60 gives 5 - 2 = 3, note 24 gives 0 and note 0 gives -2.
    const int octave = note / 12;
    juce::String name (tolvane::kSharpNames[note % 12]);
    name << (note >= 24 ? juce::String (octave - 2) : "-" + juce::String (2 - octave));
    return name.paddedRight (' ', 4);
}
} // namespace

juce::String TolvaneChordsEditor::logLine (const tolvane::LogEvent& e, int64_t& lastInTime, double sampleRate)
{
    const int note = e.note & 0x7f;
    const auto name = noteName (note);
    const auto number = " (" + juce::String (note) + ")";
    if (e.kind == 'I')
    {
        lastInTime = e.time;
        return "IN  on  " + name + number + "  vel " + juce::String ((int) e.velocity);
    }
    if (e.kind == 'i')
        return "IN  off " + name + number;

    const bool on = e.kind == 'O';
    // Only an input note-on moves lastInTime; a negative value means there was none yet and prints
    // 0.0. At 48000 Hz, 480 samples print as +10.0 ms.
    const double ms = lastInTime < 0 ? 0.0 : (double) (e.time - lastInTime) * 1000.0 / sampleRate;
    return "      OUT " + juce::String (on ? "on  " : "off ") + name + number
         + (on ? "  vel " + juce::String ((int) e.velocity) : juce::String ("        ")) + "  +"
         + juce::String (ms, 1) + " ms  ch " + juce::String ((int) e.channel);
}

void TolvaneChordsEditor::formatLogLine (const tolvane::LogEvent& event)
{
    logLines.add (logLine (event, logLastInTime, logSampleRate));
}

// The events are only read here; the tick's last step frees their slots.
void TolvaneChordsEditor::drainLog()
{
    const double rate = chordsProcessor.getSampleRate();
    logSampleRate = rate > 0.0 ? rate : 48000.0;
    logEventsRead = chordsProcessor.logFifo.peek ([this] (const tolvane::LogEvent& e) { formatLogLine (e); });
    if (logEventsRead == 0)
        return;

    if (logLines.size() > maxLogLines)
        logLines.removeRange (0, logLines.size() - maxLogLines);
    // Two 64-bit masks cover the 128 notes. The early return above means this count is refreshed
    // only when new events arrive.
    const auto sounding = std::bitset<64> (chordsProcessor.soundingMask[0].load (tolvane::kRelaxed)).count()
                        + std::bitset<64> (chordsProcessor.soundingMask[1].load (tolvane::kRelaxed)).count();
    logView.setText (trf ("Sounding now: %1 notes", (int) sounding) + "\n" + logLines.joinIntoString ("\n"), false);
    logView.moveCaretToEnd();
}

void TolvaneChordsEditor::releaseLog()
{
    chordsProcessor.logFifo.release (logEventsRead);
    logEventsRead = 0;
}
