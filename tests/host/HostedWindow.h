#pragma once

#include "tests/host/HostFixture.h"

#include <memory>

// The plug-in's window on the tests' X server as a host shows it: made by the
// plug-in, placed on the screen, put on the desktop, shown and given time to paint.
// It closes as closeEditor closes a window (after the messages its last changes
// brought), also when a test stops early on a failed assertion.
namespace zevo::test
{
class HostedWindow
{
public:
    explicit HostedWindow (HostFixture& host, juce::Point<int> topLeft = {}, int paintMilliseconds = 400);
    ~HostedWindow() { close(); }

    bool isOpen() const noexcept { return window != nullptr; }
    juce::AudioProcessorEditor& editor() const noexcept { return *window; }
    juce::AudioProcessorEditor* operator->() const noexcept { return window.get(); }

    // Where the window is on the screen, and what the screen shows there (the
    // plug-in draws into an X window of its own inside the host's).
    juce::Rectangle<int> screenArea() const;
    juce::Image grab() const;

    // Closes it now; the host's messages run a little after.
    void close();

private:
    std::unique_ptr<juce::AudioProcessorEditor> window;
    juce::Point<int> topLeft;

    HostedWindow (const HostedWindow&) = delete;
    HostedWindow& operator= (const HostedWindow&) = delete;
};
} // namespace zevo::test
