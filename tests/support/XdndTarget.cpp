// A window of its own X client that takes one drop, as a host's window would: it says
// it speaks XDND (version 5), accepts a copy of "text/uri-list", asks the source for
// the data on the drop, prints it and tells the source it is finished. Plain Xlib, no
// JUCE: the drag it receives comes from another program.
//
//   zevo_xdnd_target X Y W H SECONDS READY DROPPED
// creates the file READY once its window is on screen, writes the dropped data to
// DROPPED and exits with 0, or exits with 1 when no drop came in time.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/select.h>

int main (int argc, char** argv)
{
    if (argc < 8)
        return 2;
    Display* d = XOpenDisplay (nullptr);
    if (d == nullptr)
        return 3;
    const int x = std::atoi (argv[1]), y = std::atoi (argv[2]), w = std::atoi (argv[3]), h = std::atoi (argv[4]);
    const time_t deadline = std::time (nullptr) + std::atoi (argv[5]);

    auto atom = [d] (const char* name) { return XInternAtom (d, name, False); };
    const Atom aware = atom ("XdndAware"), enter = atom ("XdndEnter"), position = atom ("XdndPosition"),
               status = atom ("XdndStatus"), drop = atom ("XdndDrop"), finished = atom ("XdndFinished"),
               selection = atom ("XdndSelection"), copy = atom ("XdndActionCopy"), uriList = atom ("text/uri-list"),
               property = atom ("ZEVO_DROPPED");

    XSetWindowAttributes attributes {};
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel (d, DefaultScreen (d));
    const Window window = XCreateWindow (d, DefaultRootWindow (d), x, y, (unsigned) w, (unsigned) h, 0, CopyFromParent,
                                         InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    const long version = 5;
    XChangeProperty (d, window, aware, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*> (&version), 1);
    XSelectInput (d, window, StructureNotifyMask | PropertyChangeMask);
    XMapRaised (d, window);

    auto reply = [&] (Window source, Atom type, long l1, long l2)
    {
        XEvent e {};
        e.xclient.type = ClientMessage;
        e.xclient.display = d;
        e.xclient.window = source;
        e.xclient.message_type = type;
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long) window;
        e.xclient.data.l[1] = l1;
        e.xclient.data.l[4] = l2;
        if (type == finished)
            e.xclient.data.l[2] = l2, e.xclient.data.l[4] = 0;
        XSendEvent (d, source, False, NoEventMask, &e);
        XFlush (d);
    };

    Window source = None;
    for (;;)
    {
        while (XPending (d) > 0)
        {
            XEvent e;
            XNextEvent (d, &e);
            if (e.type == MapNotify)
            {
                if (FILE* ready = std::fopen (argv[6], "wb"))
                    std::fclose (ready);
            }
            else if (e.type == ClientMessage && e.xclient.message_type == enter)
                source = (Window) e.xclient.data.l[0];
            else if (e.type == ClientMessage && e.xclient.message_type == position)
                reply ((Window) e.xclient.data.l[0], status, 1, (long) copy); // accepted, a copy
            else if (e.type == ClientMessage && e.xclient.message_type == drop)
            {
                source = (Window) e.xclient.data.l[0];
                XConvertSelection (d, selection, uriList, property, window, (Time) e.xclient.data.l[2]);
                XFlush (d);
            }
            else if (e.type == SelectionNotify && e.xselection.property != None)
            {
                Atom type;
                int format;
                unsigned long count = 0, after = 0;
                unsigned char* data = nullptr;
                XGetWindowProperty (d, window, property, 0, 65536, True, AnyPropertyType, &type, &format, &count, &after, &data);
                if (FILE* out = std::fopen (argv[7], "wb"))
                {
                    std::fwrite (data != nullptr ? data : reinterpret_cast<const unsigned char*> (""), 1, count, out);
                    std::fclose (out);
                }
                if (data != nullptr)
                    XFree (data);
                reply (source, finished, 1, (long) copy);
                XCloseDisplay (d);
                return 0;
            }
        }
        if (std::time (nullptr) > deadline)
        {
            XCloseDisplay (d);
            return 1;
        }
        fd_set fds;
        FD_ZERO (&fds);
        FD_SET (ConnectionNumber (d), &fds);
        timeval wait { 0, 50000 };
        select (ConnectionNumber (d) + 1, &fds, nullptr, nullptr, &wait);
    }
}
