/*
 * Asks the X server how long it has seen no input, over a display connection of its own. The first
 * seconds() makes that connection through Private::open(), which records the attempt in tried, and
 * later calls query it again. A failure to open or to query gives nothing, but only a failure to
 * open is final.
 */
#include "Platform/DesktopState/X11IdleTime.h"

#include "Platform/PlatformLog.h"

// Xlib's macros clash with Qt's names, so its headers come last.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace tarnwick::platform {

struct X11IdleTime::Private
{
    QString displayName;
    Display* display = nullptr;
    XScreenSaverInfo* info = nullptr;
    bool tried = false;

    bool open()
    {
        if (tried)
            return display != nullptr;
        tried = true;
        const QByteArray name = displayName.toLocal8Bit();
        display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
        if (!display) {
            qCInfo(lcPlatform) << "no X display for the idle time; it reads as 0";
            return false;
        }
        int eventBase = 0;
        int errorBase = 0;
        // The info block is allocated once and refilled by each query; a failed allocation ends in
        // the same branch as a missing extension.
        if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase)
            || !(info = XScreenSaverAllocInfo())) {
            qCInfo(lcPlatform) << "the X server has no screen-saver extension; the idle time reads as 0";
            XCloseDisplay(display);
            // Cleared so that later calls see the failure and the destructor does not close the
            // display again.
            display = nullptr;
            return false;
        }
        return true;
    }

    ~Private()
    {
        if (info)
            XFree(info);
        if (display)
            XCloseDisplay(display);
    }
};

X11IdleTime::X11IdleTime(QString displayName)
    : d(std::make_unique<Private>())
{
    d->displayName = std::move(displayName);
}

X11IdleTime::~X11IdleTime() = default;

std::optional<double> X11IdleTime::seconds()
{
    if (!d->open())
        return std::nullopt;
    if (!XScreenSaverQueryInfo(d->display, DefaultRootWindow(d->display), d->info))
        return std::nullopt;
    // The server counts in milliseconds: 2500 becomes 2.5.
    return double(d->info->idle) / 1000.0;
}

} // namespace tarnwick::platform
