/*
 * Readies the X server for JUCE windows, then captures and compares what they show.
 * prepareXDisplay has to run before JUCE looks up its atoms; a repeated call after success returns
 * true at once. grabScreen works on a short-lived connection of its own and yields a plain
 * juce::Image, which can be saved as a PNG or compared with another picture without touching the
 * server.
 */
#include "tests/support/XDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace zevo::test
{
namespace
{
const char* const atomNames[] = {
    "CLIPBOARD", "JXSelectionWindowProperty", "KWM_WIN_DECORATION", "TARGETS", "WM_CHANGE_STATE",
    "WM_DELETE_WINDOW", "WM_PROTOCOLS", "WM_STATE", "WM_TAKE_FOCUS", "XdndActionAsk", "XdndActionCopy",
    "XdndActionDescription", "XdndActionLink", "XdndActionList", "XdndActionMove", "XdndActionPrivate",
    "XdndAware", "XdndDrop", "XdndEnter", "XdndFinished", "XdndLeave", "XdndPosition", "XdndSelection",
    "XdndStatus", "XdndTypeList", "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE", "_MOTIF_WM_HINTS", "_NET_ACTIVE_WINDOW",
    "_NET_FRAME_EXTENTS", "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ICON", "_NET_WM_PID", "_NET_WM_PING",
    "_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_USER_TIME", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_COMBO",
    "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WORKAREA", "_WIN_HINTS", "_XEMBED", "_XEMBED_INFO",
    "_XSETTINGS_SETTINGS", "UTF8_STRING", "_NET_WM_NAME", "_NET_SUPPORTED"
};

// Non-null once the atoms are interned, and deliberately not closed: a server that resets when its
// last client leaves would forget them.
Display* keptOpen = nullptr;
} // namespace

bool prepareXDisplay()
{
    if (keptOpen != nullptr)
        return true;
    if (std::getenv ("DISPLAY") == nullptr)
        return false;

    keptOpen = XOpenDisplay (nullptr);
    if (keptOpen == nullptr)
        return false;

    // False for only-if-exists is what makes the server create a missing atom.
    for (auto* name : atomNames)
        XInternAtom (keptOpen, name, False);
    XSync (keptOpen, False);
    return true;
}

juce::Image grabScreen (int x, int y, int w, int h)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return {};

    // The rectangle must lie wholly on the screen, or the server answers with a BadMatch error.
    XImage* shot = XGetImage (display, DefaultRootWindow (display), x, y, (unsigned) w, (unsigned) h, AllPlanes, ZPixmap);
    if (shot == nullptr)
    {
        XCloseDisplay (display);
        return {};
    }

    // Left uncleared, since the loops write every pixel.
    juce::Image image (juce::Image::RGB, w, h, false);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
        {
            const unsigned long pixel = XGetPixel (shot, px, py);
            // Red is taken from bits 16 to 23, green from 8 to 15, blue from 0 to 7: 0x336699
            // gives 0x33, 0x66, 0x99.
            image.setPixelAt (px, py, juce::Colour ((juce::uint8) ((pixel >> 16) & 0xff),
                                                    (juce::uint8) ((pixel >> 8) & 0xff),
                                                    (juce::uint8) (pixel & 0xff)));
        }
    XDestroyImage (shot);
    XCloseDisplay (display);
    return image;
}
} // namespace zevo::test

namespace zevo::test
{
juce::File screenshotFolder()
{
    const char* dir = std::getenv ("ZEVO_SCREENSHOT_DIR");
    // A variable set to an empty string counts as unset.
    return juce::File (dir != nullptr && *dir != 0 ? juce::String (dir) : juce::String (ZEVO_SCREENSHOT_FALLBACK));
}

juce::File writePng (const juce::Image& image, const char* name)
{
    const auto folder = screenshotFolder();
    folder.createDirectory();
    auto file = folder.getChildFile (name);
    // FileOutputStream appends to an existing file, so without this the new PNG would land behind
    // the old bytes.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    if (out.openedOk())
        png.writeImageToStream (image, out);
    return file;
}

// Counts sampled points, not the whole area: 10 x 10 with step 4 looks at offsets 0, 4 and 8 each
// way, so the result is at most 9. The step must be above zero or the loops would not advance.
int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int step)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); y += step)
        for (int x = area.getX(); x < area.getRight(); x += step)
            n += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return n;
}
} // namespace zevo::test
