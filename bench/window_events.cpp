// Tells when windows come on screen, for the latency benchmarks: listens to the X server (the display in
// DISPLAY) instead of asking it again and again, and writes one line per moment, stamped with the wall clock
// at the moment the event was read:
//
//     ready
//     <what> <window id> <seconds since 1970, to the microsecond> <window title>
//
// what is one of
//     shown   the window and its window manager's frame are mapped: it is viewable
//     above   the window manager has put the window on top (_NET_WM_STATE gained _NET_WM_STATE_ABOVE)
//     drawn   the first drawing into the window (XDamage) after it was shown or put on top
//
// "ready" comes once the watcher listens: only windows made after it are watched. It runs until killed.
//
// Usage: bench_window_events

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>

namespace {
struct TWatched
{
    Window parent = None;
    bool mapped = false;
    bool viewable = false;
    bool above = false;
    // The next drawing is reported: set when the window is shown or put on top.
    bool armed = false;
    Damage damage = None;
};

Display* display = nullptr;
Window root = None;
Atom netWmName = None, utf8String = None, netWmState = None, stateAbove = None;
std::map<Window, TWatched> windows;

double WallClockNow()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

int IgnoreErrors(Display*, XErrorEvent*)
{
    // A window may be gone by the time it is asked about.
    return 0;
}

std::string Title(Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8String, &type, &format, &count, &left, &data)
            == Success
        && data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    } else if (char* name = nullptr; XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

bool HasStateAbove(Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netWmState, 0, 64, False, XA_ATOM, &type, &format, &count, &left, &data)
            != Success
        || !data)
        return false;
    const auto* states = reinterpret_cast<const Atom*>(data);
    bool above = false;
    for (unsigned long i = 0; i < count; ++i)
        above = above || states[i] == stateAbove;
    XFree(data);
    return above;
}

void Report(const char* what, Window window, double at)
{
    std::printf("%s %lu %.6f %s\n", what, window, at, Title(window).c_str());
    std::fflush(stdout);
}

void Watch(Window window, Window parent)
{
    if (windows.contains(window))
        return;
    TWatched& watched = windows[window];
    watched.parent = parent;
    XSelectInput(display, window, StructureNotifyMask | PropertyChangeMask);
    watched.damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    // It may have been mapped or reparented before it was watched.
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes))
        watched.mapped = attributes.map_state != IsUnmapped;
    Window rootOf = None, parentOf = None, *children = nullptr;
    unsigned int childCount = 0;
    if (XQueryTree(display, window, &rootOf, &parentOf, &children, &childCount)) {
        watched.parent = parentOf;
        if (children)
            XFree(children);
    }
}

bool Viewable(Window window)
{
    for (int depth = 0; depth < 8; ++depth) {
        const auto found = windows.find(window);
        if (found == windows.end() || !found->second.mapped)
            return false;
        if (found->second.parent == root)
            return true;
        window = found->second.parent;
    }
    return false;
}

// After a map, an unmap or a reparenting: tells of every watched window that has become viewable.
void UpdateViewable(double at)
{
    for (auto& [window, watched] : windows) {
        const bool viewable = Viewable(window);
        if (viewable && !watched.viewable) {
            watched.armed = true;
            Report("shown", window, at);
        }
        watched.viewable = viewable;
    }
}

void Handle(XEvent& event, int damageEvent, double at)
{
    switch (event.type) {
    case CreateNotify:
        if (event.xcreatewindow.parent == root && !event.xcreatewindow.override_redirect) {
            Watch(event.xcreatewindow.window, root);
            UpdateViewable(at);
        }
        return;
    case MapNotify:
    case UnmapNotify:
    case ReparentNotify:
    case DestroyNotify: {
        const Window window = event.type == MapNotify ? event.xmap.window
            : event.type == UnmapNotify               ? event.xunmap.window
            : event.type == ReparentNotify            ? event.xreparent.window
                                                      : event.xdestroywindow.window;
        const auto found = windows.find(window);
        if (found == windows.end())
            return;
        if (event.type == ReparentNotify)
            found->second.parent = event.xreparent.parent;
        else
            found->second.mapped = event.type == MapNotify;
        UpdateViewable(at);
        return;
    }
    case PropertyNotify: {
        const auto found = windows.find(event.xproperty.window);
        if (found == windows.end() || event.xproperty.atom != netWmState)
            return;
        const bool above = HasStateAbove(event.xproperty.window);
        if (above && !found->second.above) {
            found->second.armed = true;
            Report("above", event.xproperty.window, at);
        }
        found->second.above = above;
        return;
    }
    default: // a drawing, below
        break;
    }
    if (event.type == damageEvent + XDamageNotify) {
        const auto& damaged = reinterpret_cast<const XDamageNotifyEvent&>(event);
        const auto found = windows.find(damaged.drawable);
        if (found == windows.end())
            return;
        // Emptied, so that the next drawing is told again.
        XDamageSubtract(display, damaged.damage, None, None);
        if (found->second.armed && found->second.viewable) {
            found->second.armed = false;
            Report("drawn", damaged.drawable, at);
        }
    }
}
}

int main()
{
    display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    root = DefaultRootWindow(display);
    netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    utf8String = XInternAtom(display, "UTF8_STRING", False);
    netWmState = XInternAtom(display, "_NET_WM_STATE", False);
    stateAbove = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
    // The window manager's frames are the root's children: their maps come through the root.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        Handle(event, damageEvent, WallClockNow());
    }
}
