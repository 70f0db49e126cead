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
//   click PID X Y            moves the pointer to X, Y of the first viewable window of PID and clicks
//                            there, as real input (XTEST)
//   keys KEY...              presses and releases each key (an X keysym name: Down, Return, Tab, or a
//                            chord: Control_L+comma) on whatever has the keyboard focus, as real input
//   pointer-away PID         moves the pointer to a corner of the screen outside every window of PID
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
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

Window firstViewableWindow(Display* display, long pid)
{
    for (const Window window : clientsOf(display, pid)) {
        XWindowAttributes attributes {};
        if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
            return window;
    }
    return None;
}

// Real input passes through the server's queue and the program's event loop: a pause after each step
// lets the program see one before the next arrives, as a person's would.
void settleInput(Display* display)
{
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

int clickWindow(Display* display, long pid, int x, int y)
{
    const Window window = firstViewableWindow(display, pid);
    if (window == None) {
        std::fprintf(stderr, "no viewable window of %ld\n", pid);
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    XTranslateCoordinates(display, window, root, x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
    settleInput(display);
    XTestFakeButtonEvent(display, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    settleInput(display);
    return 0;
}

int pressKeys(Display* display, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        // A chord ("Control_L+comma") holds the keys before it while the last one is pressed.
        std::vector<KeyCode> chord;
        for (std::size_t start = 0; start <= name.size();) {
            const std::size_t end = std::min(name.find('+', start), name.size());
            const std::string part = name.substr(start, end - start);
            const KeySym symbol = XStringToKeysym(part.c_str());
            const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
            if (code == 0) {
                std::fprintf(stderr, "no key %s\n", part.c_str());
                return 1;
            }
            chord.push_back(code);
            start = end + 1;
        }
        for (const KeyCode code : chord)
            XTestFakeKeyEvent(display, code, True, CurrentTime);
        for (auto code = chord.rbegin(); code != chord.rend(); ++code)
            XTestFakeKeyEvent(display, *code, False, CurrentTime);
        settleInput(display);
    }
    return 0;
}

int movePointerAway(Display* display, long pid)
{
    const Window root = DefaultRootWindow(display);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    const int corners[4][2] = { { width - 1, height - 1 }, { 0, height - 1 }, { width - 1, 0 }, { 0, 0 } };
    std::vector<XRectangle> covered;
    for (const Window window : clientsOf(display, pid)) {
        XWindowAttributes attributes {};
        if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
            continue;
        int left = 0;
        int top = 0;
        Window child = None;
        XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child);
        covered.push_back({ short(left), short(top), static_cast<unsigned short>(attributes.width),
            static_cast<unsigned short>(attributes.height) });
    }
    for (const auto& corner : corners) {
        bool inside = false;
        for (const XRectangle& area : covered)
            inside = inside
                || (corner[0] >= area.x && corner[0] < area.x + area.width && corner[1] >= area.y
                    && corner[1] < area.y + area.height);
        if (!inside) {
            XTestFakeMotionEvent(display, DefaultScreen(display), corner[0], corner[1], CurrentTime);
            settleInput(display);
            return 0;
        }
    }
    std::fprintf(stderr, "every corner of the screen is under a window of %ld\n", pid);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
            "usage: %s map|hold|poll|wait-window|close-windows|click|keys|pointer-away ...\n", argv[0]);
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
    else if (command == "click" && argc >= 5)
        result = clickWindow(display, std::atol(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    else if (command == "keys" && argc >= 3)
        result = pressKeys(display, std::vector<std::string>(argv + 2, argv + argc));
    else if (command == "pointer-away" && argc >= 3)
        result = movePointerAway(display, std::atol(argv[2]));
    else
        std::fprintf(stderr, "unknown command or missing arguments\n");
    XCloseDisplay(display);
    return result;
}
