/*
 * Injects mouse and keyboard input through the XTEST extension, so windows get it from the server
 * like real device events. The public functions each pass a lambda of fake events to
 * withTestExtension, which opens and closes a connection around that one call. Nothing is kept
 * here between calls: pointer position and a held button live in the server, so one pressScreen
 * call can press and a later one release.
 */
#include "tests/support/XClick.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

#include <cctype>

namespace zevo::test
{
namespace
{
// Runs the fakes on a connection of its own, synced before it closes. False when
// there is no display or no test extension.
template <typename Fakes>
bool withTestExtension (Fakes&& fakes)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    const bool ok = XTestQueryExtension (display, &event, &error, &major, &minor);
    if (ok)
    {
        fakes (display);
        // Xlib only buffers the fakes; this round trip returns once the server has processed them.
        XSync (display, False);
    }
    XCloseDisplay (display);
    return ok;
}
} // namespace

bool clickScreen (int x, int y)
{
    return withTestExtension ([&] (Display* display) {
        // Motion goes first because a button event carries no position and lands wherever the
        // pointer is; -1 means the pointer's current screen.
        XTestFakeMotionEvent (display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
        XTestFakeButtonEvent (display, 1, False, CurrentTime);
    });
}

bool pressScreen (int x, int y, bool down)
{
    return withTestExtension ([&] (Display* display) {
        XTestFakeMotionEvent (display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent (display, 1, down ? True : False, CurrentTime);
    });
}

bool typeKeys (const char* text, bool thenReturn)
{
    return withTestExtension ([&] (Display* display) {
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
            // A keycode names a key, not a character, so the lower-case keysym finds the key and
            // Shift held around it makes the capital: "B" becomes Shift down, b down, b up, Shift
            // up.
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
    });
}
} // namespace zevo::test
