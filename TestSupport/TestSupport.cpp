#include "TestSupport/TestSupport.h"

#include <QCoreApplication>
#include <QEvent>

namespace tarnwick::test {

bool spinUntil(const std::function<bool()>& done, int maxRounds)
{
    for (int i = 0; i < maxRounds; ++i) {
        if (done())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

void processEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace tarnwick::test
