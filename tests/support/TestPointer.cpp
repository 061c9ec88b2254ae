/*
 * Drives the real X pointer through XTest on a connection of its own. Call usable() first: the
 * moves and clicks use the display unchecked. Each action flushes Xlib's buffer, then pumps so the
 * program under test can react.
 */
#include "tests/support/TestPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace zevo::test
{
namespace
{
Display* x (void* d) { return static_cast<Display*> (d); }
} // namespace

TestPointer::TestPointer (std::function<void (int)> pumpFor) : display (XOpenDisplay (nullptr)), pump (std::move (pumpFor)) {}

TestPointer::~TestPointer()
{
    if (display != nullptr)
        XCloseDisplay (x (display));
}

bool TestPointer::usable() const
{
    int event, error, major, minor;
    return display != nullptr && XTestQueryExtension (x (display), &event, &error, &major, &minor);
}

void TestPointer::moveTo (int px, int py)
{
    XTestFakeMotionEvent (x (display), -1, px, py, CurrentTime);
    XFlush (x (display));
    pump (25);
}

void TestPointer::button (bool down)
{
    XTestFakeButtonEvent (x (display), 1, down ? True : False, CurrentTime);
    XFlush (x (display));
    pump (60);
}

void TestPointer::click (int px, int py)
{
    moveTo (px, py);
    button (true);
    button (false);
}

void TestPointer::drag (juce::Point<int> from, juce::Point<int> to)
{
    moveTo (from.x, from.y);
    button (true);
    // Sixteen small moves, so the target sees a path. From 0 to 40 the first lands on 2, the last
    // exactly on 40.
    for (int i = 1; i <= 16; ++i)
        moveTo (from.x + (to.x - from.x) * i / 16, from.y + (to.y - from.y) * i / 16);
    button (false);
}
} // namespace zevo::test
