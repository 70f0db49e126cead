/*
 * Polls a condition from a nested event loop, so timers and queued events keep running meanwhile.
 */
#include "Platform/testing/EventWait.h"

#include <QEventLoop>
#include <QTimer>

namespace tarnwick::platform {

bool waitUntil(const std::function<bool()>& done, int deadlineMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(5);
    QTimer::singleShot(deadlineMs, &loop, &QEventLoop::quit);
    loop.exec();
    // Asked again because the deadline also ends the loop.
    return done();
}

} // namespace tarnwick::platform
