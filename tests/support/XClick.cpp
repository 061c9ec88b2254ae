#include "tests/support/XClick.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

#include <cctype>

namespace zevo::test
{
bool clickScreen (int x, int y)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    const bool ok = XTestQueryExtension (display, &event, &error, &major, &minor);
    if (ok)
    {
        XTestFakeMotionEvent (display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
        XTestFakeButtonEvent (display, 1, False, CurrentTime);
        XSync (display, False);
    }
    XCloseDisplay (display);
    return ok;
}

bool pressScreen (int x, int y, bool down)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    const bool ok = XTestQueryExtension (display, &event, &error, &major, &minor);
    if (ok)
    {
        XTestFakeMotionEvent (display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent (display, 1, down ? True : False, CurrentTime);
        XSync (display, False);
    }
    XCloseDisplay (display);
    return ok;
}

bool typeKeys (const char* text, bool thenReturn)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    const bool ok = XTestQueryExtension (display, &event, &error, &major, &minor);
    if (ok)
    {
        const KeyCode shift = XKeysymToKeycode (display, XK_Shift_L);
        auto press = [display] (KeyCode code)
        {
            XTestFakeKeyEvent (display, code, True, CurrentTime);
            XTestFakeKeyEvent (display, code, False, CurrentTime);
        };
        for (const char* c = text; *c != 0; ++c)
        {
            if (! std::isalnum ((unsigned char) *c))
                continue;
            const char lower[2] = { (char) std::tolower ((unsigned char) *c), 0 };
            const KeyCode code = XKeysymToKeycode (display, XStringToKeysym (lower));
            const bool upper = std::isupper ((unsigned char) *c) != 0;
            if (upper)
                XTestFakeKeyEvent (display, shift, True, CurrentTime);
            press (code);
            if (upper)
                XTestFakeKeyEvent (display, shift, False, CurrentTime);
        }
        if (thenReturn)
            press (XKeysymToKeycode (display, XK_Return));
        XSync (display, False);
    }
    XCloseDisplay (display);
    return ok;
}
} // namespace zevo::test
