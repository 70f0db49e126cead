/*
 * Gives tests ways to let Qt's event loop work until a condition holds, a counter of logged
 * warnings, and a file that is no plugin. The counter is one variable for the process, fed by a
 * message handler that WarningCount installs and later replaces with the previous one.
 */
#include "TestSupport/TestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace tarnwick::test {

bool spinUntil(const std::function<bool()>& done, int maxRounds)
{
    for (int i = 0; i < maxRounds; ++i) {
        if (done())
            return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // processEvents alone leaves deleteLater requests made at this level pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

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
    // The deadline only ends the loop; the last done() decides the answer.
    QTimer::singleShot(deadlineMs, &loop, &QEventLoop::quit);
    loop.exec();
    return done();
}

void processEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

int warningsLogged = 0;

// Messages stop here and do not reach the previous handler.
void countWarning(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtWarningMsg)
        ++warningsLogged;
}

} // namespace

WarningCount::WarningCount()
    : m_previous(qInstallMessageHandler(&countWarning))
{
    // Each new WarningCount restarts the shared count.
    warningsLogged = 0;
}

WarningCount::~WarningCount()
{
    qInstallMessageHandler(m_previous);
}

int WarningCount::operator()() const
{
    return warningsLogged;
}

QString writeNonLibrary(const QTemporaryDir& folder, const QString& fileName)
{
    const QString path = folder.filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("not a library") < 0)
        return QString();
    return path;
}

} // namespace tarnwick::test
