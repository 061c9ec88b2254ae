#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// The X server's own pointer, moved and pressed through its test extension as a
// player's hand would: what the windows get are real events, drags included. The
// caller's message loop runs between steps (`pump`, in milliseconds).
namespace zevo::test
{
struct TestPointer
{
    explicit TestPointer (std::function<void (int)> pumpFor);
    ~TestPointer();

    // False without a display or without the test extension.
    bool usable() const;
    void moveTo (int x, int y);
    void button (bool down);
    void click (int x, int y);
    // Pressed at `from`, moved in steps to `to`, released there.
    void drag (juce::Point<int> from, juce::Point<int> to);

private:
    void* display; // the X connection (Xlib stays out of this header: its macros clash)
    std::function<void (int)> pump;
};

// A window of another X client that takes one drop (tests/support/XdndTarget.cpp).
struct XdndTarget
{
    juce::TemporaryFile ready, dropped;
    juce::ChildProcess process;

    // Shows it at x, y (w x h); false when its window did not come.
    bool start (const char* program, juce::Rectangle<int> area, const std::function<void (int)>& pump)
    {
        if (! process.start (juce::StringArray { program, juce::String (area.getX()), juce::String (area.getY()),
                                                 juce::String (area.getWidth()), juce::String (area.getHeight()), "20",
                                                 ready.getFile().getFullPathName(), dropped.getFile().getFullPathName() }))
            return false;
        return waitFor (ready.getFile(), pump);
    }

    // The first file of the drop's URI list, once it came.
    juce::File droppedFile (const std::function<void (int)>& pump)
    {
        if (! waitFor (dropped.getFile(), pump))
            return {};
        pump (200);
        const auto uri = dropped.getFile().loadFileAsString().upToFirstOccurrenceOf ("\r", false, false).trim();
        if (! uri.startsWith ("file://"))
            return {};
        return juce::File (juce::URL::removeEscapeChars (uri.fromFirstOccurrenceOf ("file://", false, false)));
    }

private:
    static bool waitFor (const juce::File& file, const std::function<void (int)>& pump)
    {
        for (int waited = 0; ! file.existsAsFile() && waited < 5000; waited += 50)
            pump (50);
        return file.existsAsFile();
    }
};
} // namespace zevo::test
