// The X clients the program-level benchmark needs, in plain Xlib so that they cost what any small
// client costs:
//   map CLASS COUNT [self]   maps COUNT windows of CLASS one after another and prints, per window, the
//                            microseconds from mapping it to seeing it iconified or unmapped ("miss"
//                            after 5 s); with "self" the client iconifies each window itself, which
//                            is the window manager's floor
//   hold CLASS COUNT         maps COUNT idle windows and keeps them until it is terminated
//   poll                     the cheapest once-a-second watcher: the active window, the client list
//                            and each client's class and process, read every second until terminated
//   wait-window PID          prints the monotonic time (seconds) at which a viewable window of PID is
//                            listed by the window manager; exits 1 after 30 s
//   close-windows PID        asks each window of PID to close, as its close button would
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

volatile std::sig_atomic_t g_stop = 0;

void onTerminate(int)
{
    g_stop = 1;
}

Atom atom(Display* display, const char* name)
{
    return XInternAtom(display, name, False);
}

// A window property of 32-bit items (as Xlib hands them out: longs).
std::vector<unsigned long> longs(Display* display, Window window, Atom property, Atom type)
{
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(
            display, window, property, 0, 4096, False, type, &actual, &format, &count, &after, &data)
            == Success
        && format == 32 && data)
        values.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
    if (data)
        XFree(data);
    return values;
}

std::vector<Window> clientsOf(Display* display, long pid)
{
    const Window root = DefaultRootWindow(display);
    std::vector<Window> windows;
    for (const unsigned long window : longs(display, root, atom(display, "_NET_CLIENT_LIST"), XA_WINDOW)) {
        const auto owner = longs(display, Window(window), atom(display, "_NET_WM_PID"), XA_CARDINAL);
        if (!owner.empty() && long(owner.front()) == pid)
            windows.push_back(Window(window));
    }
    return windows;
}

int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

bool isHidden(Display* display, Window window)
{
    const Atom wmState = atom(display, "WM_STATE");
    const auto state = longs(display, window, wmState, wmState);
    if (!state.empty() && state.front() == IconicState)
        return true;
    XWindowAttributes attributes {};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state != IsViewable;
}

int mapWindows(Display* display, const char* windowClass, int count, bool iconifyItself)
{
    const int screen = DefaultScreen(display);
    for (int i = 0; i < count; ++i) {
        const Window window
            = XCreateSimpleWindow(display, RootWindow(display, screen), 40, 40, 320, 200, 0, 0, 0);
        XSelectInput(display, window, PropertyChangeMask | StructureNotifyMask);
        XClassHint hint { const_cast<char*>(windowClass), const_cast<char*>(windowClass) };
        XSetClassHint(display, window, &hint);
        const long pid = long(getpid());
        XChangeProperty(display, window, atom(display, "_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
            reinterpret_cast<const unsigned char*>(&pid), 1);
        XSync(display, False);
        const SteadyClock::time_point mapped = SteadyClock::now();
        XMapWindow(display, window);
        if (iconifyItself)
            XIconifyWindow(display, window, screen);
        XFlush(display);
        bool seenMapped = iconifyItself;
        bool hidden = false;
        while (!hidden && SteadyClock::now() - mapped < std::chrono::seconds(5)) {
            pollfd descriptor { ConnectionNumber(display), POLLIN, 0 };
            if (XPending(display) == 0)
                ::poll(&descriptor, 1, 50);
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.xany.window != window)
                    continue;
                if (event.type == MapNotify)
                    seenMapped = true;
                else if (event.type == UnmapNotify && seenMapped)
                    hidden = true;
                else if (event.type == PropertyNotify && event.xproperty.atom == atom(display, "WM_STATE"))
                    hidden = hidden || isHidden(display, window);
            }
        }
        if (hidden)
            std::printf(
                "%.1f\n", std::chrono::duration<double, std::micro>(SteadyClock::now() - mapped).count());
        else
            std::printf("miss\n");
        std::fflush(stdout);
        XDestroyWindow(display, window);
        XSync(display, False);
        // Apart enough that each is a launch of its own, close enough that the knock still plays.
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
    return 0;
}

int holdWindows(Display* display, const char* windowClass, int count)
{
    const int screen = DefaultScreen(display);
    for (int i = 0; i < count; ++i) {
        const Window window
            = XCreateSimpleWindow(display, RootWindow(display, screen), 20 * i, 10 * i, 200, 120, 0, 0, 0);
        XClassHint hint { const_cast<char*>(windowClass), const_cast<char*>(windowClass) };
        XSetClassHint(display, window, &hint);
        XMapWindow(display, window);
    }
    XSync(display, False);
    while (!g_stop) {
        pollfd descriptor { ConnectionNumber(display), POLLIN, 0 };
        ::poll(&descriptor, 1, 500);
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
    }
    return 0;
}

int pollOnceASecond(Display* display)
{
    const Window root = DefaultRootWindow(display);
    const Atom active = atom(display, "_NET_ACTIVE_WINDOW");
    const Atom clients = atom(display, "_NET_CLIENT_LIST");
    const Atom pidAtom = atom(display, "_NET_WM_PID");
    unsigned long seen = 0;
    while (!g_stop) {
        seen += longs(display, root, active, XA_WINDOW).size();
        for (const unsigned long window : longs(display, root, clients, XA_WINDOW)) {
            XClassHint hint {};
            if (XGetClassHint(display, Window(window), &hint)) {
                seen += std::strlen(hint.res_class ? hint.res_class : "");
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
            seen += longs(display, Window(window), pidAtom, XA_CARDINAL).size();
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return seen > 0 ? 0 : 0;
}

int waitForWindow(Display* display, long pid)
{
    const SteadyClock::time_point start = SteadyClock::now();
    while (SteadyClock::now() - start < std::chrono::seconds(30)) {
        for (const Window window : clientsOf(display, pid)) {
            XWindowAttributes attributes {};
            if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
                timespec now {};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("%.6f\n", double(now.tv_sec) + double(now.tv_nsec) / 1e9);
                return 0;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return 1;
}

int closeWindows(Display* display, long pid)
{
    const Atom protocols = atom(display, "WM_PROTOCOLS");
    const Atom deleteWindow = atom(display, "WM_DELETE_WINDOW");
    for (const Window window : clientsOf(display, pid)) {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
    }
    XSync(display, False);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s map|hold|poll|wait-window|close-windows ...\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    std::signal(SIGTERM, onTerminate);
    std::signal(SIGINT, onTerminate);
    const std::string command = argv[1];
    int result = 2;
    if (command == "map" && argc >= 4)
        result
            = mapWindows(display, argv[2], std::atoi(argv[3]), argc >= 5 && std::string(argv[4]) == "self");
    else if (command == "hold" && argc >= 4)
        result = holdWindows(display, argv[2], std::atoi(argv[3]));
    else if (command == "poll")
        result = pollOnceASecond(display);
    else if (command == "wait-window" && argc >= 3)
        result = waitForWindow(display, std::atol(argv[2]));
    else if (command == "close-windows" && argc >= 3)
        result = closeWindows(display, std::atol(argv[2]));
    else
        std::fprintf(stderr, "unknown command or missing arguments\n");
    XCloseDisplay(display);
    return result;
}
