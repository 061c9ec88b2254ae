/*
 * Makes the plug-in's editor through a loaded fixture, puts it on the desktop and lets it paint,
 * then grabs the screen's pixels over it. If no editor was made, the area and the image come back
 * empty and closing does nothing.
 */
#include "tests/host/HostedWindow.h"
#include "tests/support/XDisplay.h"

namespace zevo::test
{
HostedWindow::HostedWindow (HostFixture& host, juce::Point<int> at, int paintMilliseconds)
    : window (host.loaded() ? host.plugin().createEditorIfNeeded() : nullptr), topLeft (at)
{
    if (window == nullptr)
        return;
    window->setTopLeftPosition (topLeft);
    window->addToDesktop (0);
    window->setVisible (true);
    pumpMessages (paintMilliseconds);
}

juce::Rectangle<int> HostedWindow::screenArea() const
{
    // The position is the one asked for at construction, the size the editor's own now, so a later
    // resize is followed.
    return window != nullptr ? juce::Rectangle<int> (topLeft.x, topLeft.y, window->getWidth(), window->getHeight())
                             : juce::Rectangle<int>();
}

juce::Image HostedWindow::grab() const
{
    const auto area = screenArea();
    return area.isEmpty() ? juce::Image() : grabScreen (area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

void HostedWindow::close()
{
    if (window == nullptr)
        return;
    closeEditor (window);
    pumpMessages (100);
}
} // namespace zevo::test
