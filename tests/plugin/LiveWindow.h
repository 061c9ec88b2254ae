#pragma once

#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"
#include "tests/plugin/ProcessorFixture.h"

// The real processor and its window, with the window's clock in the test's hands: the
// test writes the processor's published words and runs the tick or the frame itself.
namespace zevo::test
{
inline uint32_t& liveClock()
{
    static uint32_t now = 100000;
    return now;
}

struct LiveWindow
{
    LiveWindow()
    {
        liveClock() = 100000;
        window.msClock = [] { return liveClock(); };
    }

    void advance (uint32_t ms) { liveClock() += ms; }
    void tick() { window.timerCallback(); }
    void frame() { window.fastUpdate(); }
    void set (const char* id, float plain) { p.setPlainParameter (id, plain); }
    // The MIDI log as the player opens it: a hidden log keeps its lines and lays them
    // out when it shows.
    juce::String shownLog()
    {
        if (! window.logView.isVisible())
        {
            window.logButton.setToggleState (true, juce::dontSendNotification);
            window.onLogToggle();
        }
        return window.logView.getText();
    }
    static bool lit (const ChordKeyboardView& k, int note) { return ((k.sounding[note >> 6] >> (note & 63)) & 1) != 0; }

    TolvaneChordsProcessor p;
    TolvaneChordsEditor window { p };
};
} // namespace zevo::test
