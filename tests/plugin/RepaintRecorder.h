#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace zevo::test
{
// Counts a component's repaint requests: JUCE hands every repaint of a visible component
// to its cached image before the peer or the parent sees it. The component owns the
// recorder once it is set; it paints nothing, so paint the view directly while it is on.
struct RepaintRecorder : juce::CachedComponentImage
{
    static RepaintRecorder& attach (juce::Component& c)
    {
        auto* recorder = new RepaintRecorder();
        c.setCachedComponentImage (recorder);
        c.setVisible (true); // repaints of a hidden component go nowhere
        return *recorder;
    }

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { ++whole; return true; }
    bool invalidate (const juce::Rectangle<int>& area) override { areas.push_back (area); return true; }
    void releaseResources() override {}

    void clear() { areas.clear(); whole = 0; }
    // What was asked for since the last clear, `bounds` for a repaint of the whole; then clears.
    juce::RectangleList<int> take (juce::Rectangle<int> bounds)
    {
        juce::RectangleList<int> asked;
        if (whole > 0)
            asked.add (bounds);
        for (const auto& r : areas)
            asked.add (r);
        clear();
        return asked;
    }
    int count() const { return whole + (int) areas.size(); }

    std::vector<juce::Rectangle<int>> areas;
    int whole = 0;
};
} // namespace zevo::test
